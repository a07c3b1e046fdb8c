#include "playback/sizing.h"

#include "app/player_state.h"

VideoFit FitVideo(int reportedW, int reportedH, const ScreenGeometry& s, int panelHeight, int fullW,
                  int fullH) {
    VideoFit f;
    f.videoWidth = reportedW;
    f.videoHeight = reportedH;
    f.fullVideoWidth = fullW;
    f.fullVideoHeight = fullH;
    // No video, or a report no larger than the frame: the ratio would divide by
    // zero, so such a file gets the window of a file without video.
    if (reportedW <= ReportedFrameWidth || reportedH <= ReportedFrameHeight) return f;

    if (reportedW < reportedH) { // portrait: the window keeps the screen's proportions
        f.videoAspect = double(s.screenWidth) / double(s.workAreaHeight);
        f.winH = 500;
        f.winW = Nearest((500 - panelHeight) * f.videoAspect);
        f.left = (s.screenWidth - f.winW) / 2;
        f.top = (s.workAreaHeight - 500) / 2;
        f.sized = true;
        return f;
    }

    int w = reportedW - ReportedFrameWidth;
    int h = reportedH - ReportedFrameHeight;
    f.videoAspect = double(w) / double(h);
    if (s.screenAspect >= f.videoAspect) {
        f.fullVideoHeight = s.screenHeight;
        f.fullVideoWidth = Nearest(s.screenHeight * f.videoAspect);
    } else {
        f.fullVideoWidth = s.screenWidth;
        f.fullVideoHeight = Nearest(s.screenWidth / f.videoAspect);
    }
    if (w > s.screenWidth) {
        h = Nearest(s.screenWidth / f.videoAspect);
        w = s.screenWidth;
    }
    if (h > s.workAreaHeight - 61) { // the full band, whether or not the panel is shown
        h = s.workAreaHeight - 61;
        w = Nearest(h * f.videoAspect);
    }
    f.videoWidth = w;
    f.videoHeight = h;
    if (w < StartWindowWidth) {
        f.winW = StartWindowWidth;
        f.winH = Nearest(StartWindowWidth / f.videoAspect + panelHeight);
    } else {
        f.winW = w;
        f.winH = h + panelHeight;
    }
    f.left = (s.screenWidth - f.winW) / 2;
    f.top = (s.workAreaHeight - f.winH) / 2;
    f.sized = true;
    return f;
}
