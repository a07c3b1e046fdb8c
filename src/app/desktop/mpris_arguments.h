#pragma once
// The numbers of the media controls' calls, checked and turned into the
// player's units (100 ns) before anything acts on them: any program on the
// session bus may send any value.

#include <optional>

namespace mprisargs {

// Engine positions are in 100-ns units, the desktop's in microseconds.
constexpr long long UnitsPerUs = 10;

// Seek(offset): a jump of offsetUs from position in a film of duration
// (engine units). Past the end the desktop expects the next clip; otherwise
// the target, held to [0, duration]. Never overflows, whatever the offset.
struct SeekAnswer {
    bool next = false;
    long long target = 0;
    bool operator==(const SeekAnswer&) const = default;
};
SeekAnswer seekBy(long long position, long long offsetUs, long long duration);

// SetPosition: the target in engine units, or nothing for a position outside
// the film (the call is then ignored, as the desktop's interface asks).
std::optional<long long> positionTarget(long long positionUs, long long duration);

// The Volume property (a share of full loudness: 0 to 1, anything else held to
// that range, NaN as 0) as a fill width of the loudness bar, 1 to barWidth.
int loudnessWidth(double volume, int barWidth);

} // namespace mprisargs
