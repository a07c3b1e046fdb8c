#pragma once
// The display's colour profile as the X session publishes it (the
// _ICC_PROFILE property of the root window, set by colour managers such as
// colord or xiccd), so pictures are shown converted to it.

#include <QByteArray>

namespace desktop {

// The profile's bytes on the X11 platform; empty elsewhere, without one, or
// when the property is no ICC profile's size (at most 16 MB).
QByteArray x11ScreenProfile();
// Reads it and hands it to the picture conversion.
void useScreenProfile();
// The same, then again each time the session changes the property (X11; a
// Wayland session publishes none); called once at start.
void followScreenProfile();

} // namespace desktop
