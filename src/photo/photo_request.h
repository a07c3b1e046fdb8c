#pragma once
// What the player asks of the photo viewer: a picture to open, consumed by
// the viewer's open, and the screen size the player measured (0: measure
// it). The viewer is handed one when it is made; the program's player state
// is one (PlayerState derives from it).

#include <QString>

struct PhotoRequestState {
    bool PhotoRequest = false; // PhotoFileName is to be opened
    QString PhotoFileName;
    int ScreenWidth = 0, ScreenHeight = 0;
};
