// The compress, transform and scale tools: their name rules and arithmetic,
// the encoders under them (GIF, the JPEG turns) and the windows on real
// pictures in a temporary folder, with scripted dialog answers.
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/gif_writer.h"
#include "photo/codecs/imaging.h"
#include "photo/codecs/jpeg_fast.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/tools/compress_window.h"
#include "photo/tools/picture_jobs.h"
#include "photo/tools/scale_window.h"
#include "photo/tools/tool_rules.h"
#include "photo/tools/transform_window.h"
#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "support/fixtures.h"
#include "support/mount_namespace.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "photo/cache/folder_scan.h"

namespace {

// A picture with a gradient, so encoders have something to work on, and a
// colour block in its top-left quarter that tells pictures apart.
QImage gradient(int w, int h, QColor mark = Qt::red) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgb(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1), 90));
    QPainter p(&img);
    p.fillRect(0, 0, w / 4, h / 4, mark);
    return img;
}

QString save(const QImage& img, const QString& path, const char* format, int quality = -1) {
    EXPECT_TRUE(img.save(path, format, quality)) << path.toStdString();
    return path;
}

double meanError(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// An APP1 segment holding only an EXIF orientation (little-endian TIFF).
QByteArray exifSegment(int orientation) {
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);                     // one entry
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8);   // orientation, SHORT, 1
    tiff += char(orientation) + QByteArray("\0\0\0", 3); // value
    tiff += QByteArray("\0\0\0\0", 4);                   // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int len = int(payload.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(len >> 8) + char(len & 0xFF) + payload;
}

