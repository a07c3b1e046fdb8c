#pragma once
// Picture seeds made at seed time: JPEGs the thumbnail decoder must reach
// (wider than 65 000 pixels; a million blocks whose DC values add up past 16
// bits), thumbnail files as the cache writes them, and animations.
#include "../tests/support/jpeg_dc_ramp.h"
#include "../tests/support/tiled_heic.h"
#include "photo/cache/thumbnail_cache.h"
#include "photo/codecs/gif_writer.h"
#include "photo/codecs/jpeg_fast.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

namespace seeds {

// A grey baseline JPEG whose DC values add up past 16 bits.
using jpeg_test::dcRamp;

inline QImage stripes(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    for (int x = 0; x < size.width(); x += 16)
        p.fillRect(x, 0, 8, size.height(), QColor::fromHsv((x / 16) % 360, 200, 220));
    return img;
}

// An APP1 segment holding only an EXIF orientation (little-endian).
inline QByteArray exifOrientation(int orientation) {
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8);
    tiff += char(orientation) + QByteArray("\0\0\0", 3);
    tiff += QByteArray("\0\0\0\0", 4);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int len = int(payload.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(len >> 8) + char(len & 0xFF) + payload;
}

inline QByteArray wideJpeg() {
    QByteArray out;
    photo::jpeg::encode(stripes(QSize(65528, 16)), 50, &out);
    return out;
}

// A thumbnail as the cache writes it, current for the fuzzer's picture.
inline QByteArray thumbnailFile(bool shared) {
    photo::thumbs::Meta m;
    m.uri = shared ? QByteArray("./p.jpg") : QByteArray("file:///p/p.jpg");
    m.mtime = 1700000000;
    m.size = 12345;
    m.imageSize = QSize(640, 480);
    m.mimeType = "image/jpeg";
    m.software = "Kavelo";
    return QByteArray(1, shared ? '\1' : '\0') +
           photo::thumbs::encodePng(stripes(QSize(32, 24)), photo::thumbs::textFromMeta(m));
}

inline QByteArray animatedGif() {
    QList<photo::GifFrame> frames;
    for (int i = 0; i < 3; ++i) {
        QImage img = stripes(QSize(24, 16));
        img.fill(QColor::fromHsv(i * 100, 200, 200));
        frames.append({img, 40});
    }
    QByteArray out;
    photo::writeGif(frames, 0, &out);
    return out;
}

inline QByteArray webp() {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, "webp").write(stripes(QSize(24, 16)));
    return out;
}

// A HEIC of 2 x 2 tiles of 64 pixels on a 100 x 100 canvas, behind the byte
// that picks HEIF; empty without heif-enc.
inline QByteArray tiledHeic() {
    QTemporaryDir dir;
    const QString path = dir.filePath("tiled.heic");
    if (!tiled::writeTiledHeic(stripes(QSize(100, 100)), 64, 50, path)) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QByteArray(1, '\1') + f.readAll() : QByteArray();
}

} // namespace seeds
