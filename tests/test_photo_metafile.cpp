// The metafile renderer: WMF and EMF files made by a real exporter from small
// SVG drawings (tests/fixtures/metafile) are drawn and compared with the same
// SVG drawn by Qt's SVG renderer; damaged and truncated variants of every
// fixture draw partly or not at all, never crash; sizes stay bounded.
#include "photo/codecs/imaging.h"
#include "photo/codecs/metafile/metafile.h"
#include "photo/tools/picture_jobs.h"
#include "support/emf_writer.h"
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

namespace mf = photo::metafile;

namespace {
const QStringList Drawings{"shapes", "curves", "transform", "picture", "text", "words"};

QString fixture(const QString& name) {
    return QStringLiteral(KAVELO_SOURCE_DIR "/tests/fixtures/metafile/") + name;
}

QByteArray bytesOf(const QString& name) {
    return fixtures::readFile(fixture(name));
}

// The picture laid on white, so transparent and white compare equal.
QImage onWhite(const QImage& img) {
    QImage out(img.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, img);
    return out;
}

// The SVG drawn at its own size at the top left of an image of `size`.
QImage svgImage(const QString& name, QSize size) {
    QSvgRenderer svg(fixture(name + ".svg"));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    svg.render(&p, QRectF(QPointF(0, 0), svg.defaultSize()));
    return img;
}

// Mean absolute difference per channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

bool near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels not left transparent.
int coverage(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

void dump(const QImage& img, const QString& name) {
    const QByteArray dir = qgetenv("KAVELO_METAFILE_DUMP");
    if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}
} // namespace

TEST(PhotoMetafile, RecognisedByContent) {
    for (const QString& d : Drawings) {
        EXPECT_EQ(mf::detect(bytesOf(d + ".emf")), mf::Kind::Emf) << d.toStdString();
        EXPECT_EQ(mf::detect(bytesOf(d + ".wmf")), mf::Kind::Wmf) << d.toStdString();
    }
    // The placeable header taken off leaves a plain WMF, still recognised.
    EXPECT_EQ(mf::detect(bytesOf("shapes.wmf").mid(22)), mf::Kind::Wmf);
    EXPECT_EQ(mf::detect(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(60, 0)), mf::Kind::None);
    EXPECT_EQ(mf::detect(QByteArray()), mf::Kind::None);
}

// Each exported file, drawn at its frame size, looks like its SVG drawn there:
// a small mean difference, and the main shapes in their colours where the
// drawing has them (points given as fractions of the picture).
TEST(PhotoMetafile, ExportsLookLikeTheirDrawings) {
    struct Probe {
        double fx, fy;
        QColor color;
    };
    struct Case {
        QString drawing;
        QSize svgSize;
        std::vector<Probe> probes;
        double tolerance;
    };
    const std::vector<Case> cases{
        {"shapes",
         {200, 150},
         {{0.25, 0.27, QColor("#d03030")},
          {0.72, 0.27, QColor("#2060c0")},
          {0.30, 0.80, QColor("#30a040")},
          {0.75, 0.73, QColor("#f0c020")},
          {0.5, 0.03, Qt::white}},
         6},
        {"curves",
         {160, 120},
         {{0.75, 0.75, QColor("#10a0a0")},
          {0.344, 0.183, QColor("#e07010")},
          {0.225, 0.225, Qt::white}}, // the hole of the even-odd shape
         8},
        {"transform",
         {180, 180},
         {{0.5, 0.5, QColor("#3050d0")},
          {0.17, 0.78, QColor("#c02060")},
          {0.78, 0.78, Qt::white}}, // inside the ring
         8},
        // The bitmap (a red to blue gradient) is the right way up.
        {"picture",
         {120, 90},
         {{0.79, 0.72, QColor("#404040")},
          {0.95, 0.1, Qt::white},
          {0.33, 0.125, QColor("#f0000f")},
          {0.33, 0.63, QColor("#0f00f0")}},
         10},
        {"text", {200, 80}, {{0.05, 0.5, QColor("#e0f0ff")}}, 10},
        // Text kept as text records: fonts differ a little between renderers.
        {"words", {220, 90}, {{0.05, 0.5, QColor("#fff4d0")}}, 12},
    };
    for (const Case& c : cases) {
        for (const QString ext : {".emf", ".wmf"}) {
            SCOPED_TRACE((c.drawing + ext).toStdString());
            const QByteArray data = bytesOf(c.drawing + ext);
            const QSize size = mf::frameSize(data);
            // The frame at 96 dpi is the drawing's size, give or take the
            // margin the exporter adds for its outlines; the drawing sits at
            // its top left at 96 dpi.
            EXPECT_NEAR(size.width(), c.svgSize.width(), c.svgSize.width() * 0.05);
            EXPECT_NEAR(size.height(), c.svgSize.height(), c.svgSize.height() * 0.05);
            const QImage drawn = onWhite(mf::render(data, size));
            const QImage want = onWhite(svgImage(c.drawing, size));
            dump(drawn, c.drawing + ext.mid(1));
            dump(want, c.drawing + "_svg");
            ASSERT_EQ(drawn.size(), size);
            EXPECT_LT(meanDifference(drawn, want), c.tolerance);
            for (const Probe& p : c.probes) {
                const QPoint at(int(p.fx * c.svgSize.width()), int(p.fy * c.svgSize.height()));
                EXPECT_TRUE(near(drawn.pixelColor(at), p.color))
                    << "at " << at.x() << "," << at.y() << " "
                    << drawn.pixelColor(at).name().toStdString() << " wanted "
                    << p.color.name().toStdString();
            }
        }
    }
}

// Text records: the words are drawn in their colours where the drawing has
// them (counted over the region, as fonts differ a little).
TEST(PhotoMetafile, TextRecordsDrawTheirWords) {
    auto count = [](const QImage& img, QRect r, QColor c) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += near(img.pixelColor(x, y), c, 50);
        return n;
    };
    for (const QString ext : {".emf", ".wmf"}) {
        SCOPED_TRACE(ext.toStdString());
        const QByteArray data = bytesOf("words" + ext);
        const QImage drawn = onWhite(mf::render(data, mf::frameSize(data)));
        const QImage want = onWhite(svgImage("words", drawn.size()));
        const QRect upper(14, 12, 110, 34), lower(115, 45, 95, 35);
        EXPECT_GT(count(drawn, upper, QColor("#1040a0")),
                  count(want, upper, QColor("#1040a0")) / 2);
        EXPECT_GT(count(drawn, lower, QColor("#a01010")),
                  count(want, lower, QColor("#a01010")) / 2);
        EXPECT_EQ(count(drawn, upper, QColor("#a01010")), 0);
    }
}

