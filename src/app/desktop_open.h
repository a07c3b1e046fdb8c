#pragma once
// What the desktop asks of the running program from outside its window: a file
// handed over by a later start of the program or by the media controls (MPRIS
// OpenUri), and bringing the window to the front.

#include <QString>

class TMainForm;

// Brings the main window to the front, out of the minimised state, keeping full screen.
void raiseMainWindow(TMainForm& form);

// Opens a local file or file:// address as a file dropped on the window does
// (a picture in the photo viewer), also while a film plays: playback under way
// is stopped first, as by the key S. A file that is missing is said so; an
// address that is not a local file is said so only when tellRefused.
void openFromDesktop(TMainForm& form, const QString& address, bool tellRefused);
