#pragma once
// The arithmetic that sizes the main window to a video: plain numbers in,
// plain numbers out, so it can be checked case by case.

// The main window's size with nothing loaded, and its narrowest with a film.
inline constexpr int StartWindowWidth = 513;
inline constexpr int StartWindowHeight = 385;

struct ScreenGeometry {
    int screenWidth = 0, screenHeight = 0, workAreaHeight = 0;
    double screenAspect = 0.0;
};

struct VideoFit {
    // Inputs that the result may keep unchanged.
    int videoWidth = 0, videoHeight = 0; // as reported, then reduced to the video area
    double videoAspect = 0.0;            // 0.0: no aspect applies (no video size)
    int fullVideoWidth = 0, fullVideoHeight = 0;
    // The window, when a video size applies (sized is true).
    bool sized = false;
    int winW = StartWindowWidth, winH = StartWindowHeight, left = 0, top = 0;
};

// Reported sizes of at most this are the renderer frame alone: no picture.
constexpr int ReportedFrameWidth = 8;
constexpr int ReportedFrameHeight = 34;

// Fits a video of the reported size (picture plus the 8 x 34 frame the engine
// adds) on the screen. fullW/fullH are the current full-screen video size, kept
// for portrait videos. panelHeight is the band below the video (61 or 0).
VideoFit FitVideo(int reportedW, int reportedH, const ScreenGeometry& screen, int panelHeight,
                  int fullW, int fullH);
