// JPEGs re-encoded in bands by the compress and scale tools: every case of
// the table gives the same bytes (or the same failure) as the whole-picture
// road, which decodes the picture whole, and the cases that can stream do.
#include "photo/codecs/imaging.h"
#include "photo/codecs/jpeg_fast.h"
#include "photo/codecs/jpeg_optimize.h"
#include "photo/codecs/jpeg_stream.h"
#include "photo/tools/picture_jobs.h"
#include "photo/tools/tool_rules.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <turbojpeg.h>

namespace {

// A picture with detail everywhere (gradients, shapes and grain), so every
// block of every component has something to encode, also at the edges.
QImage photoLike(int w, int h, quint32 seed = 1) {
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int n = int(rng.bounded(17)) - 8;
            img.setPixel(x, y,
                         qRgb(qBound(0, x * 255 / std::max(1, w - 1) + n, 255),
                              qBound(0, y * 255 / std::max(1, h - 1) - n, 255),
                              qBound(0, 128 + (x ^ y) % 64 + n, 255)));
        }
    QPainter p(&img);
    p.setPen(QPen(Qt::yellow, 3));
    p.drawEllipse(QPoint(w / 3, h / 2), w / 4, h / 3);
    return img;
}

QByteArray segment(int marker, const QByteArray& payload) {
    const int len = int(payload.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(marker) + char(len >> 8) + char(len & 0xFF) + payload;
}

// An APP1 segment holding only an EXIF orientation (big-endian TIFF).
QByteArray exif(int orientation) {
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);
    tiff += QByteArray("\0", 1) + char(orientation) + QByteArray("\0\0", 2);
    tiff += QByteArray("\0\0\0\0", 4);
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

// Markers a camera and an editor leave: EXIF, an ICC profile, a comment.
QByteArray cameraMarkers(int orientation) {
    return exif(orientation) +
           segment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + QByteArray(300, 'p')) +
           segment(0xFE, "made by the test");
}

QByteArray encoded(const QImage& img, int subsampling, int quality = 90) {
    QByteArray b;
    EXPECT_TRUE(photo::jpeg::encode(img, quality, &b, subsampling));
    return b;
}

QByteArray progressive(const QImage& img) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setQuality(88);
    w.setProgressiveScanWrite(true);
    EXPECT_TRUE(w.write(img));
    return b;
}

// A four-colour JPEG, as print workflows write them (stored as YCCK).
QByteArray cmyk(int w, int h) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<unsigned char>((i * 37) % 251);
    tjhandle t = tjInitCompress();
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(t, px.data(), w, 0, h, TJPF_CMYK, &buf, &size, TJSAMP_420, 85, 0), 0);
    const QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
    tjFree(buf);
    tjDestroy(t);
    return out;
}

struct Source {
    const char* name;
    QByteArray bytes;
    bool streams; // the compress tool re-encodes it in bands
};

std::vector<Source> sources() {
    const QImage small = photoLike(101, 77, 2), odd = photoLike(33, 65, 3),
                 big = photoLike(640, 480, 4);
    std::vector<Source> s = {
        {"4:2:0 odd", encoded(small, TJSAMP_420), true},
        {"4:2:2 odd", encoded(small, TJSAMP_422), true},
        {"4:4:4 odd", encoded(small, TJSAMP_444), true},
        {"4:4:0 odd", encoded(odd, TJSAMP_440), true},
        {"4:1:1 odd", encoded(small, TJSAMP_411), true},
        {"grey odd", encoded(odd, TJSAMP_GRAY), true},
        {"4:2:0 whole blocks", encoded(big, TJSAMP_420, 95), true},
        {"one pixel", encoded(photoLike(1, 1), TJSAMP_420), true},
        {"one row", encoded(photoLike(300, 1), TJSAMP_420), true},
        {"one column", encoded(photoLike(1, 300), TJSAMP_422), true},
        {"progressive", progressive(small), true},
        {"cmyk", cmyk(57, 41), false},
    };
    for (int o = 1; o <= 8; ++o)
        s.push_back({"orientation",
                     photo::jpeg::withMarkers(encoded(odd, TJSAMP_420), cameraMarkers(o)), true});
    // Markers longer than the first read of the file.
    QByteArray many;
    for (int i = 0; i < 3; ++i)
        many += segment(0xFE, QByteArray(60000, char('a' + i)));
    s.push_back({"long markers", photo::jpeg::withMarkers(encoded(small, TJSAMP_444), many), true});
    return s;
}

