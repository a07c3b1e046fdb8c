#include "app/desktop_open.h"

#include "app/desktop/command_line.h"
#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "widgets/image_button.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

void raiseMainWindow(TMainForm& form) {
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.show();
    form.raise();
    form.activateWindow();
}

void openFromDesktop(TMainForm& form, const QStringList& addresses, bool tellRefused) {
    const CommandLine c =
        parseCommandLine(QStringList{QStringLiteral("kavelo"), QStringLiteral("--")} + addresses);
    if (tellRefused && !c.refused.isEmpty()) platform::showMessage(&form, c.refused);
    if (c.file.isEmpty()) return;
    if (c.picture) {
        form.OpenCommandLinePicture(c.file);
        return;
    }
    const PlayerState& s = State();
    if ((s.MediaPlayer && s.MediaPlayer->Loading()) || QApplication::activeModalWidget()) {
        // A load or a modal window (the open dialog, a message) runs its own event
        // loop, which an open must not enter: the file opens once it has returned.
        QPointer<TMainForm> f(&form);
        QTimer::singleShot(100, &form, [f, addresses, tellRefused] {
            if (f) openFromDesktop(*f, addresses, tellRefused);
        });
        return;
    }
    // A missing file is said so without stopping what plays.
    const bool something = c.several || platform::isRegularFile(c.file);
    if (something && !form.po->isEnabled() && form.ps->isEnabled()) form.FormShortCut(Qt::Key_S);
    if (c.several)
        form.OpenSeveral(c.files);
    else
        form.OpenCommandLineFile(c.file);
}
