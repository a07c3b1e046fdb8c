/*
 * Makes and lays out the panel buttons and check boxes that windows share, routes a window's key
 * presses and picks the local files out of a drop. KeyHook filters events for the whole
 * application, so each instance first narrows them down to key presses in its own window. A press
 * goes to the handler, and only when that declines it can it move the focus or press a control.
 * The layout functions measure captions, so these must be set beforehand.
 */
#include "widgets/window_parts.h"

#include "platform/error_text.h"
#include "platform/screen.h"
#include "widgets/keyboard_reach.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <cstring>

namespace widgets {

TPanel* makeButton(QWidget* parent, const QString& name, const QString& caption,
                   const ButtonStyle& style) {
    auto* b = new TPanel(parent, name);
    b->setCaption(caption);
    if (!style.hint.isEmpty()) b->setToolTip(style.hint);
    b->setColor(style.face);
    b->setButtonLook(true);
    if (style.handCursor) b->setCursor(Qt::PointingHandCursor);
    if (style.raisedFrame) {
        b->setFrameShape(QFrame::Panel);
        b->setFrameShadow(QFrame::Raised);
    }
    return b;
}

TPanel* makeButton(QWidget* parent, const QString& name, const QString& caption,
                   const QString& hint, const QColor& face) {
    return makeButton(parent, name, caption, {face, hint, true, true});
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
    // Works from the window's current size, so any resize has to come first.
    window->move((m.width - window->width()) / 2, (m.height - window->height()) / 2);
}

void layoutButtonRow(const QList<TPanel*>& row, const QRect& area, int gap, int pixelSize) {
    const int n = int(row.size());
    if (n == 0) return;
    constexpr int Padding = 16; // bevel and some air around the caption
    const int room = area.width() - gap * (n - 1);
    QFont font = row.first()->font();
    QList<int> need;
    int total = 0, widest = 0;
    // Tries one pixel size after another and measures the whole row each time. At 8 the loop ends
    // whether or not the row fits, and a smaller pixelSize is raised to 8 first.
    for (int px = qMax(pixelSize, 8);; --px) {
        font.setPixelSize(px);
        const QFontMetrics fm(font);
        need.clear();
        total = widest = 0;
        for (const TPanel* b : row) {
            need << fm.horizontalAdvance(b->caption()) + Padding;
            total += need.last();
            widest = qMax(widest, need.last());
        }
        if (total <= room || px <= 8) break;
    }
    // For needs of 60, 100 and 80, a room of 330 gives three equal widths of 110. A room of 270 is
    // less than 3 * 100, so each button gets its need plus (270 - 240) / 3, making 70, 110 and 90.
    const bool equal = widest * n <= room;
    const int share = equal ? 0 : (room - total) / n;
    int x = area.left();
    for (int i = 0; i < n; ++i) {
        int w = equal ? room / n : need[i] + share;
        // Integer division can lose pixels: a room of 100 for three equal buttons gives 33, 33 and
        // 34, which keeps the row flush with the area's right edge.
        if (i == n - 1) w = area.right() + 1 - x; // the last one takes the rounding rest
        row[i]->setFont(font);
        row[i]->setGeometry(x, area.top(), w, area.height());
        x += w + gap;
    }
}

void layoutCheckGrid(const QList<QCheckBox*>& boxes, int columns, const QPoint& origin,
                     int columnGap, int rowStep) {
    int x = origin.x();
    for (int col = 0; col < columns; ++col) {
        // Boxes run row by row, so a column holds every columns-th one: with 3 columns, box 7 sits
        // in column 1, row 2. The first pass finds the column's width, the second places its
        // boxes.
        int width = 0;
        for (int i = col; i < boxes.size(); i += columns)
            width = qMax(width, boxes[i]->sizeHint().width());
        for (int i = col; i < boxes.size(); i += columns)
            boxes[i]->setGeometry(x, origin.y() + (i / columns) * rowStep, width,
                                  boxes[i]->sizeHint().height());
        x += width + columnGap;
    }
}

KeyHook::KeyHook(QWidget* window, std::function<bool(int)> handler)
    : KeyHook(window, Offer::Plain,
              [h = std::move(handler)](QKeyEvent* e) { return h(e->key()); }) {}

KeyHook::KeyHook(QWidget* window, Offer offer, std::function<bool(QKeyEvent*)> handler)
    : QObject(window), m_window(window), m_offer(offer), m_handler(std::move(handler)) {
    // Application filters run before the target widget handles the event, which puts the map ahead
    // of the focused control.
    qApp->installEventFilter(this);
}

bool KeyHook::eventFilter(QObject* watched, QEvent* e) {
    // By the time the window shows, its controls are made and connected.
    if (m_reach && watched == m_window && e->type() == QEvent::Show) reachableControls(m_window);
    // Qt also sends key presses to the QWindow behind a window; that object is no widget and must
    // not reach the cast below.
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // A dialog opened from this window is a window of its own, so its keys are left alone.
    if (w->window() != m_window) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Shift is not counted, so Shift+Tab still gets through to the focus handling below.
    const bool modified =
        k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (m_offer == Offer::Plain && modified) return false;
    // Handled keys are consumed, so an event that travels on to the parent
    // widgets is one the map does not know, and nothing runs twice.
    if (m_handler(k)) return true;
    // Once, where the press arrives first (the focused widget), not again on
    // its way up.
    const QWidget* focused = m_window->focusWidget();
    // Without a focus widget the window itself receives the press. Even under Offer::Every, a
    // press with Ctrl, Alt or Meta neither moves the focus nor presses a control.
    if (!m_reach || w != (focused ? focused : m_window) || modified) return false;
    // Backward is either Backtab or Tab with Shift held, as both forms can arrive.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return moveFocus(m_window,
                         k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
    // Auto-repeat is ignored, so holding the key down presses the control once.
    return k->key() == m_pressKey && !k->isAutoRepeat() && pressFocused(m_window);
}

// Call this before the window first shows, because the controls are prepared on its Show event.
void KeyHook::reachControls(int pressKey) {
    m_reach = true;
    m_pressKey = pressKey;
}

QStringList droppedFiles(const QMimeData* mime) {
    QStringList out;
    if (!mime) return out;
    for (const QUrl& u : mime->urls()) {
        if (!u.isLocalFile()) continue;
        const QString path = u.toLocalFile();
        // A path that does not exist is not a folder either, so it stays in the list.
        if (!QFileInfo(path).isDir()) out << path;
    }
    return out;
}

} // namespace widgets
