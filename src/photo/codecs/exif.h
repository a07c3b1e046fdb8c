#pragma once
// The camera's notes in a picture (EXIF): camera, lens, exposure and the date
// taken, read from outside bytes with every offset and count checked.

#include <QByteArray>
#include <QString>

namespace photo::exif {

struct Facts {
    QString camera;   // make and model ("Canon EOS R6")
    QString lens;     // lens model
    QString exposure; // "1/125 s, f/2.8, ISO 100, 50 mm" with what is known
    QString taken;    // "2024-05-01 12:34:56"
    bool empty() const {
        return camera.isEmpty() && lens.isEmpty() && exposure.isEmpty() && taken.isEmpty();
    }
};

// Reads a TIFF-structured EXIF block (byte order mark first; an "Exif\0\0"
// prefix is skipped). Whatever is malformed is left out.
Facts parse(const QByteArray& tiff);

// The EXIF block of a picture file's bytes: a JPEG's APP1, a PNG's eXIf, a
// WebP's EXIF chunk, a JPEG XL container's Exif box, or the file itself when
// it is TIFF-structured (TIFF and most camera RAW). Empty when none is found;
// HEIF and AVIF are read through libheif (formats::heifExif).
QByteArray find(const QByteArray& file);

} // namespace photo::exif
