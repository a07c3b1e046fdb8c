#pragma once
// The viewer's folder list and the state the photo windows share: one
// instance for the program, reset when a viewer window is created.

#include <QString>
#include <QStringList>
#include <array>

struct PhotoViewerState {
    // Viewer (folder list and the picture shown last).
    QStringList PhotoFiles; // full paths, in scan order
    int PhotoIndex = 0;
    int PhotoLastIndex = -1;
    int PhotoWidth = 0, PhotoHeight = 0; // upright size of the picture decoded last
    double AspectRatio = 0.0;
    bool PhotoReload = true;
    bool PhotoHeld = false;
    bool PhotoShown = false;
    bool ManualMode = true;
    bool SlideBackward = false;
    bool ViewerFullScreen = false;
    bool TurnLeft = false;
    bool SkipResizeTick = false;
    std::array<int, 4> SavedBounds{}; // width, height, left, top
    int ViewScreenWidth = 0, ViewScreenHeight = 0;

    // File operations.
    QString LastCopyFolder;
    QString CopyDialogFolder; // where this viewer's copy dialog last opened; move reuses it
    QString RemovePath;

    // Preview.
    int PortionSize = 84;
    int ResumeIndex = 0;
    int PortionStart = 0;
    int LastRunCount = 0;
    int PortionCount = 0;
    bool PreviewTurnLeft = false;
    int PointerLimitX = 0, PointerLimitY = 0;
    int PreviewColumns = 0;
    int GridRows = 0, GridColumns = 0, GridRemainder = 0, GridStart = 0;
    bool PreviewPicked = false;
    bool PreviewLoaded = false;
    bool PreviewContinue = false;
    bool PreviewStepped = false;
};

PhotoViewerState& Photo();
// Start values, as a new viewer window sets them.
void ResetPhotoState();
