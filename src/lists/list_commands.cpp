// The main window's commands that open the list windows.
#include "app/main_window.h"
#include "app/player_state.h"
#include "lists/playlist_window.h"
#include "lists/video_list_window.h"
#include "platform/dialogs.h"
#include "widgets/image_button.h"
#include <QCoreApplication>

#include <QAction>
#include <QFileInfo>

namespace {
bool g_videoListOpen = false;
}

void TMainForm::f7Click() {
    PlayerState& s = State();
    if (!po->isEnabled()) return;
    if (!QFileInfo(DataPath(QStringLiteral("Kavelo_lists"))).isDir())
        platform::showMessage(
            this, QCoreApplication::translate("list_commands", "Create the list of video."));
    if (s.ListWindowHidden && ListWindow) {
        ListWindow->show();
        ListWindow->raise();
        ListWindow->activateWindow();
        return;
    }
    if (!ListWindow) {
        s.ListWindowMode = 1;
        ListWindow = new TForm4(this);
        ListWindow->show();
        ListWindow->activateWindow();
    }
}

void TMainForm::paClick() {
    if (f7->isEnabled()) f7Click();
}

void TMainForm::f9Click() {
    if (!po->isEnabled() || g_videoListOpen) return;
    g_videoListOpen = true;
    {
        TForm12 form(this);
        form.exec();
    }
    g_videoListOpen = false;
    setFocus();
}
