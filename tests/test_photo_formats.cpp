// HEIF, AVIF, JPEG XL and camera RAW through the one decode road: sizes from
// the header, budgets weighed before decoding, orientation, and colours from
// embedded profiles converted as lcms2's own tools convert them.
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"
#include "support/encoded_pictures.h"
#include "support/fixtures.h"
#include "support/transicc.h"

#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

std::string rgb(QRgb c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).toStdString();
}

// The quarters' colours at the centres of the quarters of a decoded picture.
void expectQuarters(const QImage& img, int tolerance) {
    ASSERT_FALSE(img.isNull());
    const int w = img.width(), h = img.height();
    const struct {
        int x, y;
        QRgb colour;
    } at[] = {{w / 4, h / 4, qRgb(255, 0, 0)},
              {3 * w / 4, h / 4, qRgb(0, 255, 0)},
              {3 * w / 4, 3 * h / 4, qRgb(0, 0, 255)},
              {w / 4, 3 * h / 4, qRgb(255, 255, 255)}};
    for (const auto& p : at)
        EXPECT_TRUE(near(img.pixel(p.x, p.y), p.colour, tolerance))
            << p.x << "," << p.y << " is " << rgb(img.pixel(p.x, p.y)) << ", not " << rgb(p.colour);
}

} // namespace

TEST(PhotoFormats, EachFormatOpensWithItsHeaderSize) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray format;
        int tolerance; // lossy HEVC at q95 moves flat colours a little
    } cases[] = {{"a.heic", "heif", 24}, {"a.avif", "avif", 4}, {"a.jxl", "jxl", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = encoded::quarters(dir.filePath(c.name), 96, 64);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(photo::isPictureExtension(photo::lowerExtension(path)));
        const photo::PictureHeader h = photo::readPictureHeader(path);
        EXPECT_EQ(h.format, c.format);
        EXPECT_EQ(h.size, QSize(96, 64));
        EXPECT_EQ(photo::pictureSize(path), QSize(96, 64));
        const photo::Decoded whole = photo::decodePicture(path);
        EXPECT_EQ(whole.size, QSize(96, 64));
        EXPECT_EQ(whole.image.size(), QSize(96, 64));
        expectQuarters(whole.image, c.tolerance);
        // Scaled to a target, the true size is still reported.
        const photo::Decoded small = photo::decodePicture(path, photo::fitInto(QSize(48, 48)));
        EXPECT_EQ(small.size, QSize(96, 64));
        EXPECT_EQ(small.image.size(), QSize(48, 32));
        expectQuarters(small.image, c.tolerance + 8);
    }
}

TEST(PhotoFormats, AvifTurnAndMirrorAreApplied) {
    QTemporaryDir dir;
    // irot 1: a quarter turn anticlockwise; the red top left goes to the bottom left.
    const QString turned = encoded::quarters(dir.filePath("turned.avif"), 96, 64, {"--irot", "1"});
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_EQ(photo::readPictureHeader(turned).size, QSize(64, 96));
    const photo::Decoded d = photo::decodePicture(turned);
    ASSERT_EQ(d.image.size(), QSize(64, 96));
    EXPECT_TRUE(near(d.image.pixel(16, 72), qRgb(255, 0, 0), 4)) << rgb(d.image.pixel(16, 72));
    EXPECT_TRUE(near(d.image.pixel(16, 24), qRgb(0, 255, 0), 4)) << rgb(d.image.pixel(16, 24));
    // imir 1: left and right exchanged.
    const QString mirrored =
        encoded::quarters(dir.filePath("mirrored.avif"), 96, 64, {"--imir", "1"});
    ASSERT_FALSE(mirrored.isEmpty());
    const photo::Decoded m = photo::decodePicture(mirrored);
    ASSERT_EQ(m.image.size(), QSize(96, 64));
    EXPECT_TRUE(near(m.image.pixel(72, 16), qRgb(255, 0, 0), 4)) << rgb(m.image.pixel(72, 16));
}

namespace {
// An AVIF whose 'ispe' box declares another size; the coded picture stays small.
QString withDeclaredSize(const QString& from, const QString& to, quint32 w, quint32 h) {
    QByteArray bytes = fixtures::readFile(from);
    const qsizetype at = bytes.indexOf("ispe");
    if (at < 0) return {};
    // size(4) 'ispe' version+flags(4) width(4) height(4)
    for (int i = 0; i < 4; ++i) {
        bytes[at + 8 + i] = char(w >> (24 - 8 * i));
        bytes[at + 12 + i] = char(h >> (24 - 8 * i));
    }
    return fixtures::writeFile(to, bytes);
}
} // namespace

