#pragma once
// How the keyboard reaches the controls of the program's windows. Tab and
// Shift+Tab move the focus through them in reading order (rows from top to
// bottom, each row from left to right), over the controls shown and enabled
// at that moment, so a window that swaps one row of buttons for another
// needs nothing more. Clickable panels and labels take the focus by Tab
// only, never by a click: the windows' commands look at which control has
// the focus, and a click leaves it where it was. A focused panel or label
// draws a frame; Qt's own controls show their focus as the style draws it.

#include <QList>
#include <qnamespace.h>

class QPainter;
class QWidget;

namespace widgets {

// The key that presses the focused control in every window that lets the
// keyboard reach its controls: no window's key map has a command on it.
inline constexpr int PressKey = Qt::Key_F2;

// The controls of window that Tab reaches now, in reading order. Makes the
// pressable ones that take no focus at all take it by Tab.
QList<QWidget*> reachableControls(QWidget* window);
// Gives the focus to the next (or the previous) reachable control after the
// focused one, round the end; false when the window has none.
bool moveFocus(QWidget* window, bool forward);
// Presses the control of window that has the focus as a click does (a panel
// or label is clicked, a check box or radio button toggled); false when the
// focus is on nothing that a click runs.
bool pressFocused(QWidget* window);
// The frame that marks the focused panel or label: two pixels inside its
// edge, black or white, whichever stands out more from its background.
void paintFocusFrame(QPainter& p, const QWidget* w);

} // namespace widgets