// The stream without its Huffman tables (an abbreviated stream, as motion-JPEG
// frames are): a decoder takes the standard tables, which TurboJPEG wrote.
QByteArray withoutHuffmanTables(const QByteArray& jpeg) {
    QByteArray out = jpeg.left(2);
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        const int marker = quint8(jpeg[i + 1]);
        if (marker == 0xDA) break;
        const int len = (quint8(jpeg[i + 2]) << 8) | quint8(jpeg[i + 3]);
        if (marker != 0xC4) out += jpeg.mid(i, len + 2);
        i += len + 2;
    }
    return out + jpeg.mid(i);
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    return fixtures::writeFile(dir.filePath(name), bytes);
}

} // namespace

TEST(PhotoJpegStream, CompressGivesTheWholeRoadsBytes) {
    QTemporaryDir dir;
    int n = 0;
    for (const Source& src : sources()) {
        const QString path = write(dir, QString("s%1.jpg").arg(n++), src.bytes);
        for (int quality : {0, 1, 30, 70, 95, 96, 100}) {
            SCOPED_TRACE(std::string(src.name) + " at quality " + std::to_string(quality));
            QByteArray whole, streamed;
            QString wholeError, streamedError;
            const auto w = photo::compressPictureWhole(path, quality, &whole, &wholeError);
            const auto s = photo::compressPicture(path, quality, &streamed, &streamedError);
            ASSERT_EQ(w, photo::JobOutcome::Written) << wholeError.toStdString();
            ASSERT_EQ(s, w);
            EXPECT_TRUE(streamed == whole) << streamed.size() << " bytes, whole " << whole.size();

            photo::jpeg::StreamedFile file(path);
            QByteArray direct;
            EXPECT_EQ(file.recompress(quality, &direct) == photo::jpeg::Streamed::Done,
                      src.streams);
            if (src.streams) {
                // The tool then makes the coding shorter, on either road the same.
                QByteArray shorter;
                if (photo::jpeg::optimizeCoding(direct, &shorter)) direct = shorter;
                EXPECT_TRUE(direct == whole);
            }
        }
    }
}

TEST(PhotoJpegStream, ScaleGivesTheWholeRoadsBytes) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QImage big = photoLike(640, 480, 5), odd = photoLike(203, 151, 6);
    const std::vector<Case> cases = {
        {"4:2:0", encoded(big, TJSAMP_420)},
        {"4:4:4 odd", encoded(odd, TJSAMP_444)},
        {"4:2:2 odd", encoded(odd, TJSAMP_422)},
        {"grey", encoded(odd, TJSAMP_GRAY)},
        {"progressive", progressive(odd)},
        {"turned", photo::jpeg::withMarkers(encoded(odd, TJSAMP_420), cameraMarkers(6))},
        {"mirrored", photo::jpeg::withMarkers(encoded(odd, TJSAMP_420), cameraMarkers(2))},
        {"cmyk", cmyk(120, 90)},
    };
    int n = 0, streamedCount = 0;
    for (const Case& c : cases) {
        const QString path = write(dir, QString("c%1.jpg").arg(n++), c.bytes);
        for (double divisor : {1.0, 2.0, 3.0, 4.0, 8.0, 0.5})
            for (const char* mime : {"image/jpeg", "image/png"}) {
                SCOPED_TRACE(std::string(c.name) + " by " + std::to_string(divisor) + " to " +
                             mime);
                const auto target = [divisor](QSize s) { return photo::dividedSize(s, divisor); };
                QByteArray whole, streamed;
                QString wholeError, streamedError;
                const auto w = photo::scalePictureWhole(path, target, mime, &whole, &wholeError);
                const auto s = photo::scalePicture(path, target, mime, &streamed, &streamedError);
                ASSERT_EQ(w, photo::JobOutcome::Written) << wholeError.toStdString();
                ASSERT_EQ(s, w);
                EXPECT_TRUE(streamed == whole)
                    << streamed.size() << " bytes, whole " << whole.size();

                photo::jpeg::StreamedFile file(path);
                const QSize want = target(file.uprightSize());
                QByteArray direct;
                if (QByteArray(mime) == "image/jpeg" &&
                    file.scaleToJpeg(want, &direct) == photo::jpeg::Streamed::Done) {
                    ++streamedCount;
                    EXPECT_TRUE(direct == whole);
                }
            }
    }
    // The decoder's scales reach 1, 1/2, 1/4 and 1/8 of 640 x 480 exactly.
    EXPECT_GE(streamedCount, 4);
    photo::jpeg::StreamedFile turned(dir.filePath("c5.jpg"));
    EXPECT_EQ(turned.scaleCost(QSize(76, 102)), 0) << "a turned picture is turned whole";
}

