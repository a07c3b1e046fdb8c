// The main window's narrow face (playback/player_window.h): other windows
// and the desktop adapters ask for these instead of touching its widgets.

#include "app/desktop_open.h"
#include "app/main_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

bool TMainForm::pressKey(int key) {
    return FormShortCut(key);
}

// The width is itself the reading: loudnessWidth in play_commands.cpp sets it between 1 and 81
// pixels.
int TMainForm::loudnessFill() const {
    return Panel5->width();
}

void TMainForm::showLoudnessFill(int width) {
    Panel5->resize(width, Panel5->height());
}

void TMainForm::pressLoudnessBar(int width) {
    Image4MouseDown(width);
}

int TMainForm::seekBarWidth() const {
    return Panel1->width();
}

void TMainForm::pressSeekBar(int x) {
    Image2MouseDown(x);
}

void TMainForm::showProgressFill(int width) {
    Panel3->resize(width, Panel3->height());
}

// Read from the enabled state of the buttons, not from the player. The values fill Transport by
// position, so their order must match its fields.
PlayerWindow::Transport TMainForm::transport() const {
    return {ps->isEnabled(), w1->isEnabled(), q1->isEnabled(), pp->isEnabled()};
}

void TMainForm::raiseFromDesktop() {
    raiseMainWindow(*this);
}

// The leading :: reaches the free function; without it the name would find this member again.
void TMainForm::openFromDesktop(const QString& address, bool tellRefused) {
    ::openFromDesktop(*this, address, tellRefused);
}

QObject* TMainForm::asObject() {
    return this;
}
