#pragma once
// The cheapest road to a JPEG's thumbnail: an eighth of the picture in each
// direction is exactly its blocks' DC coefficients, so those alone are decoded
// and the AC coefficients are skipped over without being made (no inverse
// DCT, no coefficient buffers). This is what a decoder scaling by 1/8 shows,
// at a good part of its cost. Safe on worker threads.

#include <QByteArray>
#include <QImage>

namespace photo::jpeg {

// The picture in its stored orientation (no EXIF turn), ceil(w / 8) x
// ceil(h / 8), RGB32. Null for anything but an 8-bit baseline or extended
// Huffman-coded JPEG of one (grey) or three (YCbCr) components in one scan,
// and for a stream that is damaged or ends early: the caller decodes those
// with the full decoder, which knows what to do with them.
QImage decodeEighth(const QByteArray& jpeg);

} // namespace photo::jpeg
