#pragma once
// What the viewer tells of a picture on asking: its size, format, colour
// profile and the camera's notes, so the user sees why it looks as it does.

#include "photo/codecs/exif.h"

#include <QSize>
#include <QString>

namespace photo {

struct PictureFacts {
    QSize size;      // upright size; invalid when the header gives none
    QString format;  // "JPEG", "HEIC", "JPEG XL", "Camera RAW (DNG)"...
    QString profile; // the embedded profile's name; empty when untagged
    bool tagged = false;
    exif::Facts exif;
};

// Read from the file's header and boxes; the pixels are decoded (small where
// the format allows) only for a profile Qt's readers alone hand over, and
// only within the viewer's budget.
PictureFacts pictureFacts(const QString& path);
// The message that shows them, one fact a line.
QString factsText(const PictureFacts& f, const QString& path);

} // namespace photo
