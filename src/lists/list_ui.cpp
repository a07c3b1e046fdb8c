/*
 * Small helpers for windows: styled buttons and check boxes, centring, a key hook, the files of a
 * drop and the text of a system error. The key hook is the only part that stays active after its
 * call; it offers plain key presses within one window to a handler, which decides whether they go
 * further.
 */
#include "lists/list_ui.h"

#include "platform/screen.h"
#include "widgets/Panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <cstring>

namespace lists {

TPanel* makeButton(QWidget* parent, const QString& name, const QString& caption,
                   const QString& hint, const QColor& face) {
    auto* b = new TPanel(parent, name);
    b->setCaption(caption);
    b->setToolTip(hint);
    b->setColor(face);
    b->setButtonLook(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFrameShape(QFrame::Panel);
    b->setFrameShadow(QFrame::Raised);
    return b;
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption,
                     const QString& hint) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setToolTip(hint);
    QFont f = c->font();
    f.setPixelSize(13);
    c->setFont(f);
    return c;
}

void centreOnScreen(QWidget* window) {
    const platform::ScreenMetrics m = platform::screenMetrics();
    window->move((m.width - window->width()) / 2, (m.height - window->height()) / 2);
}

// The filter sits on the application, so it sees a key before the focused control does. As a child
// of the window, the hook is destroyed with it.
KeyHook::KeyHook(QWidget* window, std::function<bool(int)> handler)
    : QObject(window), m_window(window), m_handler(std::move(handler)) {
    qApp->installEventFilter(this);
}

bool KeyHook::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != m_window) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Shift is not in this mask, so a shifted key still reaches the handler.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Handled keys are consumed, so an event that travels on to the parent
    // widgets is one the map does not know, and nothing runs twice.
    return m_handler(k->key());
}

// Keeps the order of the drop. Folders and URLs that are not local are skipped, and null data
// gives an empty list.
QStringList droppedFiles(const QMimeData* mime) {
    QStringList out;
    if (!mime) return out;
    for (const QUrl& u : mime->urls()) {
        if (!u.isLocalFile()) continue;
        const QString path = u.toLocalFile();
        if (!QFileInfo(path).isDir()) out << path;
    }
    return out;
}

QString errorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace lists
