/*
 * Plain arithmetic without state, turning values from the bus into engine units or a bar width,
 * with overflow and odd input settled here.
 */
#include "app/desktop/mpris_arguments.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace mprisargs {

SeekAnswer seekBy(long long position, long long offsetUs, long long duration) {
    // Saturated: an offset of a hundred thousand years is past the end all the same.
    long long delta = 0, target = 0;
    if (__builtin_mul_overflow(offsetUs, UnitsPerUs, &delta))
        delta = offsetUs < 0 ? LLONG_MIN : LLONG_MAX;
    if (__builtin_add_overflow(position, delta, &target))
        target = delta < 0 ? LLONG_MIN : LLONG_MAX;
    // The very end still belongs to the film; only a target beyond it asks for the next clip.
    if (target > duration) return {true, 0};
    return {false, std::clamp(target, 0LL, std::max(0LL, duration))};
}

std::optional<long long> positionTarget(long long positionUs, long long duration) {
    // Compared before multiplying, so the product cannot overflow: 105 units allow at most 10
    // microseconds, giving 100.
    if (positionUs < 0 || duration < 0 || positionUs > duration / UnitsPerUs) return std::nullopt;
    return positionUs * UnitsPerUs;
}

int loudnessWidth(double volume, int barWidth) {
    const double share = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    return std::clamp(int(std::lround(share * barWidth)), 1, std::max(1, barWidth));
}

} // namespace mprisargs
