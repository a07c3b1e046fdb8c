#pragma once
// Pictures Qt's own image plugins do not read on Debian 12 (HEIF/HEIC, AVIF,
// JPEG XL, camera RAW) are read by handlers of ours, joined to Qt's image I/O
// as a plugin linked into the program: every QImageReader of the photo side
// sees them, with the size from the header before any pixel is decoded.

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QString>

class QIODevice;

namespace photo::formats {

// Qt's format names of ours.
inline constexpr char Heif[] = "heif";
inline constexpr char Avif[] = "avif";
inline constexpr char Jxl[] = "jxl";
inline constexpr char Raw[] = "raw";

// Camera RAW extensions (".dng", ".cr2"...): most are TIFF inside, so they are
// told apart by name rather than content.
bool isRawExtension(const QString& lowerExt);
// The format a file's first bytes begin (Heif, Avif, Jxl), or empty.
QByteArray sniff(const QByteArray& head);

// Every byte still to come on a device, at most `limit` (more fails: empty).
QByteArray readAllOf(QIODevice* device, qint64 limit = qint64(2) << 30);
// A buffer of the size in the image format, within Qt's allocation limit; null otherwise.
QImage allocate(QSize size, QImage::Format format);
// An EXIF orientation (1-8) applied to decoded pixels.
QImage oriented(const QImage& image, int orientation);

// The key under which a HEIF reader's text gives its largest embedded
// thumbnail ("320x240"), so a decode wanted small weighs that, not the picture.
inline constexpr char ThumbnailSizeKey[] = "ThumbnailSize";

// What libheif reads of a HEIF or AVIF file's boxes, no pixel decoded: its
// EXIF block (TIFF-structured) and its ICC profile, or one made from its nclx
// codes (empty for sRGB).
struct HeifFacts {
    QByteArray exif;
    QByteArray icc;
};
HeifFacts heifFacts(const QByteArray& file);

QImageIOHandler* makeHeifHandler();
QImageIOHandler* makeAvifHandler();
QImageIOHandler* makeJxlHandler();
QImageIOHandler* makeRawHandler();

} // namespace photo::formats
