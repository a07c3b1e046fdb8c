/*
 * Asks a yes-or-no question about the path in Photo().RemovePath, which mn6Click sets before it
 * constructs the dialog. Yes passes that path to removePictureFile, No only closes, and the caller
 * ignores the result of exec.
 */
#include "photo/viewer/remove_confirm_window.h"
#include "platform/file_names.h"
#include <QCoreApplication>

#include "photo/colors.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "platform/dialogs.h"
#include "widgets/keyboard_reach.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

using photo::tcolor;

TForm8::TForm8(QWidget* owner) : QDialog(owner) {
    setObjectName("Form8");
    setWindowTitle(
        QCoreApplication::translate("TRemoveConfirm", "Acknowledgement of removal of a file"));
    setFixedSize(382, 146);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, tcolor(11992414));
    setPalette(pal);

    Label1 = new QLabel(
        QCoreApplication::translate("TRemoveConfirm", "You really want to remove a file"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(10, 8, 361, 20);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(10, 32, 361, 65);
    // Shows the name without its folder: /a/b/cat.jpg reads "cat.jpg". Panel1Click reads
    // RemovePath again, so it must not change while the dialog is open, or another file than the
    // one named goes.
    Label2->setText(u'"' + QFileInfo(Photo().RemovePath).fileName() + u'"');

    Panel1 = widgets::makeButton(this, "Panel1", "Yes", {tcolor(3649535)});
    Panel1->setGeometry(60, 106, 110, 30);
    Panel2 = widgets::makeButton(this, "Panel2", "No", {QColor(0, 255, 255)});
    // Leaves equal margins: 212 + 110 = 322, and 382 - 322 = 60, the left edge of Panel1.
    Panel2->setGeometry(212, 106, 110, 30);
    connect(Panel1, &TPanel::clicked, this, &TForm8::Panel1Click);
    connect(Panel2, &TPanel::clicked, this, &TForm8::Panel2Click);
    // No keys of its own: Tab reaches Yes and No, F2 or Space presses them.
    (new widgets::KeyHook(this, [](int) { return false; }))->reachControls(widgets::PressKey);
}

void TForm8::Panel1Click() {
    const QString& path = Photo().RemovePath;
    QString error;
    // Checked again after mn6Click, since the file can vanish while the question stands.
    if (!platform::isRegularFile(path))
        platform::showMessage(this, photo::NoFileText());
    else if (!photo::removePictureFile(path, &error)) // to the trash where there is one
        platform::showError(this, error);
    // Reached after a failure too, once its message has been shown.
    close();
}

void TForm8::Panel2Click() {
    close();
}
