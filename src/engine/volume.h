#pragma once
// Loudness arithmetic of the engine. The program speaks hundredths of a
// decibel (-10000 silent .. 0 full); mpv's volume is a cubic curve
// (gain = (volume / 100)^3), so volume = 100 * 10^(dB / 60).

#include <QString>

namespace enginevolume {

inline constexpr int Silent = -10000;
inline constexpr int Full = 0;

double toMpvVolume(int loudness);
// Nearest loudness for an mpv volume, within Silent..Full (volume 0 is Silent).
int toLoudness(double mpvVolume);
// The audio filter chain for a balance of -10000 (left only) .. 10000 (right
// only) in hundredths of a decibel taken off the other side; empty for 0.
QString balanceFilter(int balance);

} // namespace enginevolume