// Without its placeable header a WMF takes its frame from the window its
// records set, and draws the same picture.
TEST(PhotoMetafile, PlainWmfDrawsLikePlaceable) {
    for (const QString& d : Drawings) {
        SCOPED_TRACE(d.toStdString());
        const QByteArray placeable = bytesOf(d + ".wmf");
        const QByteArray plain = placeable.mid(22);
        const QSize size = mf::frameSize(placeable);
        const QSize plainSize = mf::frameSize(plain);
        ASSERT_TRUE(plainSize.isValid());
        EXPECT_NEAR(double(plainSize.width()) / plainSize.height(),
                    double(size.width()) / size.height(), 0.02);
        EXPECT_LT(
            meanDifference(onWhite(mf::render(plain, size)), onWhite(mf::render(placeable, size))),
            2);
    }
}

// The imaging layer decodes metafiles by content, whatever their name, so
// the viewer, the preview, the tools and the cover see them as pictures.
TEST(PhotoMetafile, ImagingLayerDecodesByContent) {
    QTemporaryDir dir;
    const QString wmf = fixtures::writeFile(dir.filePath("a.wmf"), bytesOf("shapes.wmf"));
    const QString emf = fixtures::writeFile(dir.filePath("b.EMF"), bytesOf("shapes.emf"));
    const QString named = fixtures::writeFile(dir.filePath("c.png"), bytesOf("curves.emf"));
    for (const QString& path : {wmf, emf, named}) {
        SCOPED_TRACE(path.toStdString());
        const QSize size = photo::pictureSize(path);
        EXPECT_GT(size.width(), 100);
        const photo::Decoded whole = photo::decodePicture(path);
        EXPECT_EQ(whole.size, size);
        EXPECT_EQ(whole.image.size(), size);
        const photo::Decoded thumb = photo::decodePicture(path, photo::fitInto(QSize(64, 64)));
        EXPECT_EQ(thumb.size, size);
        EXPECT_EQ(std::max(thumb.image.width(), thumb.image.height()), 64);
    }
    // Transform tool: a metafile converts to PNG at its frame size.
    const photo::Decoded d = photo::decodePicture(wmf);
    ASSERT_TRUE(photo::encodeImage(d.image, dir.filePath("out.png"), "image/png"));
    EXPECT_EQ(QImage(dir.filePath("out.png")).size(), d.size);
    // Turning a metafile does nothing: there is no encoder for it.
    EXPECT_FALSE(photo::turnPictureFile(wmf, false));
    EXPECT_EQ(fixtures::readFile(wmf), bytesOf("shapes.wmf"));
    // A file that only looks like a metafile is a picture that cannot be shown.
    QByteArray fake = bytesOf("shapes.wmf").left(30);
    const QString broken = fixtures::writeFile(dir.filePath("d.wmf"), fake);
    EXPECT_EQ(photo::pictureSize(broken), QSize(0, 0));
    EXPECT_TRUE(photo::decodePicture(broken).image.isNull());
}

