#pragma once
// The main window's one-key map: each listed key with the control whose
// enabled state allows it and the command it runs. Modifier keys are not
// looked at, so Ctrl+O is O.

#include <QString>
#include <span>

class TMainForm;
class TImageButton;
class QAction;

struct KeyRoute {
    int key;                          // Qt::Key
    TImageButton* TMainForm::*button; // runs only while this button is enabled, or null
    QAction* TMainForm::*item;        // runs only while this menu item is enabled, or null
    void (*run)(TMainForm&);          // null: the command is not part of this build yet
};

// In the order the keys are tested.
std::span<const KeyRoute> KeyRoutes();
// The route of a key, or null when the key is not listed (it then goes to the focused control).
const KeyRoute* FindKeyRoute(int key);
// Keys added beside the map (T: subtitles, K: audio track), for keys the map does not list.
std::span<const KeyRoute> AddedKeyRoutes();

// The web page of the "Program site" menu item, set when the program is built; may be empty.
QString ProgramSiteAddress();
