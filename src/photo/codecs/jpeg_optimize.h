#pragma once
// Huffman tables made for the picture at hand (what `cjpeg -optimize` and
// `jpegtran -optimize` do): the coefficients are read and written again
// unchanged, only their coding is shorter, so every pixel stays the same.
// Safe on worker threads.

#include <QByteArray>

namespace photo::jpeg {

// The memory a rewrite of a baseline JPEG of this many bytes and this size
// holds at most: every coefficient (2 bytes each, chroma counted in full) and
// the output.
qint64 optimizeCost(qint64 jpegBytes, int width, int height);

// The same JPEG with optimised Huffman tables and every marker segment kept;
// false (and *out untouched) for a stream libjpeg cannot read cleanly (a
// warning counts), a progressive or arithmetic-coded one, or when the result
// would not be smaller.
bool optimizeCoding(const QByteArray& jpeg, QByteArray* out);

} // namespace photo::jpeg
