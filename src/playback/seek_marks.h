#pragma once
// What the seek bar shows besides the fill, as plain arithmetic: where the
// chapters start, which fragments edited playback skips, and the time bucket
// a preview frame is kept under.

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace seekmarks {

// Fractions of the bar (0..1) at which chapters start, for chapter start
// times in seconds and a film of duration seconds; the one at 0 is left out
// (it is the bar's own start), as are starts outside the film.
QList<double> chapterTicks(const QList<double>& starts, double duration);

// The skipped fragments of an edited film as ranges of the bar: positions
// (100-ns units, strictly increasing) read in pairs (start, end); an open
// last start is no fragment. Ranges are clamped to 0..1.
QList<QPair<double, double>> skippedRanges(const int64_t* positions, int count, int64_t duration);

// The bucket a frame at seconds is kept under: frames closer than a bucket
// are the same picture on a bar of barWidth pixels (at least 0.25 s apart).
int64_t frameBucket(double seconds, double duration, int barWidth);

// The title of the chapter that plays at seconds ("" before the first one,
// or without chapters); starts must be in increasing order.
QString chapterAt(const QList<QPair<double, QString>>& chapters, double seconds);

} // namespace seekmarks
