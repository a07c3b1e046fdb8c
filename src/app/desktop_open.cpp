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

void openFromDesktop(TMainForm& form, const QString& address, bool tellRefused) {
    const CommandLine c =
        parseCommandLine({QStringLiteral("kavelo"), QStringLiteral("--"), address});
    if (c.file.isEmpty()) {
        if (tellRefused && !c.refused.isEmpty()) platform::showMessage(&form, c.refused);
        return;
    }
    if (c.picture) {
        form.OpenCommandLinePicture(c.file);
        return;
    }
    const PlayerState& s = State();
    if ((s.MediaPlayer && s.MediaPlayer->Loading()) || QApplication::activeModalWidget()) {
        // A load or a modal window (the open dialog, a message) runs its own event
        // loop, which an open must not enter: the file opens once it has returned.
        QPointer<TMainForm> f(&form);
        QTimer::singleShot(100, &form, [f, address, tellRefused] {
            if (f) openFromDesktop(*f, address, tellRefused);
        });
        return;
    }
    // A missing file is said so without stopping what plays.
    if (platform::isRegularFile(c.file) && !form.po->isEnabled() && form.ps->isEnabled())
        form.FormShortCut(Qt::Key_S);
    form.OpenCommandLineFile(c.file);
}
