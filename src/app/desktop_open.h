#pragma once
// What the desktop asks of the running program from outside its window: a file
// handed over by a later start of the program or by the media controls (MPRIS
// OpenUri), and bringing the window to the front.

#include <QStringList>

class TMainForm;

// Brings the main window to the front, out of the minimised state, keeping full screen.
void raiseMainWindow(TMainForm& form);

// Hands a local file or file:// address to the program and returns at once (the
// caller's answer on the bus never waits for a window). It opens as a file
// dropped at that moment would (a picture in the photo viewer, on show there when
// the viewer is open), also while a film plays: playback under way is stopped
// first, as by the key S. While something holds the window (a modal window or
// message, a load, a wait, an open under way) it is kept and opened as soon as that
// has ended: every file exactly once, in order, and of several films kept, only
// the last one handed over plays. A file that is missing is said so; an address
// that is not a local file is said so only when tellRefused. One message of a kind
// is on screen at a time, and the same refusals coming meanwhile are folded into it.
// Several addresses at once, a folder, a playlist or an http(s) address open as
// one list (TMainForm::OpenSeveral).
void openFromDesktop(TMainForm& form, const QStringList& addresses, bool tellRefused);
inline void openFromDesktop(TMainForm& form, const QString& address, bool tellRefused) {
    openFromDesktop(form, QStringList{address}, tellRefused);
}
