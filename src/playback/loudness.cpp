#include "playback/loudness.h"

#include "app/player_state.h"

#include <cmath>
#include <limits>

double LoudnessForWidth(int w) {
    const double q = double(LoudnessBarWidth) / w;
    const double t = -100.0 / q;
    return (-100.0 - t) * 50.0;
}

LoudnessStep LoudnessDownStep(int width, double /*loudness*/) {
    const int w = qMax(1, width - 5);
    return {w, LoudnessForWidth(w), true};
}

LoudnessStep LoudnessUpStep(int width, double loudness) {
    if (width >= LoudnessBarWidth) return {LoudnessBarWidth, loudness, false};
    if (width > LoudnessBarWidth - 6) return {LoudnessBarWidth, 0.0, true};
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

int32_t StoredLoudness(double loudness) {
    const double r = std::nearbyint(loudness);
    if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}

int LoudnessFillWidth(int32_t loudness) {
    if (loudness >= 0) return LoudnessBarWidth;
    return LoudnessBarWidth - int(std::nearbyint(LoudnessBarWidth / (-5000.0 / double(loudness))));
}
