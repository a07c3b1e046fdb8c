#pragma once
// Photo-like pictures for the photo benchmarks: a gradient, shapes and grain
// (so that none compresses to nothing), each picture its own by the generator.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace bench {

struct PhotoLook {
    int gradientStops = 2;  // colours evenly along the diagonal
    int largestShape = 900; // ellipse radii from 100 up to this
    int grain = 32;         // noise from -grain/2 up to grain/2 - 1 per pixel
};

// Paints all of img over from rng.
inline void paintPhotoLike(QImage& img, QRandomGenerator& rng, const PhotoLook& look) {
    const QSize size = img.size();
    auto colour = [&] {
        return QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256)));
    };
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, size.width(), size.height());
        for (int k = 0; k < look.gradientStops; ++k)
            g.setColorAt(double(k) / (look.gradientStops - 1), colour());
        p.fillRect(img.rect(), g);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 12; ++k) {
            p.setBrush(colour());
            p.drawEllipse(QPoint(int(rng.bounded(size.width())), int(rng.bounded(size.height()))),
                          int(rng.bounded(100, look.largestShape)),
                          int(rng.bounded(100, look.largestShape)));
        }
    }
    quint32 x = rng.generate() | 1;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int c = 0; c < img.width(); ++c) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const int n = int(x % quint32(look.grain)) - look.grain / 2;
            const QRgb v = line[c];
            line[c] = qRgb(qBound(0, qRed(v) + n, 255), qBound(0, qGreen(v) + n, 255),
                           qBound(0, qBlue(v) + n, 255));
        }
    }
}

} // namespace bench
