#pragma once
// A folder of many small pictures, quick to make: count files named
// img_00000.png, IMG_00001.PNG, ... (the letter case alternates, so an order
// by code unit alone would differ from the name order), picture i being
// (20 + i % 8) x 10 pixels, so its width tells which file was shown.
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace fixtures {

inline int numberedPictureWidth(int i) {
    return 20 + i % 8;
}

// Returns the paths in name order.
inline QStringList numberedPictures(const QString& folder, int count) {
    QByteArray bytes[8];
    for (int k = 0; k < 8; ++k) {
        QImage img(numberedPictureWidth(k), 10, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(k * 45, 255, 200));
        QBuffer buffer(&bytes[k]);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(img.save(&buffer, "PNG"));
    }
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path =
            folder + QString::asprintf(i % 2 ? "/IMG_%05d.PNG" : "/img_%05d.png", i);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes[i % 8]) == bytes[i % 8].size());
        paths << path;
    }
    return paths;
}

} // namespace fixtures
