#pragma once
// What the desktop's accessibility layer (AT-SPI, read by Orca) learns of the
// program's own controls. Panels and image buttons are drawn by the program,
// so Qt alone would call each of them a nameless "frame": these interfaces
// give a clickable panel the role of a push button named by its caption or
// hint, with a press action, and a bar the role of a slider with its value.

namespace widgets {

// Installs the accessibility factory for TPanel and TImageButton; once, before
// the first window is shown.
void installAccessibility();

} // namespace widgets
