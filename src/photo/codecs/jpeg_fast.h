#pragma once
// JPEG work on libjpeg-turbo's TurboJPEG API: re-encoding from the YUV planes
// (no colour conversion, no chroma resampling), decoding with DCT scaling,
// lossless quarter turns, and the markers (EXIF, ICC, comments) carried over.
// Every function is safe to call from worker threads.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace photo::jpeg {

// True when the bytes start like a JPEG stream (SOI marker).
bool looksLikeJpeg(const QByteArray& data);

// The decoder's warning for a stream that stops before its picture does
// ("Premature end of JPEG file") or whose scan data stops early ("... premature
// end of data segment", a cut file with an end marker put back): the rest of
// the picture would be made up (grey), so such a stream gives no output.
bool endedEarlyMessage(const char* message);

// Where the marker segments before the scan data end (the position of the
// SOS marker, or of whatever stops the walk); -1 when the bytes end first, so
// a longer piece of the file is needed to know.
qsizetype markersEnd(const QByteArray& jpeg);

// What TurboJPEG reads from the header: the size as stored, its TJSAMP_*
// subsampling and TJCS_* colour space. False when the header cannot be read
// cleanly (a warning counts) or gives no subsampling TurboJPEG knows.
struct HeaderFields {
    int width = 0, height = 0, subsampling = -1, colorspace = -1;
};
bool readHeaderFields(const QByteArray& jpeg, HeaderFields* h);

// The EXIF orientation (1..8) of a JPEG stream; 1 when it has none.
int exifOrientation(const QByteArray& jpeg);
// Sets the EXIF orientation in place; false when the stream has no orientation tag.
bool setExifOrientation(QByteArray* jpeg, int value);

// Sets the EXIF fields of the pixel size (ImageWidth and ImageLength of the
// first IFD, PixelXDimension and PixelYDimension of the Exif IFD) in place,
// where they are; false when the stream has none of them.
bool setExifPixelSize(QByteArray* jpeg, QSize size);

// The ICC profile the stream carries: its APP2 "ICC_PROFILE" chunks before
// the scan, joined in the order of their sequence numbers. Empty when there is
// none, when the chunks do not make one whole profile (one missing or given
// twice, counts that differ, a number of 0 or past the count), when a segment
// runs past the bytes, and past MaxIccProfile bytes.
constexpr qsizetype MaxIccProfile = qsizetype(16) << 20;
QByteArray iccProfile(const QByteArray& jpeg);
// A picture decoded from the stream by TurboJPEG, which gives the pixels as
// stored, in the stream's own profile: tagged with it (unless the decoder
// tagged them itself, as Qt's does for CMYK) and converted to sRGB, for pixels
// that go into a file without the stream's markers.
QImage inSrgb(QImage decoded, const QByteArray& jpeg);

// The segments worth keeping across a re-encode: every APPn and COM segment
// except the JFIF and Adobe ones an encoder writes itself, with their headers.
QByteArray keptMarkers(const QByteArray& jpeg);
// Places marker segments after the SOI (and the JFIF segment, when there is one).
QByteArray withMarkers(const QByteArray& jpeg, const QByteArray& markers);

// Encodes 32-bit pixels; quality 0..100 as given (-1: 75). Chroma subsampling
// is one of TurboJPEG's TJSAMP values (-1: 4:2:0). Alpha is dropped.
bool encode(const QImage& image, int quality, QByteArray* out, int subsampling = -1);

// Re-encodes a JPEG at quality straight from its YUV planes, keeping its
// markers (so its EXIF orientation and colour profile stay). False when the
// stream cannot take that road (CMYK, damaged): the caller decodes instead.
bool recompress(const QByteArray& jpeg, int quality, QByteArray* out);

// The upright size (EXIF orientation applied) from the header; invalid when
// the stream cannot be read.
QSize uprightSize(const QByteArray& jpeg);

// Decodes upright (EXIF orientation applied). With a wanted upright size the
// DCT scaling picks the smallest scale that is still at least that large in
// both directions; the result is then that size or a little larger. *fullSize
// gets the true upright size. A null image when the stream cannot be decoded,
// also when it ends before the picture does (a cut-off file; *cutShort is then
// set): the decoder would fill the rest with grey. Other warnings of a damaged
// but whole stream are let through. recompress, turnLossless and
// turnReencoded refuse a stream that ends early as well.
QImage decode(const QByteArray& jpeg, QSize want = {}, QSize* fullSize = nullptr,
              bool* cutShort = nullptr);
// A picture decoded in its stored orientation, turned upright by an EXIF orientation.
QImage upright(QImage stored, int orientation);

// Turns a JPEG by 90 degrees without re-encoding, as seen on screen (its EXIF
// orientation included), keeping every marker and setting the orientation to 1.
// False when the picture's size is not a whole number of blocks in the
// direction that would lose edge pixels, or the stream cannot be transformed.
bool turnLossless(const QByteArray& jpeg, bool left, QByteArray* out);
// The same turn by decoding and encoding at quality 95 with the source's
// subsampling, markers kept and the orientation set to 1.
bool turnReencoded(const QByteArray& jpeg, bool left, QByteArray* out);

} // namespace photo::jpeg