TEST(PhotoJpegStream, DamagedFilesFailAsOnTheWholeRoad) {
    QTemporaryDir dir;
    const QByteArray whole =
        photo::jpeg::withMarkers(encoded(photoLike(320, 240, 7), TJSAMP_420), cameraMarkers(1));
    const qsizetype header = photo::jpeg::markersEnd(whole);
    ASSERT_GT(header, 0);
    QByteArray scrambled = whole;
    for (qsizetype i = header + 2000; i < header + 2600; ++i)
        scrambled[i] = char(0xFF ^ scrambled[i]);
    QByteArray badTable = whole;
    badTable[whole.indexOf("\xFF\xC4") + 4] = char(0x7F); // a Huffman table of no class
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error; // expected in the message; empty: either may succeed
    } cases[] = {
        {"cut", whole.left(whole.size() / 2), "ends before"},
        {"cut with its end put back", whole.left(whole.size() / 2) + "\xFF\xD9", "ends before"},
        {"no end marker", whole.left(whole.size() - 2), "ends before"},
        {"header only", whole.left(header + 20), ""},
        {"scrambled scan", scrambled, ""},
        {"bad table", badTable, ""},
        {"not a picture", "\xFF\xD8\xFFnothing", "cannot be decoded"},
    };
    const QString good = write(dir, "good.jpg", whole);
    QByteArray plain, goodBytes;
    ASSERT_TRUE(photo::jpeg::recompress(whole, 70, &plain));
    ASSERT_TRUE(photo::jpeg::optimizeCoding(plain, &goodBytes)); // as the tool codes it
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(dir, QString("d%1.jpg").arg(n++), c.bytes);
        const auto half = [](QSize s) { return photo::dividedSize(s, 2); };
        QByteArray a, b;
        QString ea, eb;
        const auto w = photo::compressPictureWhole(path, 70, &a, &ea);
        EXPECT_EQ(photo::compressPicture(path, 70, &b, &eb), w);
        EXPECT_EQ(eb, ea);
        EXPECT_TRUE(a == b);
        if (*c.error) {
            EXPECT_EQ(w, photo::JobOutcome::Failed);
            EXPECT_TRUE(ea.contains(c.error)) << ea.toStdString();
        }
        a.clear(), b.clear(), ea.clear(), eb.clear();
        const auto ws = photo::scalePictureWhole(path, half, "image/jpeg", &a, &ea);
        EXPECT_EQ(photo::scalePicture(path, half, "image/jpeg", &b, &eb), ws);
        EXPECT_EQ(eb, ea);
        EXPECT_TRUE(a == b);

        // A damaged file leaves nothing behind for the next one on the thread.
        a.clear(), b.clear();
        EXPECT_EQ(photo::compressPictureWhole(good, 70, &a, &ea), photo::JobOutcome::Written);
        EXPECT_EQ(photo::compressPicture(good, 70, &b, &eb), photo::JobOutcome::Written);
        EXPECT_TRUE(a == goodBytes);
        EXPECT_TRUE(b == goodBytes);
    }
}

