/*
 * Builds the fixed-size dialog around a memo and leaves the list's contents, the key map and the
 * reproduce action to the subclass. The constructor leaves Panel1 and Panel2 null, so both must be
 * assigned before connectButtons runs. The first show focuses the list and then calls FormShow to
 * fill it.
 */
#include "widgets/record_list_window.h"
#include <QCoreApplication>

#include "platform/dialogs.h"
#include "records/record_folder.h"
#include "widgets/keyboard_reach.h"
#include "widgets/memo.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TRecordListWindow::TRecordListWindow(QWidget* owner, const QString& name, const QString& caption)
    // Fixed single border with the system menu only.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(688, 439);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 217, 217));
    setPalette(pal);

    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->setLines({QString()}); // one empty line until the folder is read
    // The hook is a child of this window and is deleted with it. Its lambda calls a pure virtual
    // method, so it must not run before the derived object is built.
    auto* keys = new widgets::KeyHook(this, widgets::KeyHook::Offer::Every,
                                      [this](QKeyEvent* e) { return FormShortCut(e->key()); });
    keys->reachControls(widgets::PressKey);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        // The screen's own origin is added because it need not be 0,0. On a 1920 x 1080 screen at
        // 0,0 the window lands at 616,320.
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

TPanel* TRecordListWindow::makeButton(const QString& name, const QString& caption,
                                      const QString& hint, const QColor& colour, const QRect& at) {
    TPanel* p = widgets::makeButton(this, name, caption, {colour, hint, true});
    p->setGeometry(at);
    return p;
}

void TRecordListWindow::connectButtons() {
    connect(Panel1, &TPanel::clicked, this, [this] { Panel1Click(); });
    connect(Panel2, &TPanel::clicked, this, &TRecordListWindow::Panel2Click);
    connect(Memo1, &TMemo::doubleClicked, this, [this] { Panel1Click(); });
}

std::optional<QByteArray> TRecordListWindow::readRecordShown(const QString& path) {
    records::IoStatus err;
    auto bytes = records::readRecord(path, &err);
    if (!bytes) platform::showError(this, err.message);
    return bytes;
}

void TRecordListWindow::Panel2Click() {
    close();
}

void TRecordListWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_shown) return;
    // Set before FormShow, so a show event that arrives while the list is being filled, or after a
    // later hide, does not fill it again.
    m_shown = true;
    Memo1->setFocus();
    FormShow();
}
