#include "playback/loudness.h"

#include "app/player_state.h"

double LoudnessForWidth(int w) {
    const double q = 81.0 / w;
    const double t = -100.0 / q;
    return (-100.0 - t) * 50.0;
}

LoudnessStep LoudnessDownStep(int width, double /*loudness*/) {
    const int w = qMax(1, width - 5);
    return {w, LoudnessForWidth(w), true};
}

LoudnessStep LoudnessUpStep(int width, double loudness) {
    if (width > 80) return {81, loudness, false};
    if (width > 75) return {81, 0.0, true};
    const int w = width + 5;
    return {w, LoudnessForWidth(w), true};
}

long long SeekTarget(long long duration, int barWidth, int x) {
    if (x == 0) return 0;
    const double ratio = double(barWidth) / double(x);
    return Nearest64(double(duration) / ratio);
}

int ProgressWidth(int barWidth, long long duration, long long position) {
    return Nearest(barWidth / (double(duration) / double(position)));
}
