#include "engine/volume.h"

#include <algorithm>
#include <cmath>

namespace enginevolume {

double toMpvVolume(int loudness) {
    return 100.0 * std::pow(10.0, loudness / 6000.0);
}

int toLoudness(double mpvVolume) {
    if (mpvVolume <= 0) return Silent;
    const double l = 6000.0 * std::log10(mpvVolume / 100.0);
    return static_cast<int>(std::clamp(std::nearbyint(l), double(Silent), double(Full)));
}

QString balanceFilter(int balance) {
    if (balance == 0) return {};
    // Amplitude gain of an attenuation of n hundredths of a decibel.
    auto gain = [](int n) { return std::pow(10.0, -n / 2000.0); };
    const double left = gain(std::max(0, balance));
    const double right = gain(std::max(0, -balance));
    return QStringLiteral("lavfi=[aformat=channel_layouts=stereo,pan=stereo|c0=%1*c0|c1=%2*c1]")
        .arg(left, 0, 'f', 6)
        .arg(right, 0, 'f', 6);
}

} // namespace enginevolume
