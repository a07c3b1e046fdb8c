/*
 * Turns chapter starts, cut positions and times into what a seek bar needs: fractions of its
 * width, a preview slot number and a chapter title.
 */
#include "playback/seek_marks.h"

#include <algorithm>
#include <cmath>

namespace seekmarks {

QList<double> chapterTicks(const QList<double>& starts, double duration) {
    QList<double> ticks;
    // Negated so that a NaN duration is refused along with zero and negative ones.
    if (!(duration > 0)) return ticks;
    for (double s : starts)
        if (std::isfinite(s) && s > 0 && s < duration) ticks << s / duration;
    return ticks;
}

QList<QPair<double, double>> skippedRanges(const int64_t* positions, int count, int64_t duration) {
    QList<QPair<double, double>> ranges;
    if (!positions || duration <= 0) return ranges;
    // Positions come in from/to pairs; an odd last one has no end and is left out.
    for (int i = 0; i + 1 < count; i += 2) {
        const double from = std::clamp(double(positions[i]) / double(duration), 0.0, 1.0);
        const double to = std::clamp(double(positions[i + 1]) / double(duration), 0.0, 1.0);
        if (to > from) ranges.append({from, to});
    }
    return ranges;
}

int64_t frameBucket(double seconds, double duration, int barWidth) {
    // One slot per pixel, but at least 0.25 s: 7200 s over 800 pixels gives 9 s slots, so second
    // 100 falls in slot 11.
    const double step =
        std::max(0.25, duration > 0 && barWidth > 0 ? duration / double(barWidth) : 0.25);
    return int64_t(std::floor(std::max(0.0, seconds) / step));
}

QString chapterAt(const QList<QPair<double, QString>>& chapters, double seconds) {
    QString title;
    for (const auto& c : chapters) {
        // Stopping here relies on chapters sorted by start; a time before the first gives an empty
        // title.
        if (c.first > seconds) break;
        title = c.second;
    }
    return title;
}

} // namespace seekmarks