TEST(PhotoJpegStream, AStreamedPictureTakesAFewMegabytesOfTheBudget) {
    QTemporaryDir dir;
    // 24 megapixels; a flat picture keeps the file small and the test quick.
    QImage flat(6000, 4000, QImage::Format_RGB32);
    flat.fill(QColor(90, 140, 200));
    const QString baseline = write(dir, "flat.jpg", encoded(flat, TJSAMP_420, 70));
    const QString prog = write(dir, "flat-progressive.jpg", progressive(flat));
    const qint64 whole = qint64(6000) * 4000 * 4;

    photo::jpeg::StreamedFile file(baseline);
    const qint64 cost = file.recompressCost(70);
    EXPECT_GT(cost, 0);
    // Output (a byte a pixel at most) and bands, not three whole pictures.
    EXPECT_LT(cost, whole / 3);
    const qint64 scaled = file.scaleCost(QSize(1500, 1000));
    EXPECT_GT(scaled, 0);
    EXPECT_LT(scaled, 8 << 20);

    // A progressive file keeps every coefficient until its last scan.
    photo::jpeg::StreamedFile progFile(prog);
    EXPECT_GT(progFile.recompressCost(70), cost + whole / 4);
    EXPECT_LT(progFile.recompressCost(70), 2 * whole);

    QByteArray out;
    EXPECT_EQ(file.recompress(70, &out), photo::jpeg::Streamed::Done);
    EXPECT_EQ(photo::jpeg::uprightSize(out), QSize(6000, 4000));

    // A picture the whole road refuses stays refused, in the same words.
    const QString bomb = fixtures::bombPicture(dir.filePath("declared.jpg"), "jpeg", 30000, 30000);
    QString error;
    EXPECT_EQ(photo::scalePicture(
                  bomb, [](QSize s) { return s / 2; }, "image/jpeg", &out, &error),
              photo::JobOutcome::Failed);
    EXPECT_TRUE(error.startsWith("the picture is too large")) << error.toStdString();
}

// A worker thread keeps its decoder between pictures; a stream that brings no
// Huffman tables of its own must not decode with those of the picture before.
TEST(PhotoJpegStream, APictureDoesNotBorrowTheTablesOfThePictureBefore) {
    QTemporaryDir dir;
    QByteArray optimized;
    {
        QBuffer buf(&optimized);
        buf.open(QIODevice::WriteOnly);
        QImageWriter w(&buf, "jpeg");
        w.setOptimizedWrite(true); // tables of its own, unlike the standard ones
        ASSERT_TRUE(w.write(photoLike(120, 90, 5)));
    }
    const QString before = write(dir, "before.jpg", optimized);
    const QString bare =
        write(dir, "bare.jpg", withoutHuffmanTables(encoded(photoLike(101, 77, 6), TJSAMP_420)));

    using Road = photo::JobOutcome (*)(const QString&, int, QByteArray*, QString*);
    for (Road road : {&photo::compressPicture, &photo::compressPictureWhole}) {
        QByteArray alone, after, scratch;
        QString err;
        std::thread([&] { road(bare, 70, &alone, &err); }).join();
        ASSERT_FALSE(alone.isEmpty());
        road(before, 70, &scratch, &err);
        road(bare, 70, &after, &err);
        EXPECT_TRUE(after == alone);
    }
    const QByteArray bytes = fixtures::readFile(bare);
    QImage alone;
    std::thread([&] { alone = photo::jpeg::decode(bytes); }).join();
    (void)photo::jpeg::decode(optimized);
    EXPECT_TRUE(photo::jpeg::decode(bytes) == alone);
}
