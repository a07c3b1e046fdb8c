// The main window's commands that open the hidden list window and carry out
// what it hands over when it closes.
#include "app/main_window.h"
#include "app/player_state.h"
#include "hidden/hidden_window.h"
#include "photo/viewer/viewer_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>

namespace {
bool g_hiddenListOpen = false;
}

void TMainForm::f6Click() {
    if (!po->isEnabled() || g_hiddenListOpen) return;
    g_hiddenListOpen = true;
    {
        TForm16 form(this);
        form.exec();
    }
    g_hiddenListOpen = false;
    setFocus();
    PlayerState& s = State();
    if (s.OpenRequest) poClick(); // a film: the open routine plays it
    if (s.PhotoRequest) {
        if (pg->isEnabled()) {
            pgClick(); // the viewer shows PhotoFileName once it is up
            return;
        }
        if (PhotoWindow && PhotoWindow->Panel6->isEnabled()) {
            // The viewer is open already: it shows the picture now.
            PhotoWindow->raise();
            PhotoWindow->activateWindow();
            PhotoWindow->Panel6Click();
        }
        // A request nobody took must not surface later in the viewer.
        s.PhotoRequest = false;
    }
}

void TMainForm::pjClick() {
    if (f6->isEnabled()) f6Click();
}