// Truncated and damaged variants of every fixture draw what they can or
// nothing; the sanitizer build and the fuzz harness catch reads out of range.
TEST(PhotoMetafile, DamagedFilesDrawPartlyOrNotAtAll) {
    struct Damage {
        const char* name;
        std::function<QByteArray(QByteArray)> apply;
    };
    auto at32 = [](QByteArray b, qsizetype off, quint32 v) {
        if (off + 4 <= b.size())
            for (int i = 0; i < 4; ++i)
                b[off + i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    auto at16 = [](QByteArray b, qsizetype off, quint16 v) {
        if (off + 2 <= b.size()) b[off] = char(v & 0xff), b[off + 1] = char(v >> 8);
        return b;
    };
    const std::vector<Damage> damages{
        {"header only", [](QByteArray b) { return b.left(b.startsWith('\x01') ? 88 : 40); }},
        {"a quarter", [](QByteArray b) { return b.left(b.size() / 4); }},
        {"a half", [](QByteArray b) { return b.left(b.size() / 2); }},
        {"three quarters", [](QByteArray b) { return b.left(b.size() * 3 / 4); }},
        {"one byte short", [](QByteArray b) { return b.left(b.size() - 1); }},
        {"odd cut", [](QByteArray b) { return b.left(b.size() * 2 / 3 + 1); }},
        {"first record huge",
         [&](QByteArray b) {
             return b.startsWith('\x01') ? at32(b, 88 + 4, 0x7ffffff0) : at32(b, 40, 0x7ffffff0);
         }},
        {"first record zero",
         [&](QByteArray b) { return b.startsWith('\x01') ? at32(b, 92, 0) : at32(b, 40, 0); }},
        {"no objects",
         [&](QByteArray b) { return b.startsWith('\x01') ? at16(b, 56, 0) : at16(b, 22 + 10, 0); }},
        {"most objects",
         [&](QByteArray b) {
             return b.startsWith('\x01') ? at16(b, 56, 0xffff) : at16(b, 22 + 10, 0xffff);
         }},
        {"every count big",
         [](QByteArray b) {
             // Each 32-bit word past the header that holds a small count
             // becomes huge, so every count disagrees with the bytes present.
             for (qsizetype i = 100; i + 4 <= b.size(); i += 4)
                 if (quint8(b[i]) > 0 && quint8(b[i]) < 64 && b[i + 1] == 0 && b[i + 2] == 0)
                     b[i + 2] = char(0x7f);
             return b;
         }},
        {"random bytes",
         [](QByteArray b) {
             QRandomGenerator rng(quint32(b.size()));
             for (int i = 0; i < b.size() / 16; ++i)
                 b[qsizetype(40 + rng.bounded(quint32(b.size() - 40)))] = char(rng.bounded(256));
             return b;
         }},
    };
    for (const QString& d : Drawings) {
        for (const QString ext : {".emf", ".wmf"}) {
            const QByteArray good = bytesOf(d + ext);
            const QImage whole = mf::render(good, mf::frameSize(good));
            for (const Damage& dm : damages) {
                SCOPED_TRACE((d + ext).toStdString() + ": " + dm.name);
                const QByteArray bad = dm.apply(good);
                const QSize size = mf::frameSize(bad);
                if (!size.isValid()) {
                    EXPECT_TRUE(mf::render(bad, mf::frameSize(good)).isNull());
                    continue;
                }
                EXPECT_LE(std::max(size.width(), size.height()), mf::MaxSide);
                const QImage img = mf::render(bad, size);
                ASSERT_FALSE(img.isNull());
                EXPECT_EQ(img.size(), size);
                if (QByteArray(dm.name) == "three quarters" && size == whole.size()) {
                    // What came before the damage is drawn: something is there,
                    // and no more than the whole picture covers.
                    const int covered = coverage(img);
                    EXPECT_GT(covered, 0);
                    EXPECT_LE(covered, coverage(whole));
                }
            }
        }
    }
}

// Sizes: the frame at 96 dpi, the longer side at most 8192 pixels; render
// refuses sizes beyond that; a placeable header without units per inch reads
// as twips.
TEST(PhotoMetafile, PictureSizeIsBounded) {
    auto at32 = [](QByteArray b, qsizetype off, qint32 v) {
        for (int i = 0; i < 4; ++i)
            b[off + i] = char((quint32(v) >> (8 * i)) & 0xff);
        return b;
    };
    // EMF frame of 4 m by 2 m (hundredths of a millimetre).
    QByteArray emf = bytesOf("shapes.emf");
    emf = at32(at32(emf, 32, 400000), 36, 200000);
    EXPECT_EQ(mf::frameSize(emf), QSize(8192, 4096));
    // A frame turned inside out falls back to the bounds in device pixels.
    QByteArray inside = at32(at32(bytesOf("shapes.emf"), 32, -5), 36, -5);
    EXPECT_TRUE(mf::frameSize(inside).isValid());
    // WMF: bounding box 32000 units at 10 units per inch is 307 200 pixels wide.
    QByteArray wmf = bytesOf("shapes.wmf");
    wmf[10] = char(32000 & 0xff), wmf[11] = char(32000 >> 8);
    wmf[14] = 10, wmf[15] = 0;
    const QSize big = mf::frameSize(wmf);
    EXPECT_EQ(big.width(), 8192);
    EXPECT_GE(big.height(), 1);
    wmf[14] = 0;
    EXPECT_EQ(mf::frameSize(wmf).width(), 2133); // 32000 / 1440 * 96
    EXPECT_TRUE(mf::render(bytesOf("shapes.emf"), QSize(8193, 10)).isNull());
    EXPECT_TRUE(mf::render(bytesOf("shapes.emf"), QSize(0, 10)).isNull());
    // Through the imaging layer a huge frame decodes at the capped size, or
    // straight at the size the viewer wants.
    QTemporaryDir dir;
    const QString path = fixtures::writeFile(dir.filePath("big.emf"), emf);
    EXPECT_EQ(photo::pictureSize(path), QSize(8192, 4096));
    const photo::Decoded fitted = photo::decodePicture(path, photo::fitInto(QSize(800, 600)));
    EXPECT_EQ(fitted.size, QSize(8192, 4096));
    EXPECT_EQ(fitted.image.size(), QSize(800, 400));
}

// Inputs the fuzz harness found costly, kept so they stay cheap: an outline
// reaching millions of pixels past the picture is cut before it is drawn.
TEST(PhotoMetafile, FuzzFindingsDrawInReasonableTime) {
    for (const char* name : {"damaged-long-outline.emf"}) {
        SCOPED_TRACE(name);
        const QByteArray data = bytesOf(name);
        const QSize size = mf::frameSize(data);
        ASSERT_TRUE(size.isValid());
        EXPECT_EQ(mf::render(data, size).size(), size);
    }
}

// Drawings of many shapes over the whole picture are drawn whole, the last
// shape's colour on top: 300 shapes as an exporter writes them, and ten
// thousand (drawn small, the bounds are in pictures' areas).
TEST(PhotoMetafile, ManyFullPictureShapesAreDrawnWhole) {
    for (const auto& [count, size] : {std::pair{300, QSize(600, 400)}, {10000, QSize(160, 120)}}) {
        SCOPED_TRACE(count);
        const QByteArray data = fixtures::fullPictureRectangles(size, count);
        ASSERT_EQ(mf::frameSize(data), size);
        const QImage img = mf::render(data, size);
        ASSERT_FALSE(img.isNull());
        EXPECT_TRUE(
            near(img.pixelColor(size.width() / 2, size.height() / 2), QColor(200, 40, 40), 4))
            << img.pixelColor(size.width() / 2, size.height() / 2).name().toStdString();
    }
}

// A pen's own dash pattern (PS_USERSTYLE, lengths in logical units) draws
// dashes: around a circle drawn with it ink and gaps alternate in the
// pattern's proportion; an odd count repeats, dash and gap swapping; without
// a pattern the circle is whole.
TEST(PhotoMetafile, UserStylePensDrawTheirDashes) {
    struct Case {
        std::vector<quint32> dashes;
        double inkLow, inkHigh;
        int leastChanges;
    };
    // The circle is about 500 units round.
    const std::vector<Case> cases{
        {{20, 12}, 0.5, 0.75, 24}, {{16}, 0.4, 0.6, 24}, {{}, 0.98, 1.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dashes.size());
        fixtures::EmfWriter emf(200, 200);
        emf.select(fixtures::EmfWriter::NullBrush);
        emf.select(quint32(emf.pen(Qt::black, 4, c.dashes, fixtures::EmfWriter::FlatCaps)));
        emf.ellipse(QRect(20, 20, 160, 160));
        const QImage img = mf::render(emf.finish(), QSize(200, 200));
        ASSERT_FALSE(img.isNull());
        int ink = 0, changes = 0;
        bool last = false;
        constexpr int Samples = 1440;
        for (int i = 0; i <= Samples; ++i) {
            const double a = 2 * M_PI * i / Samples;
            const bool on =
                qAlpha(img.pixel(int(100 + 80 * std::cos(a)), int(100 + 80 * std::sin(a)))) > 128;
            if (i > 0 && on != last) ++changes;
            if (i < Samples) ink += on;
            last = on;
        }
        const double share = double(ink) / Samples;
        EXPECT_GE(share, c.inkLow);
        EXPECT_LE(share, c.inkHigh);
        if (c.leastChanges)
            EXPECT_GE(changes, c.leastChanges);
        else
            EXPECT_EQ(changes, 0);
    }
}

// A metafile wanted larger than its frame is drawn at that size, its edges
// as sharp as at its own size: through the imaging layer (the viewer's
// target) and through the scale tool. A raster picture is never decoded
// larger than it is.
TEST(PhotoMetafile, DrawnAtTheSizeWantedNotStretched) {
    QTemporaryDir dir;
    const QString path =
        fixtures::writeFile(dir.filePath("small.emf"), fixtures::redRectangle(QSize(60, 40)));
    const photo::Decoded d = photo::decodePicture(path, photo::fitIntoEnlarging(QSize(600, 600)));
    EXPECT_EQ(d.size, QSize(60, 40));
    ASSERT_EQ(d.image.size(), QSize(600, 400));
    EXPECT_LE(fixtures::softPixels(d.image, 200), 4);
    EXPECT_EQ(d.image.pixelColor(300, 200), QColor(Qt::red));

    QByteArray out;
    QString error;
    ASSERT_EQ(photo::scalePicture(
                  path, [](QSize s) { return s * 10; }, "image/png", &out, &error),
              photo::JobOutcome::Written)
        << error.toStdString();
    const QImage scaled = QImage::fromData(out);
    ASSERT_EQ(scaled.size(), QSize(600, 400));
    EXPECT_LE(fixtures::softPixels(scaled, 200), 4);

    const QString png = dir.filePath("small.png");
    ASSERT_TRUE(d.image.scaled(60, 40).save(png));
    EXPECT_EQ(photo::decodePicture(png, photo::fitIntoEnlarging(QSize(600, 600))).image.size(),
              QSize(60, 40));
}

// Outlines that paint the picture over and over (400 polylines of 3000
// scattered points with a pen 220 units wide, minutes of drawing) are
// refused before they are drawn: the picture is undecodable, so every path
// gives its own message for it.
TEST(PhotoMetafile, OutlinesPaintingThePictureOverAndOverAreRefused) {
    QTemporaryDir dir;
    const QString path =
        fixtures::writeFile(dir.filePath("heavy.emf"), fixtures::widePenPolylines(400, 3000));
    QElapsedTimer t;
    t.start();
    const photo::Decoded d = photo::decodePicture(path, photo::fitIntoEnlarging(QSize(1920, 1080)));
    EXPECT_EQ(d.size, QSize(0, 0));
    EXPECT_TRUE(d.image.isNull());
    qInfo() << "refused in" << t.elapsed() << "ms";
    // A few such polylines of a few points are an ordinary drawing.
    const QByteArray light = fixtures::widePenPolylines(3, 6);
    EXPECT_FALSE(mf::render(light, mf::frameSize(light)).isNull());
}

// A drawing within the bounds may still take seconds: cancelling its decode
// job stops it, and so does the program quitting (every drawing stops for
// good, so this test comes last).
TEST(PhotoMetafile, DrawingStopsWhenCancelledOrQuitting) {
    QTemporaryDir dir;
    const QString path =
        fixtures::writeFile(dir.filePath("slow.emf"), fixtures::widePenPolylines(30, 60));
    auto start = [&] {
        return photo::DecodeJob::start(QThreadPool::globalInstance(), path,
                                       photo::fitIntoEnlarging(QSize(1600, 1200)));
    };
    const auto cancelled = start();
    QThread::msleep(100);
    cancelled->cancel();
    EXPECT_TRUE(cancelled->waitFor(20000));
    EXPECT_TRUE(cancelled->wait().image.isNull()) << "stopped before it was drawn whole";

    const auto quitting = start();
    QTimer::singleShot(100, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(quitting->waitFor(20000));
    EXPECT_TRUE(quitting->wait().image.isNull()) << "stopped before it was drawn whole";
}