TEST(PhotoFormats, DeclaredSizeIsWeighedBeforeDecoding) {
    QTemporaryDir dir;
    const QString small = encoded::quarters(dir.filePath("small.avif"), 64, 64);
    ASSERT_FALSE(small.isEmpty());
    // 16000 x 16000 is within libavif's own limit: the header gives the size
    // and the viewer's budget refuses it.
    const QString big = withDeclaredSize(small, dir.filePath("big.avif"), 16000, 16000);
    ASSERT_FALSE(big.isEmpty());
    EXPECT_EQ(photo::readPictureHeader(big).size, QSize(16000, 16000));
    EXPECT_GT(photo::decodeCost("avif", QSize(16000, 16000), QSize(1920, 1080)),
              photo::ViewerBudget);
    // 60000 x 60000 is refused by the reader itself; neither is decoded.
    const QString huge = withDeclaredSize(small, dir.filePath("huge.avif"), 60000, 60000);
    for (const QString& p : {big, huge}) {
        SCOPED_TRACE(p.toStdString());
        QElapsedTimer t;
        t.start();
        const photo::Decoded d = photo::decodePicture(p, photo::fitInto(QSize(1920, 1080)),
                                                      {photo::ViewerBudget, nullptr, {}});
        EXPECT_TRUE(d.image.isNull());
        EXPECT_EQ(d.size, QSize(0, 0));
        EXPECT_FALSE(photo::turnFits(p) && photo::readPictureHeader(p).size.isValid());
    }
}

TEST(PhotoFormats, DamagedFilesAreUndecodable) {
    QTemporaryDir dir;
    for (const char* name : {"a.heic", "a.avif", "a.jxl"}) {
        SCOPED_TRACE(name);
        const QString good = encoded::quarters(dir.filePath(name), 64, 64);
        ASSERT_FALSE(good.isEmpty());
        const QByteArray bytes = fixtures::readFile(good);
        for (const qsizetype keep : {qsizetype(12), bytes.size() / 3, bytes.size() - 20}) {
            const QString cut = fixtures::writeFile(
                dir.filePath(QStringLiteral("cut%1-").arg(keep) + name), bytes.left(keep));
            const photo::Decoded d = photo::decodePicture(cut);
            EXPECT_TRUE(d.image.isNull() || d.image.size() == QSize(64, 64)) << keep;
        }
    }
}

namespace {
// The sRGB value lcms2's transicc gives for an RGB triple in a profile
// (bounded, as a screen shows it); 0 when it cannot be run.
QRgb transicc(const QString& icc, QRgb c) {
    const QColor shown = ::transicc(icc, "*sRGB", QColor(c));
    return shown.isValid() ? shown.rgba() : 0;
}
} // namespace

TEST(PhotoFormats, DisplayP3IsShownAsTransiccConvertsIt) {
    if (QStandardPaths::findExecutable("transicc").isEmpty()) GTEST_SKIP() << "no transicc";
    QTemporaryDir dir;
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    ASSERT_FALSE(p3.isEmpty());
    const QString icc = fixtures::writeFile(dir.filePath("p3.icc"), p3);
    // Pure P3 green (outside sRGB: it clips to sRGB's green) on the left, a
    // colour inside both gamuts, which the conversion moves, on the right.
    const QRgb green = qRgb(0, 255, 0), mid = qRgb(128, 200, 100);
    const QRgb greenShown = transicc(icc, green), midShown = transicc(icc, mid);
    ASSERT_NE(greenShown, 0u);
    ASSERT_FALSE(near(midShown, mid, 10)) << rgb(midShown);
    QImage flat(64, 48, QImage::Format_RGB32);
    flat.fill(green);
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x)
            flat.setPixel(x, y, mid);
    const QString untagged = dir.filePath("untagged.png");
    ASSERT_TRUE(flat.save(untagged, "PNG"));
    QImage tagged = flat;
    tagged.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QString png = dir.filePath("p3.png");
    ASSERT_TRUE(tagged.save(png, "PNG"));
    const QString jpg = dir.filePath("p3.jpg");
    ASSERT_TRUE(tagged.save(jpg, "JPEG", 100));
    const QString avif = dir.filePath("p3.avif");
    ASSERT_TRUE(encoded::encode(untagged, avif, {"--icc", icc}));
    const QString heic = dir.filePath("p3.heic");
    ASSERT_TRUE(encoded::encode(png, heic)); // heif-enc keeps the PNG's profile
    const QString jxl = dir.filePath("p3.jxl");
    ASSERT_TRUE(encoded::encode(png, jxl));
    for (const QString& p : {png, jpg, avif, heic, jxl}) {
        SCOPED_TRACE(p.toStdString());
        const photo::Decoded d = photo::decodePicture(p, photo::fitInto(QSize(32, 24)));
        ASSERT_EQ(d.image.size(), QSize(32, 24));
        const int tolerance = p.endsWith(".heic") || p.endsWith(".jpg") ? 6 : 2;
        EXPECT_TRUE(near(d.image.pixel(6, 12), greenShown, tolerance))
            << rgb(d.image.pixel(6, 12)) << " instead of " << rgb(greenShown);
        EXPECT_TRUE(near(d.image.pixel(26, 12), midShown, tolerance))
            << rgb(d.image.pixel(26, 12)) << " instead of " << rgb(midShown);
    }
    // The same pixels untagged are shown unchanged.
    const photo::Decoded plain = photo::decodePicture(untagged);
    EXPECT_EQ(plain.image.pixel(6, 12), green);
    EXPECT_EQ(plain.image.pixel(40, 12), mid);
    EXPECT_EQ(photo::colour::profileName(p3), "Display P3");
}