QByteArray jpegWith(const QImage& img, const QByteArray& markers, int quality = 90) {
    QByteArray bytes;
    EXPECT_TRUE(photo::jpeg::encode(img, quality, &bytes, 0 /* 4:4:4 */));
    return photo::jpeg::withMarkers(bytes, markers);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(PhotoToolRules, OutputNames) {
    struct Case {
        const char *entered, *source, *ext, *output;
    } cases[] = {
        {"/d/b", "/s/a.png", "jpg", "/d/b.jpg"},
        {"/d/b.jpg", "/s/a.png", "jpg", "/d/b.jpg.jpg"}, // source extension first, then replaced
        {"/d/b.png", "/s/a.png", "jpg", "/d/b.jpg"},
        {"/d/b.PNG", "/s/a.png", "tif", "/d/b.PNG.tif"}, // letter case counts
        {"/d.x/b", "/s/a.gif", "png", "/d.x/b.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(photo::singleOutputName(c.entered, c.source, c.ext), c.output) << c.entered;
    EXPECT_EQ(photo::compressFolderName("/d/photos.x"), "/d/photos");
    EXPECT_EQ(photo::compressFolderName("/d.x/photos"), "/d.x/photos");
    EXPECT_EQ(photo::chosenType(4).shortExt, "tif");
    EXPECT_EQ(photo::chosenType(3).mime, "image/gif");
    // One expansion: x.jpeg and x.jpe both become x.jpg.
    EXPECT_EQ(photo::replaceExtension("/o/x.jpeg", ".jpg"), "/o/x.jpg");
    EXPECT_EQ(photo::replaceExtension("/o/x.jpe", ".jpg"), "/o/x.jpg");
    // ".jpa" converts (it decodes by content) but has no type and no family.
    EXPECT_TRUE(photo::ownType(".jpa").isNone());
    for (int code = 1; code <= 8; ++code) {
        EXPECT_FALSE(photo::inFamily(code, ".jpa")) << code;
    }
    EXPECT_TRUE(photo::inFamily(2, ".jfif"));
    EXPECT_EQ(photo::familyShortExt(4), "tif");
    EXPECT_EQ(photo::ownType(".ico").shortExt, "ico");
    EXPECT_TRUE(photo::ownType(".ico").mime.isEmpty());
}

TEST(PhotoToolRules, ScaleArithmetic) {
    EXPECT_EQ(photo::heightForWidth(333, 1000.0 / 500), 166) << "166.5 goes to the even neighbour";
    EXPECT_EQ(photo::widthForHeight(166, 2.0), 332);
    using photo::ScaleCheck;
    EXPECT_EQ(photo::checkScale({10, 10}, photo::TypedScaleMax), ScaleCheck::Ok);
    EXPECT_EQ(photo::checkScale({9, 500}, photo::TypedScaleMax), ScaleCheck::Small);
    EXPECT_EQ(photo::checkScale({99999, 10}, photo::TypedScaleMax), ScaleCheck::Ok);
    EXPECT_EQ(photo::checkScale({100000, 10}, photo::TypedScaleMax), ScaleCheck::Big);
    EXPECT_EQ(photo::checkScale({100000, 10}, photo::ComputedScaleMax), ScaleCheck::Ok);
    EXPECT_EQ(photo::checkScale({100001, 10}, photo::ComputedScaleMax), ScaleCheck::Big);
    EXPECT_EQ(photo::parseDivisor("", ""), std::nullopt);
    EXPECT_EQ(photo::parseDivisor("0", "5"), 0.5);
    EXPECT_EQ(photo::parseDivisor("", "5"), 0.5);
    EXPECT_EQ(photo::parseDivisor("2", "5"), 2.5);
    EXPECT_EQ(photo::parseDivisor("3", ""), 3.0);
    EXPECT_EQ(photo::dividedSize({40, 30}, 0.5), QSize(80, 60)) << "0,5 doubles";
    EXPECT_EQ(photo::dividedSize({1000, 500}, 4), QSize(250, 125));
    EXPECT_EQ(photo::dividedSize({5, 5}, 2), QSize(2, 2)) << "2.5 goes to 2";
}

TEST(PhotoEncoders, GifRoundTrip) {
    const QImage src = gradient(64, 48);
    QByteArray bytes;
    ASSERT_TRUE(photo::encodeToBytes(src, "image/gif", -1, &bytes));
    QImage back = QImage::fromData(bytes, "GIF");
    ASSERT_EQ(back.size(), src.size());
    QSet<QRgb> colours;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            colours.insert(back.pixel(x, y));
    EXPECT_LE(colours.size(), 256);
    EXPECT_GT(colours.size(), 64) << "a gradient needs many of them";
    EXPECT_LT(meanError(src, back), 6.0);

    // Transparency survives as the one transparent colour.
    QImage clear(20, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QPainter(&clear).fillRect(0, 0, 10, 20, Qt::blue);
    ASSERT_TRUE(photo::encodeToBytes(clear, "image/gif", -1, &bytes));
    back = QImage::fromData(bytes, "GIF").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(15, 5)), 0);
    EXPECT_EQ(back.pixelColor(2, 5), QColor(Qt::blue));
}

TEST(PhotoEncoders, AnimatedGifTurnsEveryFrame) {
    QTemporaryDir dir;
    QList<photo::GifFrame> frames;
    for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        frames.append({gradient(40, 20, c), 120});
    QByteArray bytes;
    ASSERT_TRUE(photo::writeGif(frames, 0, &bytes));
    const QString path = fixtures::writeFile(dir.filePath("anim.gif"), bytes);
    ASSERT_TRUE(photo::turnPictureFile(path, false));
    QImageReader r(path);
    EXPECT_EQ(r.imageCount(), 3);
    EXPECT_EQ(r.loopCount(), -1) << "still loops forever";
    for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        const QImage f = r.read();
        ASSERT_EQ(f.size(), QSize(20, 40));
        EXPECT_EQ(r.nextImageDelay(), 120);
        // Clockwise: the mark of the top-left corner is now top-right.
        EXPECT_EQ(f.pixelColor(18, 2), c);
    }

    // Scaled as GIF, every frame comes along.
    QByteArray scaled;
    QString error;
    ASSERT_EQ(photo::scalePicture(
                  path, [](QSize s) { return s * 2; }, "image/gif", &scaled, &error),
              photo::JobOutcome::Written);
    const QString big = fixtures::writeFile(dir.filePath("big.gif"), scaled);
    QImageReader b(big);
    EXPECT_EQ(b.imageCount(), 3);
    EXPECT_EQ(b.read().size(), QSize(40, 80));
}

TEST(PhotoEncoders, JpegTurnsWithoutLoss) {
    QTemporaryDir dir;
    const QImage src = gradient(64, 32);
    const QByteArray comment("\xFF\xFE\x00\x07hello", 9);
    const QString path =
        fixtures::writeFile(dir.filePath("p.jpg"), jpegWith(src, exifSegment(1) + comment));
    const QImage before = photo::decodePicture(path).image;
    ASSERT_TRUE(photo::turnPictureFile(path, false));
    const QByteArray turned = fixtures::readFile(path);
    EXPECT_TRUE(turned.contains("Exif")) << "EXIF kept";
    EXPECT_TRUE(turned.contains("hello")) << "comment kept";
    EXPECT_EQ(photo::jpeg::exifOrientation(turned), 1);
    const QImage after = photo::decodePicture(path).image;
    ASSERT_EQ(after.size(), QSize(32, 64));
    // The same pixels turned, not a second generation of the picture.
    EXPECT_LT(meanError(after, before.transformed(QTransform().rotate(90))), 0.5);
}

TEST(PhotoEncoders, JpegTurnsByTheWayItIsShown) {
    QTemporaryDir dir;
    // Stored 64 x 32, shown turned clockwise (orientation 6): 32 x 64 on screen.
    const QString path =
        fixtures::writeFile(dir.filePath("o.jpg"), jpegWith(gradient(64, 32), exifSegment(6)));
    ASSERT_EQ(photo::pictureSize(path), QSize(32, 64));
    const QImage shown = photo::decodePicture(path).image;
    ASSERT_TRUE(photo::turnPictureFile(path, true));
    EXPECT_EQ(photo::jpeg::exifOrientation(fixtures::readFile(path)), 1);
    const QImage after = photo::decodePicture(path).image;
    ASSERT_EQ(after.size(), QSize(64, 32));
    EXPECT_LT(meanError(after, shown.transformed(QTransform().rotate(-90))), 0.5);
}

TEST(PhotoEncoders, JpegMarkersBigEndian) {
    // A big-endian EXIF block with orientation 6 and a comment.
    QByteArray j = fixtures::readFile(QStringLiteral(KAVELO_SOURCE_DIR) +
                                      "/fuzz/seeds/jpeg_markers/exif_be_orientation6.jpg");
    EXPECT_EQ(photo::jpeg::exifOrientation(j), 6);
    EXPECT_EQ(photo::jpeg::uprightSize(j), QSize(8, 16));
    const QByteArray kept = photo::jpeg::keptMarkers(j);
    EXPECT_TRUE(kept.startsWith("\xFF\xE1"));
    EXPECT_TRUE(kept.endsWith("hi!"));
    ASSERT_TRUE(photo::jpeg::setExifOrientation(&j, 3));
    EXPECT_EQ(photo::jpeg::exifOrientation(j), 3);
    EXPECT_EQ(photo::jpeg::exifOrientation("\xFF\xD8\xFF\xE1\x00"), 1) << "cut short";
}

TEST(PhotoEncoders, JpegWithPartialBlocksIsReencodedWhole) {
    QTemporaryDir dir;
    const QString path =
        fixtures::writeFile(dir.filePath("odd.jpeg"), jpegWith(gradient(65, 33), exifSegment(1)));
    const QImage before = photo::decodePicture(path).image;
    ASSERT_TRUE(photo::turnPictureFile(path, false));
    const QByteArray turned = fixtures::readFile(path);
    EXPECT_TRUE(turned.contains("Exif"));
    EXPECT_EQ(photo::jpeg::exifOrientation(turned), 1);
    const QImage after = photo::decodePicture(path).image;
    ASSERT_EQ(after.size(), QSize(33, 65)) << "no edge pixel dropped";
    EXPECT_LT(meanError(after, before.transformed(QTransform().rotate(90))), 3.0);
}

TEST(PhotoEncoders, CompressKeepsOrientationAndQuality) {
    QTemporaryDir dir;
    const QString path = fixtures::writeFile(dir.filePath("o.jpg"),
                                             jpegWith(gradient(320, 240), exifSegment(6), 95));
    QByteArray q0, q100;
    QString error;
    ASSERT_EQ(photo::compressPicture(path, 0, &q0, &error), photo::JobOutcome::Written);
    ASSERT_EQ(photo::compressPicture(path, 100, &q100, &error), photo::JobOutcome::Written);
    EXPECT_EQ(photo::jpeg::exifOrientation(q0), 6) << "would turn sideways otherwise";
    EXPECT_LT(q0.size() * 3, q100.size()) << "0 and 100 reach the encoder as given";
    EXPECT_EQ(QImage::fromData(q100).size(), QSize(320, 240));
}

// Compressed copies were coded with the standard Huffman tables, often larger
// than their originals; the tables are made for each picture now, the
// coefficients and so every pixel the same.
TEST(PhotoEncoders, CompressCodesShorterWithTheSamePixels) {
    QTemporaryDir dir;
    const QByteArray comment("\xFF\xFE\x00\x07hello", 9);
    for (const int quality : {30, 70, 95}) {
        SCOPED_TRACE(quality);
        const QByteArray src = jpegWith(gradient(640, 480), exifSegment(6) + comment, 98);
        const QString path = fixtures::writeFile(dir.filePath("p.jpg"), src);
        QByteArray standard, out;
        ASSERT_TRUE(photo::jpeg::recompress(src, quality, &standard));
        QString error;
        ASSERT_EQ(photo::compressPicture(path, quality, &out, &error), photo::JobOutcome::Written);
        EXPECT_LT(out.size(), standard.size() * 97 / 100);
        // The tables libjpeg itself makes for these coefficients code them as short.
        const QString plain = fixtures::writeFile(dir.filePath("standard.jpg"), standard);
        QProcess jpegtran;
        jpegtran.start("jpegtran", {"-optimize", "-copy", "all", plain});
        ASSERT_TRUE(jpegtran.waitForFinished(30000));
        EXPECT_EQ(out.size(), jpegtran.readAllStandardOutput().size());
        EXPECT_EQ(photo::jpeg::decode(out), photo::jpeg::decode(standard)) << "the same pixels";
        EXPECT_EQ(photo::jpeg::keptMarkers(out), photo::jpeg::keptMarkers(standard));
        EXPECT_EQ(photo::jpeg::exifOrientation(out), 6);
        // The whole road makes the same bytes as the streamed one.
        QByteArray whole;
        ASSERT_EQ(photo::compressPictureWhole(path, quality, &whole, &error),
                  photo::JobOutcome::Written);
        EXPECT_EQ(whole, out);
    }
}

namespace {
// A camera's EXIF (little-endian): IFD0 with the make, the orientation and
// the Exif IFD's place; the Exif IFD with the date taken and the pixel size.
QByteArray cameraExif(int orientation, QSize stored) {
    QByteArray t("II*\0\x08\0\0\0", 8);
    auto le16 = [&](int v) {
        t += char(v & 0xFF);
        t += char((v >> 8) & 0xFF);
    };
    auto le32 = [&](quint32 v) {
        le16(int(v & 0xFFFF));
        le16(int(v >> 16));
    };
    auto entry = [&](int tag, int type, quint32 count, quint32 value) {
        le16(tag), le16(type), le32(count), le32(value);
    };
    // IFD0 at 8: 3 entries (2 + 36 + 4 bytes), then the Exif IFD at 50,
    // 3 entries (2 + 36 + 4), then the strings at 92.
    le16(3);
    entry(0x010F, 2, 7, 92);                   // Make, "Camera"
    entry(0x0112, 3, 1, quint32(orientation)); // Orientation
    entry(0x8769, 4, 1, 50);                   // the Exif IFD
    le32(0);
    le16(3);
    entry(0x9003, 2, 20, 99); // DateTimeOriginal
    entry(0xA002, 3, 1, quint32(stored.width()));
    entry(0xA003, 4, 1, quint32(stored.height()));
    le32(0);
    t += QByteArray("Camera\0", 7) + QByteArray("2024:05:06 07:08:09\0", 20);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + t;
    const int len = int(payload.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(len >> 8) + char(len & 0xFF) + payload;
}
// The value of a SHORT or LONG entry of count 1 (little-endian EXIF); -1 when absent.
qint64 exifNumber(const QByteArray& jpeg, int tag) {
    const qsizetype tiff = jpeg.indexOf(QByteArray("Exif\0\0II", 8)) + 6;
    if (tiff < 6) return -1;
    auto rd16 = [&](qsizetype i) { return uchar(jpeg[i]) | (uchar(jpeg[i + 1]) << 8); };
    auto rd32 = [&](qsizetype i) { return quint32(rd16(i)) | (quint32(rd16(i + 2)) << 16); };
    for (quint32 ifd = rd32(tiff + 4), pass = 0; ifd && pass < 2; ++pass) {
        quint32 next = 0;
        for (int i = 0; i < rd16(tiff + ifd); ++i) {
            const qsizetype e = tiff + ifd + 2 + 12 * i;
            if (rd16(e) == 0x8769) next = rd32(e + 8);
            if (rd16(e) == tag) return rd16(e + 2) == 3 ? rd16(e + 8) : rd32(e + 8);
        }
        ifd = next;
    }
    return -1;
}
} // namespace

// The scale tool dropped every EXIF field; it keeps them as compress does now,
// with the orientation and the pixel size those of the output, on both roads
// (the streamed one takes upright sources only).
TEST(PhotoEncoders, ScaleKeepsExifWithTheOutputsSizeAndOrientation) {
    QTemporaryDir dir;
    const struct {
        int orientation;
        QSize upright; // of the output: half the upright source
    } cases[] = {{1, {320, 240}}, {6, {240, 320}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString path = fixtures::writeFile(
            dir.filePath("cam.jpg"),
            jpegWith(gradient(640, 480), cameraExif(c.orientation, {640, 480})));
        QByteArray out;
        QString error;
        ASSERT_EQ(photo::scalePicture(
                      path, [](QSize s) { return s / 2; }, "image/jpeg", &out, &error),
                  photo::JobOutcome::Written)
            << error.toStdString();
        EXPECT_TRUE(out.contains("Camera")) << "the camera kept";
        EXPECT_TRUE(out.contains("2024:05:06 07:08:09")) << "the date taken kept";
        EXPECT_EQ(photo::jpeg::exifOrientation(out), 1) << "the pixels are upright";
        EXPECT_EQ(photo::jpeg::uprightSize(out), c.upright);
        EXPECT_EQ(exifNumber(out, 0xA002), c.upright.width());
        EXPECT_EQ(exifNumber(out, 0xA003), c.upright.height());
        QByteArray whole;
        ASSERT_EQ(photo::scalePictureWhole(
                      path, [](QSize s) { return s / 2; }, "image/jpeg", &whole, &error),
                  photo::JobOutcome::Written);
        EXPECT_EQ(whole, out);
    }
}

namespace {
class PhotoTools : public ::testing::Test {
protected:
    void SetUp() override {
        platform::startScript();
        ResetPhotoState();
        d = dir.path() + "/pictures";
        QDir().mkpath(d);
    }
    void TearDown() override {
        platform::setCtrlHeldForTest(std::nullopt);
        platform::stopScript();
    }
    // The viewer's list: the pictures of d in name order, the current one first.
    void listFolder(int current = 0, QSize shown = {}) {
        PhotoViewerState& s = Photo();
        s.PhotoFiles = photo::scanPictureFolder(d);
        s.PhotoIndex = current;
        s.PhotoLastIndex = int(s.PhotoFiles.size()) - 1;
        s.PhotoWidth = shown.width();
        s.PhotoHeight = shown.height();
    }
    void answer(const QString& path) { platform::script().files.push_back({path}); }
    QTemporaryDir dir;
    QString d;
};
} // namespace

TEST_F(PhotoTools, CompressOnePicture) {
    save(gradient(80, 60), d + "/a.png", "PNG");
    listFolder();
    TForm9g w(nullptr);
    EXPECT_EQ(w.windowTitle(), "To compress a photo");
    EXPECT_EQ(w.TrackBar1->value(), 70);
    w.TrackBar1->setValue(42);
    EXPECT_EQ(w.Label3->text(), "42");
    answer(dir.path() + "/b");
    w.Panel1Click();
    EXPECT_TRUE(QFileInfo(dir.path() + "/b.jpg").isFile());
    EXPECT_EQ(QImage(dir.path() + "/b.jpg").size(), QSize(80, 60));
    EXPECT_FALSE(w.Label1->isHidden());
    // The same name again: the clash message, nothing written.
    answer(dir.path() + "/b");
    w.Panel1Click();
    EXPECT_EQ(platform::script().messages,
              QStringList{"The file with such name already exists.\n\rREPLACE the FOLDER or the "
                          "NAME of the FILE."});
    EXPECT_TRUE(platform::script().errors.isEmpty());
    EXPECT_EQ(filesIn(dir.path()), QStringList{"b.jpg"}) << "no temporary file left";
}

TEST_F(PhotoTools, CompressAllWritesWhatOnePictureAfterTheOtherWould) {
    // a.jpg comes before a.png: the PNG's output writes over the JPEG's.
    // c.jpeg comes before c.jpg: c.jpg finds a c.jpg in the folder and is skipped.
    save(gradient(64, 48, Qt::red), d + "/a.jpg", "JPEG");
    save(gradient(40, 30, Qt::blue), d + "/a.png", "PNG");
    save(gradient(24, 24, Qt::green), d + "/c.jpeg", "JPEG");
    save(gradient(32, 16, Qt::yellow), d + "/c.jpg", "JPEG");
    listFolder();
    TForm9g w(nullptr);
    w.CheckBox1->setChecked(true);
    answer(dir.path() + "/out.x");
    w.Panel1Click();
    const QString out = dir.path() + "/out";
    EXPECT_EQ(filesIn(out), (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_EQ(QImage(out + "/a.jpg").size(), QSize(40, 30));
    EXPECT_EQ(QImage(out + "/c.jpg").size(), QSize(24, 24));
    EXPECT_FALSE(w.Label1->isHidden());
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_TRUE(platform::script().errors.isEmpty());
    EXPECT_TRUE(QFileInfo(d + "/a.png").isFile()) << "sources stay";

    // The folder is there now.
    answer(dir.path() + "/out");
    w.Panel1Click();
    EXPECT_EQ(platform::script().messages, QStringList{"The folder with this name already exists"});
}

TEST_F(PhotoTools, CtrlBeforeTheFirstPictureLeavesNothing) {
    save(gradient(40, 30), d + "/a.png", "PNG");
    listFolder();
    TForm9g w(nullptr);
    w.CheckBox1->setChecked(true);
    platform::setCtrlHeldForTest(true);
    answer(dir.path() + "/stopped");
    w.Panel1Click();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/stopped")) << "the new folder is removed";
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(PhotoTools, UndecodablePictureIsReported) {
    save(gradient(40, 30), d + "/a.png", "PNG");
    fixtures::writeFile(d + "/b.jpg", "not a picture at all");
    listFolder();
    TForm9g w(nullptr);
    w.CheckBox1->setChecked(true);
    answer(dir.path() + "/some");
    w.Panel1Click();
    EXPECT_EQ(filesIn(dir.path() + "/some"), QStringList{"a.jpg"});
    ASSERT_EQ(platform::script().errors.size(), 1);
    EXPECT_TRUE(platform::script().errors[0].startsWith("1 of the pictures could not be written"));
    EXPECT_TRUE(platform::script().errors[0].contains("b.jpg"));

    // Only the bad one: no "IT IS READY", no folder left behind.
    platform::startScript();
    Photo().PhotoFiles = {d + "/b.jpg"};
    Photo().PhotoLastIndex = 0;
    w.Label1->hide();
    answer(dir.path() + "/none");
    w.Panel1Click();
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/none"));
    EXPECT_EQ(platform::script().errors.size(), 1);

    // A single picture that cannot be decoded is not "done" either.
    platform::startScript();
    Photo().PhotoIndex = 0;
    w.CheckBox1->setChecked(false);
    answer(dir.path() + "/single");
    w.Panel1Click();
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/single.jpg"));
    EXPECT_EQ(platform::script().errors.size(), 1);
}

TEST_F(PhotoTools, TransformConvertsOneAndAll) {
    save(gradient(48, 32), d + "/a.png", "PNG");
    save(gradient(30, 20), d + "/b.jpg", "JPEG");
    fixtures::writeFile(d + "/c.jpa", fixtures::readFile(d + "/b.jpg"));
    listFolder();
    TForm10g w(nullptr);
    EXPECT_EQ(w.windowTitle(), "To transform a photo");
    w.Panel1Click(); // no mode: nothing
    EXPECT_TRUE(platform::script().unanswered.isEmpty());
    w.chooseMode(1);
    EXPECT_FALSE(w.Panel3->isHidden());
    EXPECT_TRUE(w.Panel4->isHidden());
    w.Targets[3]->setChecked(true); // TIFF
    answer(dir.path() + "/one");
    w.Panel1Click();
    EXPECT_EQ(QImage(dir.path() + "/one.tif").size(), QSize(48, 32));

    w.Targets[2]->setChecked(true); // GIF
    w.CheckBox1->setChecked(true);
    answer(dir.path() + "/gifs");
    w.Panel1Click();
    EXPECT_EQ(filesIn(dir.path() + "/gifs"), (QStringList{"a.gif", "b.gif", "c.gif"}))
        << "a .jpa is converted too";
    const QImage g(dir.path() + "/gifs/a.gif");
    EXPECT_EQ(g.size(), QSize(48, 32));
    EXPECT_FALSE(w.Label1->isHidden());
    EXPECT_TRUE(platform::script().messages.isEmpty());

    // Nothing converted: the message, the failure and no folder left behind.
    fixtures::writeFile(d + "/bad.png", "not a picture");
    Photo().PhotoFiles = {d + "/bad.png"};
    Photo().PhotoLastIndex = 0;
    answer(dir.path() + "/none");
    w.Panel1Click();
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_EQ(platform::script().messages,
              QStringList{"This file will not be transformed to a format gif type"});
    EXPECT_EQ(platform::script().errors.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/none"));
}

TEST_F(PhotoTools, TransformCopiesAFamilyWithOneExtension) {
    fixtures::writeFile(d + "/x.jpeg", "first");
    fixtures::writeFile(d + "/x.jpe", "second");
    fixtures::writeFile(d + "/y.jpa", "not in a family");
    fixtures::writeFile(d + "/z.png", "other family");
    listFolder();
    TForm10g w(nullptr);
    w.chooseMode(2);
    EXPECT_FALSE(w.Panel4->isHidden());
    EXPECT_TRUE(w.Families[1]->isChecked()) << "JPEG chosen at start";
    w.CheckBox2->setChecked(true);
    answer(dir.path() + "/copies");
    w.Panel1Click();
    // x.jpe comes first in name order; x.jpeg then finds x.jpg there.
    EXPECT_EQ(filesIn(dir.path() + "/copies"), QStringList{"x.jpg"});
    EXPECT_EQ(fixtures::readFile(dir.path() + "/copies/x.jpg"), "second");
    EXPECT_FALSE(w.Label1->isHidden());

    // Move: the files go; with none of the family left the folder is removed.
    w.chooseMode(3);
    answer(dir.path() + "/moved");
    w.Panel1Click();
    EXPECT_EQ(filesIn(dir.path() + "/moved"), (QStringList{"x.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(d + "/x.jpe"));
    EXPECT_TRUE(QFileInfo::exists(d + "/x.jpeg")) << "skipped: its target exists";
    w.Families[6]->setChecked(true); // WMF: none here
    answer(dir.path() + "/wmf");
    w.Panel1Click();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/wmf"));
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(PhotoTools, ScaleOnePicture) {
    save(gradient(1000, 500), d + "/a.png", "PNG");
    save(gradient(40, 40), d + "/i.ico", "ICO");
    listFolder(0, QSize(1000, 500));
    TForm11g w(nullptr);
    w.show();
    EXPECT_EQ(w.Label4->text(), "1000 / 500");
    QTest::keyClicks(w.Edit3, "33x3");
    EXPECT_EQ(w.Edit3->text(), "333") << "only digits reach the field";
    EXPECT_EQ(w.Edit4->text(), "166");
    w.Formats[1]->setChecked(true); // JPEG
    answer(dir.path() + "/small");
    w.Panel1Click();
    EXPECT_EQ(QImage(dir.path() + "/small.jpg").size(), QSize(333, 166));
    EXPECT_FALSE(w.Label1->isHidden());

    w.Edit3->setText("9");
    w.Panel1Click();
    w.Edit3->setText("100000");
    w.Edit4->setText("10");
    w.Panel1Click();
    EXPECT_EQ(platform::script().messages, (QStringList{"The scale is small", "The big scale"}));

    // An icon in its own format has no encoder; as PNG it scales.
    platform::startScript();
    Photo().PhotoIndex = 1;
    w.Edit3->setText("20");
    w.Edit4->setText("20");
    for (QRadioButton* r : w.Formats) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    answer(dir.path() + "/icon");
    w.Panel1Click();
    EXPECT_EQ(platform::script().messages, QStringList{"This file is not scaled"});
    w.Formats[4]->setChecked(true);
    answer(dir.path() + "/icon");
    w.Panel1Click();
    EXPECT_EQ(QImage(dir.path() + "/icon.png").size(), QSize(20, 20));
}

TEST_F(PhotoTools, ScaleAllByADivisor) {
    save(gradient(40, 30), d + "/a.png", "PNG");
    save(gradient(64, 48), d + "/b.jpg", "JPEG");
    save(gradient(40, 40), d + "/i.ico", "ICO");
    fixtures::writeFile(d + "/j.jpa", fixtures::readFile(d + "/b.jpg"));
    listFolder(0, QSize(40, 30));
    TForm11g w(nullptr);
    w.show();
    w.CheckBox1->click();
    EXPECT_FALSE(w.Panel5->isHidden());
    EXPECT_TRUE(w.Panel6->isHidden());
    EXPECT_TRUE(w.Panel4->isHidden());
    w.Panel3Click();
    EXPECT_EQ(platform::script().messages, QStringList{"Number zero"});
    w.Edit1->setText("0");
    w.Edit2->setText("5");
    w.Panel3Click();
    EXPECT_EQ(w.Label5->text(), "80 / 60");
    answer(dir.path() + "/scaled");
    w.Panel1Click();
    EXPECT_EQ(filesIn(dir.path() + "/scaled"), (QStringList{"a.png", "b.jpg"}))
        << ".ico and .jpa are skipped";
    EXPECT_EQ(QImage(dir.path() + "/scaled/a.png").size(), QSize(80, 60));
    EXPECT_EQ(QImage(dir.path() + "/scaled/b.jpg").size(), QSize(128, 96));
    EXPECT_FALSE(w.Label1->isHidden());

    // Divided by 4, the 40 x 30 picture would be 10 x 8: "The scale is small".
    w.Edit1->setText("4");
    w.Edit2->clear();
    answer(dir.path() + "/tiny");
    w.Panel1Click();
    EXPECT_EQ(platform::script().messages.last(), "The scale is small");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/tiny"));
}

// Files of the user's in a folder the tools write into stay, whatever their
// names: only what the program can prove it made is ever removed.
TEST(PhotoJobs, TheUsersFilesInTheTargetFolderStay) {
    QTemporaryDir dir;
    const QString out = dir.filePath("pics");
    QDir().mkpath(out);
    const QStringList users{".mine.part1",      ".notes.tmp7",   ".kvtabc",
                            ".a.jpg.part1x2y3", ".b.jpg.part9z", ".photo 2.png.partq"};
    for (const QString& name : users)
        fixtures::writeFile(out + "/" + name, "keep");
    const QString source = save(gradient(40, 30), dir.filePath("a.png"), "PNG");

    photo::BatchHooks hooks;
    hooks.decide = [&](int) -> std::optional<photo::BatchJob> {
        return photo::BatchJob{out + "/a.jpg", [source](QByteArray* o, QString* e) {
                                   return photo::compressPicture(source, 70, o, e);
                               }};
    };
    EXPECT_EQ(photo::runBatch(1, hooks).written, 1);
    QString error;
    EXPECT_EQ(photo::runSingle(
                  out + "/b.jpg",
                  [source](QByteArray* o, QString* e) {
                      return photo::compressPicture(source, 70, o, e);
                  },
                  &error),
              photo::JobOutcome::Written);
    EXPECT_TRUE(photo::blockCopy(source, out + "/c.png", &error)) << error.toStdString();
    QStringList expected = users + QStringList{"a.jpg", "b.jpg", "c.png"};
    expected.sort();
    EXPECT_EQ(filesIn(out), expected);
    for (const QString& name : users)
        EXPECT_EQ(fixtures::readFile(out + "/" + name), "keep") << name.toStdString();
}

TEST(PhotoJobs, ScaledJpegShrinksInTheDecoder) {
    QTemporaryDir dir;
    const QString path = save(gradient(800, 600), dir.filePath("big.jpg"), "JPEG", 92);
    QByteArray out;
    QString error;
    ASSERT_EQ(
        photo::scalePicture(
            path, [](QSize s) { return photo::dividedSize(s, 4); }, "image/png", &out, &error),
        photo::JobOutcome::Written);
    const QImage small = QImage::fromData(out, "PNG");
    ASSERT_EQ(small.size(), QSize(200, 150));
    const QImage reference =
        QImage(path).scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanError(small, reference), 4.0);
}

// A JPEG with a profile of its own (every iPhone's is Display P3) keeps its
// colours through every tool: an output that keeps the source's markers
// keeps its pixels and profile, any other is converted to sRGB.
TEST(PhotoJobs, AJpegsProfileKeepsItsColours) {
    QTemporaryDir dir;
    QImage p3(640, 480, QImage::Format_RGB32);
    p3.fill(QColor(200, 60, 40));
    p3.setColorSpace(QColorSpace::DisplayP3);
    const QString path = dir.filePath("p3.jpg");
    ASSERT_TRUE(p3.save(path, "jpeg", 95));
    const auto shown = [](const QImage& img) {
        return photo::colour::toSrgb(img).pixel(img.width() / 2, img.height() / 2);
    };
    const QRgb want = shown(QImage(path));
    ASSERT_GT(std::abs(qRed(want) - 200) + std::abs(qGreen(want) - 60), 10)
        << "the profile made no visible change; the test would prove nothing";

    const auto half = [](QSize s) { return s / 2; };
    const struct {
        const char* what;
        std::function<photo::JobOutcome(QByteArray*, QString*)> run;
    } cases[] = {
        {"convert to PNG",
         [&](auto out, auto e) { return photo::convertPicture(path, "image/png", out, e); }},
        {"convert to JPEG",
         [&](auto out, auto e) { return photo::convertPicture(path, "image/jpeg", out, e); }},
        {"scale to PNG",
         [&](auto out, auto e) { return photo::scalePicture(path, half, "image/png", out, e); }},
        {"scale to JPEG",
         [&](auto out, auto e) { return photo::scalePicture(path, half, "image/jpeg", out, e); }},
        {"scale to JPEG whole",
         [&](auto out, auto e) {
             return photo::scalePictureWhole(path, half, "image/jpeg", out, e);
         }},
        {"compress", [&](auto out, auto e) { return photo::compressPicture(path, 80, out, e); }},
        {"compress whole",
         [&](auto out, auto e) { return photo::compressPictureWhole(path, 80, out, e); }},
    };
    for (const auto& c : cases) {
        QByteArray out;
        QString error;
        ASSERT_EQ(c.run(&out, &error), photo::JobOutcome::Written) << c.what << error.toStdString();
        const QRgb got = shown(QImage::fromData(out));
        EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                      std::abs(qBlue(got) - qBlue(want)),
                  6)
            << c.what << ": " << QColor(got).name().toStdString() << " for "
            << QColor(want).name().toStdString();
    }
}

TEST_F(PhotoTools, SingleRunErrorNamesTheFileNotWritten) {
    save(gradient(40, 30), d + "/a.png", "PNG");
    listFolder();
    TForm9g w(nullptr);
    const QString output = dir.path() + "/no such folder/b.jpg";
    answer(dir.path() + "/no such folder/b");
    w.Panel1Click();
    ASSERT_EQ(platform::script().errors.size(), 1);
    const QString error = platform::script().errors[0];
    EXPECT_TRUE(error.contains(output)) << error.toStdString();
    EXPECT_FALSE(error.contains(d + "/a.png")) << "the source was read well";
    EXPECT_TRUE(w.Label1->isHidden());
}

TEST_F(PhotoTools, AJpegCutShortIsNotDecodedByTheTools) {
    const QString whole = save(gradient(320, 240), d + "/whole.jpg", "JPEG", 90);
    const QByteArray bytes = fixtures::readFile(whole);
    ASSERT_GT(bytes.size(), 4000);
    const QString cut = fixtures::writeFile(d + "/cut.jpg", bytes.left(2000));
    QFile::remove(whole);
    // With its end marker put back, the scan data still ends early.
    const QString ended =
        fixtures::writeFile(dir.path() + "/ended.jpg", bytes.left(2000) + "\xFF\xD9");
    QByteArray out;
    QString error;
    EXPECT_EQ(photo::compressPicture(ended, 70, &out, &error), photo::JobOutcome::Failed);

    // Each job fails, saying why.
    EXPECT_EQ(photo::compressPicture(cut, 70, &out, &error), photo::JobOutcome::Failed);
    EXPECT_TRUE(error.contains("ends before")) << error.toStdString();
    for (const char* mime : {"image/png", "image/jpeg", "image/gif"}) {
        error.clear();
        EXPECT_EQ(photo::convertPicture(cut, mime, &out, &error), photo::JobOutcome::Failed)
            << mime;
        EXPECT_TRUE(error.contains("ends before")) << mime;
    }
    for (QSize to : {QSize(160, 120), QSize(320, 240), QSize(640, 480)}) {
        EXPECT_EQ(photo::scalePicture(
                      cut, [to](QSize) { return to; }, "image/png", &out, &error),
                  photo::JobOutcome::Failed)
            << to.width();
    }
    EXPECT_FALSE(photo::turnPictureFile(cut, false)) << "a turn would keep the made-up part";
    EXPECT_EQ(fixtures::readFile(cut), bytes.left(2000));
    // The viewer still shows what there is.
    EXPECT_EQ(photo::decodePicture(cut).image.size(), QSize(320, 240));

    // The window: no "IT IS READY", no output.
    listFolder();
    TForm9g w(nullptr);
    answer(dir.path() + "/c");
    w.Panel1Click();
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/c.jpg"));
    EXPECT_EQ(platform::script().errors.size(), 1);
}

TEST_F(PhotoTools, SizeFieldsTakeOnlyDigitsWhateverTheWay) {
    save(gradient(100, 50), d + "/a.png", "PNG");
    listFolder(0, QSize(100, 50));
    TForm11g w(nullptr);
    w.show();
    // A paste (the middle button pastes the X selection the same way) brings
    // no key press with it.
    for (QLineEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4}) {
        e->setFocus();
        e->insert("x9-1");
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    }
    EXPECT_EQ(w.Edit4->text(), "") << "the height follows nothing";
    w.Edit3->setFocus();
    w.Edit3->insert("40");
    EXPECT_EQ(w.Edit3->text(), "40");
    EXPECT_EQ(w.Edit4->text(), "20");
    w.Edit3->insert("1x");
    EXPECT_EQ(w.Edit3->text(), "40");
}

namespace {
// Drives the next real file dialog once it is shown: act sees it and may
// accept it; a dialog still open after act is cancelled.
void onFileDialog(std::function<void(QFileDialog&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    QObject::connect(poll, &QTimer::timeout, [poll, act, deadline] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog && !deadline->hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (!dialog) return;
        act(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
}

QLineEdit* nameField(QFileDialog& f) {
    return f.findChild<QLineEdit*>("fileNameEdit");
}
} // namespace

TEST_F(PhotoTools, AllPicturesFolderIsAskedInThePicturesFolderAndAnExistingOneRefused) {
    save(gradient(40, 30), d + "/a.png", "PNG");
    listFolder(0, QSize(40, 30));
    platform::script().realFileDialogs = true;
    TForm9g compress(nullptr);
    compress.CheckBox1->setChecked(true);
    TForm10g transform(nullptr);
    transform.chooseMode(1);
    transform.Targets[4]->setChecked(true); // PNG
    transform.CheckBox1->setChecked(true);
    TForm11g scale(nullptr);
    scale.show();
    scale.CheckBox1->click();
    scale.Edit1->setText("2");
    struct Tool {
        photo::TToolWindow* window;
        std::function<void()> run;
        QString proposed;
    } tools[] = {
        {&compress, [&] { compress.Panel1Click(); }, "The compressed photo1"},
        {&transform, [&] { transform.Panel1Click(); }, "Photo1 of a format png"},
        {&scale, [&] { scale.Panel1Click(); }, "The scaled photo1"},
    };
    for (const Tool& t : tools) {
        const std::string name = t.proposed.toStdString();
        // Twice: the second run starts where the first did, though the first
        // made a folder of the proposed name there.
        for (int run = 1; run <= 2; ++run) {
            platform::script().messages.clear();
            QString seenFolder, seenName;
            onFileDialog([&](QFileDialog& f) {
                seenFolder = f.directory().absolutePath();
                seenName = nameField(f)->text();
                // Typed: the name of the folder the first run made.
                nameField(f)->setText(t.proposed);
                static_cast<QDialog&>(f).accept(); // as the Save button does
            });
            t.run();
            EXPECT_EQ(seenFolder, d) << name << " run " << run;
            EXPECT_EQ(seenName, t.proposed) << name << " run " << run;
            if (run == 1) {
                EXPECT_EQ(filesIn(d + "/" + t.proposed).size(), 1) << name;
                EXPECT_TRUE(platform::script().messages.isEmpty()) << name;
            } else {
                EXPECT_EQ(platform::script().messages,
                          QStringList{"The folder with this name already exists"})
                    << name;
                EXPECT_EQ(filesIn(d + "/" + t.proposed).size(), 1) << name << ": nothing nested";
                EXPECT_EQ(QDir(d + "/" + t.proposed).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                          QStringList{})
                    << name;
            }
        }
    }
}

namespace {
// Outputs of these sizes into folder, the first one slow to make: by the list,
// one picture after the other (runSingle each), or by runBatch on threads.
struct SizedJobs {
    QList<int> kib;
    QString folder;
    QString target(int i) const { return folder + QStringLiteral("/p%1.png").arg(i + 1); }
    photo::PictureWork work(int i) const {
        const int bytes = kib[i] * 1024;
        const char fill = char('a' + i);
        return [bytes, fill, i](QByteArray* out, QString*) {
            if (i == 0) QThread::msleep(300); // the others are made meanwhile
            *out = QByteArray(bytes, fill);
            return photo::JobOutcome::Written;
        };
    }
    QStringList oneAfterTheOther() const {
        QStringList failed;
        for (int i = 0; i < kib.size(); ++i) {
            QString error;
            if (photo::runSingle(target(i), work(i), &error) != photo::JobOutcome::Written)
                failed << target(i);
        }
        return failed;
    }
    photo::BatchResult batch(int threads) const {
        photo::BatchHooks hooks;
        hooks.decide = [this](int i) { return photo::BatchJob{target(i), work(i)}; };
        return photo::runBatch(int(kib.size()), hooks, threads);
    }
};
} // namespace

// Run inside a namespace with two 64 KiB disks, "loop" and "batch".
TEST(PhotoJobsInNamespace, AFullDiskTakesWhatOnePictureAfterTheOtherWould) {
    const QString root = qEnvironmentVariable("KAVELO_NS_DIR");
    if (root.isEmpty()) GTEST_SKIP() << "run by PhotoJobsOnRealDisks";
    // In turn: 40 and 8 fit, 20 does not, 4 still does, 16 does not. Made at
    // once, the last four would fit and leave no room for the first.
    const QList<int> kib{40, 8, 20, 4, 16};
    const SizedJobs loop{kib, root + "/loop"}, parallel{kib, root + "/batch"};
    const QStringList loopFailed = loop.oneAfterTheOther();
    const photo::BatchResult r = parallel.batch(4);
    EXPECT_FALSE(loopFailed.isEmpty()) << "the disk is full for some";
    EXPECT_EQ(r.failed, loopFailed.size());
    const QStringList written = filesIn(loop.folder);
    EXPECT_EQ(r.written, written.size());
    EXPECT_EQ(filesIn(parallel.folder), written) << "the same pictures, no temporary left";
    for (const QString& name : written)
        EXPECT_EQ(fixtures::readFile(parallel.folder + "/" + name),
                  fixtures::readFile(loop.folder + "/" + name))
            << name.toStdString();
    for (const QString& failure : r.failures)
        EXPECT_TRUE(failure.startsWith(parallel.folder + "/p")) << failure.toStdString();
}

TEST(PhotoJobsOnRealDisks, FullDisk) {
    if (!qEnvironmentVariableIsEmpty("KAVELO_NS_DIR"))
        GTEST_SKIP() << "already inside the namespace";
    if (!fixtures::mountNamespacesAllowed())
        GTEST_SKIP() << "user namespaces are not permitted here";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("loop"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("batch"));
    fixtures::expectPassesInMountNamespace(dir.path(),
                                           "mount -t tmpfs -o size=64k tmpfs \"$1/loop\"; "
                                           "mount -t tmpfs -o size=64k tmpfs \"$1/batch\"",
                                           "PhotoJobsInNamespace.*");
}

namespace {
qint64 residentMiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() >> 10;
    return -1;
}
} // namespace

// After a folder run, the memory its pictures took stayed resident until the
// program quit (1.16 GB after the folder tools): the workers' arenas keep
// what was freed. It is given back when the run ends.
TEST(PhotoJobs, AFolderRunGivesItsMemoryBack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps memory by its own rules";
#endif
    QTemporaryDir dir;
    QStringList sources;
    for (int i = 0; i < 16; ++i)
        sources << save(gradient(2400, 1600, QColor::fromHsv(i * 20, 200, 200)),
                        dir.filePath(QString("p%1.bmp").arg(i)), "BMP");
    photo::BatchHooks hooks;
    hooks.decide = [&](int i) -> std::optional<photo::BatchJob> {
        return photo::BatchJob{dir.filePath(QString("out%1.png").arg(i)),
                               [src = sources[i]](QByteArray* o, QString* e) {
                                   return photo::scalePicture(
                                       src, [](QSize s) { return s * 3 / 4; }, "image/png", o, e);
                               }};
    };
    // A first run of one picture brings in the code the run uses.
    EXPECT_EQ(photo::runBatch(1, hooks, 4).written, 1);
    const qint64 before = residentMiB();
    EXPECT_EQ(photo::runBatch(int(sources.size()), hooks, 4).written, 16);
    const qint64 after = residentMiB();
    // The run took about 140 MiB more without the hand-back, and some 70 MiB
    // with glibc's trim alone (the tops of the workers' arenas).
    EXPECT_LT(after - before, 32) << "resident " << before << " MiB before the run, " << after
                                  << " MiB after";
}
