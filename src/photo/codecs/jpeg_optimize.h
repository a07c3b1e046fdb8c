#pragma once
// Huffman tables made for the picture at hand (what `cjpeg -optimize` and
// `jpegtran -optimize` do): the scan's symbols are written again with codes
// made for their counts, so the coefficients, and every pixel, stay the same.
// Streamed over the bytes: no coefficient is held. Safe on worker threads.

#include <QByteArray>

namespace photo::jpeg {

// The memory a rewrite of a JPEG of this many bytes holds at most: the
// output beside the input.
qint64 optimizeCost(qint64 jpegBytes, int width, int height);

// The same JPEG with optimised Huffman tables and every other segment kept;
// false (and *out untouched) for anything but an 8-bit baseline or extended
// Huffman-coded JPEG of one scan without restarts, a stream that is damaged
// or ends early, or when the result would not be smaller.
bool optimizeCoding(const QByteArray& jpeg, QByteArray* out);

} // namespace photo::jpeg