TEST(PhotoFormats, NclxPrimariesBecomeAProfile) {
    // sRGB's own primaries need no profile; P3's (12) and BT.2020's (9) do.
    EXPECT_TRUE(photo::colour::profileFromCodes(1, 13).isEmpty());
    EXPECT_TRUE(photo::colour::profileFromCodes(2, 2).isEmpty());
    for (int primaries : {9, 12}) {
        const QByteArray icc = photo::colour::profileFromCodes(primaries, 13);
        ASSERT_FALSE(icc.isEmpty()) << primaries;
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(qRgb(0, 255, 0));
        photo::colour::attachProfile(img, icc);
        const QImage shown = photo::colour::toScreen(img);
        EXPECT_LT(qRed(shown.pixel(1, 1)), 10) << primaries; // a wider green clips to sRGB's
        EXPECT_GT(qGreen(shown.pixel(1, 1)), 200) << primaries;
        EXPECT_FALSE(photo::colour::profileOf(shown).isEmpty());
    }
    // A profile lcms2 cannot read leaves the pixels as they are.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    photo::colour::attachProfile(img, "not a profile at all");
    EXPECT_EQ(photo::colour::toScreen(img).pixel(0, 0), qRgb(10, 20, 30));
}

TEST(PhotoFormats, AHeicWantedSmallDecodesItsEmbeddedThumbnailWithinBudget) {
    // The budget holds the thumbnail's decode, not the picture's: a phone's
    // 48 MP HEIC in the thumbnail budget, at a scale quick to encode.
    QTemporaryDir dir;
    const QString with = dir.filePath("with.heic"), without = dir.filePath("without.heic");
    ASSERT_FALSE(encoded::quarters(with, 1600, 1200, {"-t", "320"}).isEmpty());
    ASSERT_FALSE(encoded::quarters(without, 1600, 1200).isEmpty());
    const QSize whole(1600, 1200);
    const qint64 budget = photo::decodeCost("heif", whole, {200, 150}) / 4;
    struct Case {
        QString path;
        QSize want;
        bool shown;
    } cases[] = {
        {with, {200, 150}, true},     // within the thumbnail: decoded from it
        {with, {320, 240}, true},     // the thumbnail's own size
        {with, {400, 300}, false},    // larger than the thumbnail: the budget holds
        {without, {200, 150}, false}, // no thumbnail: the budget holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.path + u' ' + QString::number(c.want.width())).toStdString());
        const photo::Decoded d =
            photo::decodePicture(c.path, photo::fitInto(c.want), {budget, nullptr, {}});
        EXPECT_EQ(!d.image.isNull(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(d.size, whole);
        EXPECT_EQ(d.image.size(), c.want);
        expectQuarters(d.image, 12);
    }
    // Without a budget a large view is decoded from the picture itself.
    const photo::Decoded big = photo::decodePicture(with, photo::fitInto({800, 600}));
    EXPECT_EQ(big.image.size(), QSize(800, 600));
    expectQuarters(big.image, 12);
}
