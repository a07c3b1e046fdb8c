// The eighth-size decode from DC coefficients alone, against the full
// decoder's 1/8 scaling, on JPEGs of every layout made by cjpeg.
#include "photo/codecs/jpeg_dc.h"
#include "photo/codecs/jpeg_fast.h"
#include "support/fixtures.h"
#include "support/jpeg_dc_ramp.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A picture with smooth parts, edges and fine detail.
QImage scene(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(30, 120, 210));
    g.setColorAt(1, QColor(230, 190, 40));
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(200, 30, 60));
    p.drawEllipse(QRect(size.width() / 5, size.height() / 4, size.width() / 2, size.height() / 2));
    p.setPen(QPen(Qt::black, 3));
    for (int x = 0; x < size.width(); x += 17)
        p.drawLine(x, 0, x + 40, size.height());
    return img;
}

QByteArray cjpeg(const QImage& img, const QStringList& options, const QTemporaryDir& dir) {
    const QString in = dir.filePath("in.ppm"), out = dir.filePath("out.jpg");
    EXPECT_TRUE(img.convertToFormat(QImage::Format_RGB888).save(in, "PPM"));
    QProcess p;
    p.start("cjpeg", options + QStringList{"-outfile", out, in});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return fixtures::readFile(out);
}

struct Difference {
    double mean = 0;
    int max = 0;
};
// Per channel, or of the luma alone (which the chroma does not change).
Difference compare(const QImage& a, const QImage& b, bool luma = false) {
    Difference d;
    qint64 sum = 0, n = 0;
    auto y = [](QRgb p) { return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p) + 500) / 1000; };
    for (int r = 0; r < a.height(); ++r)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, r), q = b.pixel(x, r);
            const QList<int> diffs =
                luma ? QList<int>{y(p) - y(q)}
                     : QList<int>{qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)};
            for (const int diff : diffs) {
                sum += std::abs(diff);
                d.max = std::max(d.max, std::abs(diff));
                ++n;
            }
        }
    d.mean = double(sum) / double(n);
    return d;
}

} // namespace

TEST(JpegEighth, MatchesTheDecodersEighthScale) {
    QTemporaryDir dir;
    const struct {
        const char* what;
        QStringList options;
        QSize size;
        bool sameChroma; // no chroma subsampling (or none at all): the same pixels
        // Else the luma is the same, and the colour (the decoder makes the
        // chroma of a few more coefficients) the same once the thumbnail is shrunk.
    } cases[] = {
        {"4:2:0", {}, {640, 480}, false},
        {"4:4:4", {"-sample", "1x1"}, {640, 480}, true},
        {"4:2:2", {"-sample", "2x1"}, {640, 480}, false},
        {"4:4:0", {"-sample", "1x2"}, {640, 480}, false},
        {"grey", {"-grayscale"}, {640, 480}, true},
        {"odd size", {}, {1001, 603}, false},
        {"odd size 4:4:4", {"-sample", "1x1"}, {77, 29}, true},
        {"restart every MCU", {"-restart", "1B"}, {333, 250}, false},
        {"restart every row", {"-restart", "1"}, {640, 480}, false},
        {"optimised tables", {"-optimize", "-quality", "97"}, {640, 480}, false},
        {"16-bit quantisation", {"-quality", "5", "-baseline", "-sample", "1x1"}, {200, 120}, true},
    };
    for (const auto& c : cases) {
        const QByteArray jpeg = cjpeg(scene(c.size), c.options, dir);
        const QImage eighth = photo::jpeg::decodeEighth(jpeg);
        const QSize expected((c.size.width() + 7) / 8, (c.size.height() + 7) / 8);
        ASSERT_EQ(eighth.size(), expected) << c.what;
        const QImage reference = photo::jpeg::decode(jpeg, expected);
        ASSERT_EQ(reference.size(), expected) << c.what;
        const Difference d = compare(eighth, reference);
        if (c.sameChroma) {
            EXPECT_LE(d.max, 1) << c.what;
        } else {
            // (Up to clamping, where a colour channel reaches 0 or 255.)
            const Difference luma = compare(eighth, reference, true);
            EXPECT_LT(luma.mean, 0.5) << c.what;
            EXPECT_LE(luma.max, 10) << c.what;
            const QSize third = expected / 3;
            const Difference shrunk =
                compare(eighth.scaled(third, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                        reference.scaled(third, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            EXPECT_LT(shrunk.mean, 3.0) << c.what;
            EXPECT_LT(d.mean, 8.0) << c.what;
        }
    }
}

TEST(JpegEighth, LeavesOtherStreamsToTheFullDecoder) {
    QTemporaryDir dir;
    const QImage img = scene({320, 240});
    const QByteArray good = cjpeg(img, {}, dir);
    ASSERT_FALSE(photo::jpeg::decodeEighth(good).isNull());
    const struct {
        const char* what;
        QByteArray jpeg;
    } cases[] = {
        {"progressive", cjpeg(img, {"-progressive"}, dir)},
        {"arithmetic", cjpeg(img, {"-arithmetic"}, dir)},
        {"RGB", cjpeg(img, {"-rgb"}, dir)},
        {"cut in the middle", good.left(good.size() / 2)},
        {"cut before the scan", good.left(300)},
        {"no end marker, cut short", good.left(good.size() - 200)},
        {"not a JPEG", QByteArray("\x89PNG\r\n\x1a\n....")},
        // The predictor used to overflow (undefined), the rest of the picture black.
        {"DC values past 16 bits", jpeg_test::dcRamp(8192, 8256)},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(photo::jpeg::decodeEighth(c.jpeg).isNull()) << c.what;
    // Damage inside the scan data: a wrong picture is acceptable, a crash is not.
    QByteArray damaged = good;
    for (qsizetype i = good.size() / 3; i < good.size() - 2; i += 97)
        damaged[i] = char(0xA5);
    (void)photo::jpeg::decodeEighth(damaged);
}
