// HEIC, AVIF and JPEG XL made by Debian's encoders, where a person meets them:
// the viewer's steps and animation, its refusal of a picture too large, the
// preview's thumbnails (found by GLib) and a compress run.
#include "photo/codecs/imaging.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/tools/picture_jobs.h"
#include "photo/viewer/animation.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "support/encoded_pictures.h"
#include "support/fixtures.h"
#include "support/loaded_preview.h"
#include "support/photo_request.h"
#include "support/viewer_test.h"
#include "widgets/panel.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Compares channel by channel and leaves alpha out; the tolerance is inclusive. With the default
// 24, (231, 24, 0) still passes as red and (230, 0, 0) does not.
bool near(QColor c, QColor want, int tolerance = 24) {
    return std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

std::string text(QColor c) {
    return c.name().toStdString();
}

class FormatsShown : public ViewerTest {
protected:
    // The base class goes first because the paths below need its d. The three sizes differ, so a
    // test can tell from the size alone which picture is shown. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override {
        ViewerTest::SetUp();
        ASSERT_FALSE(encoded::quarters(d + "/a.heic", 120, 80).isEmpty());
        ASSERT_FALSE(encoded::quarters(d + "/b.avif", 80, 120).isEmpty());
        ASSERT_FALSE(encoded::quarters(d + "/c.jxl", 100, 100).isEmpty());
        // The encoder helper leaves its PNG sources beside the results. They are pictures too and
        // would join the folder's list, which the stepping test expects to hold exactly three
        // files.
        for (const char* src : {"/a.heic.src.png", "/b.avif.src.png", "/c.jxl.src.png"})
            QFile::remove(d + src);
    }
    // The colour the viewer shows at a fraction of the picture's place.
    QColor shownAt(double fx, double fy) const {
        // Fractions run over width - 1 and height - 1, so 1.0 is the last pixel and not one past
        // it. In the 120 x 80 picture (0.2, 0.2) is pixel (23, 15), well inside the red quarter.
        const QImage pic = v->Image1->picture();
        return pic.pixelColor(int(fx * (pic.width() - 1)), int(fy * (pic.height() - 1)));
    }
};

} // namespace

TEST_F(FormatsShown, TheViewerStepsThroughEachFormat) {
    openPicture(d + "/a.heic");
    // A reference to the viewer's shared state, so the checks in the loop see each step without
    // fetching it again.
    const PhotoViewerState& s = Photo();
    ASSERT_EQ(s.PhotoFiles, (QStringList{d + "/a.heic", d + "/b.avif", d + "/c.jxl"}));
    const QSize sizes[] = {{120, 80}, {80, 120}, {100, 100}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(s.PhotoFiles[i].toStdString());
        EXPECT_EQ(s.PhotoIndex, i);
        EXPECT_EQ(QSize(s.PhotoWidth, s.PhotoHeight), sizes[i]);
        ASSERT_FALSE(v->Image1->picture().isNull());
        EXPECT_TRUE(near(shownAt(0.2, 0.2), Qt::red)) << text(shownAt(0.2, 0.2));
        EXPECT_TRUE(near(shownAt(0.8, 0.2), QColor(0, 255, 0))) << text(shownAt(0.8, 0.2));
        EXPECT_TRUE(near(shownAt(0.8, 0.8), Qt::blue)) << text(shownAt(0.8, 0.8));
        // Pressed after the last picture as well, so the third press goes round the end and the
        // index is back at 0 below.
        QTest::keyClick(v, Qt::Key_Right);
    }
    EXPECT_EQ(s.PhotoIndex, 0);
    EXPECT_TRUE(platform::script().errors.isEmpty())
        << platform::script().errors.join(u'|').toStdString();
}

TEST_F(FormatsShown, AnAvifDeclaringTooLargeASizeIsRefusedWithoutDecoding) {
    QByteArray bytes = fixtures::readFile(d + "/b.avif");
    const qsizetype at = bytes.indexOf("ispe");
    ASSERT_GT(at, 0);
    // Counted from the box's type: 4 bytes of type, 4 of version and flags, then width at +8 and
    // height at +12, both big-endian. 60000 is 0xEA60, so the bytes written are 00 00 EA 60. The
    // coded picture itself stays 80 x 120.
    for (int i = 0; i < 4; ++i) {
        bytes[at + 8 + i] = char(60000u >> (24 - 8 * i));
        bytes[at + 12 + i] = char(60000u >> (24 - 8 * i));
    }
    // Written before the viewer opens, so that the folder's list holds it; by name it comes right
    // after c.jxl, one key press away.
    const QString huge = fixtures::writeFile(d + "/d.avif", bytes);
    openPicture(d + "/c.jxl");
    QElapsedTimer t;
    t.start();
    QTest::keyClick(v, Qt::Key_Right);
    // 60000 x 60000 is 3.6 thousand million pixels, over 14 GB at four bytes each. The time limit
    // stands for the refusal coming from the declared size, before any such decode.
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(platform::script().errors, QStringList{"The picture cannot be shown:\n" + huge});
    // The picture shown before must go too, or c.jxl would stay on screen under the name of the
    // refused file.
    EXPECT_TRUE(v->Image1->picture().isNull());
}

TEST_F(FormatsShown, AnAnimatedAvifPlays) {
    // Three frames of 200 ms (red, green, blue) from a y4m stream of ffmpeg.
    const QString y4m = d + "/anim.y4m", avif = d + "/anim/a.avif";
    QDir().mkpath(d + "/anim");
    QStringList args = QStringLiteral("-nostdin -hide_banner -loglevel error -y").split(u' ');
    // 0.2 s at 5 frames a second is one frame for each colour. ffmpeg's "lime" is the full (0,
    // 255, 0); its "green" is darker and would miss the check below.
    for (const char* colour : {"red", "lime", "blue"})
        args << QStringLiteral("-f lavfi -i color=%1:s=64x48:d=0.2:r=5").arg(colour).split(u' ');
    args << QStringLiteral("-filter_complex [0][1][2]concat=n=3:v=1,format=yuv444p -strict -1")
                .split(u' ')
         << y4m;
    ASSERT_TRUE(encoded::run("ffmpeg", args));
    ASSERT_TRUE(
        encoded::run("avifenc", {"-s", "10", "--min", "0", "--max", "0", "--fps", "5", y4m, avif}));
    openPicture(avif);
    ASSERT_NE(v->animation(), nullptr);
    EXPECT_EQ(v->animation()->frameCount(), 3);
    QList<QColor> colours;
    // Connected once the picture is open and its first frame, the red one, is already in place.
    // The first frame caught is therefore the second, green; then comes blue, and red again shows
    // that the animation starts over.
    QObject::connect(v->animation(), &photo::Animation::frame, v, [&](const QImage& f) {
        colours << f.pixelColor(f.width() / 2, f.height() / 2);
    });
    QTRY_VERIFY_WITH_TIMEOUT(colours.size() >= 3, 10000);
    EXPECT_TRUE(near(colours[0], QColor(0, 255, 0), 8)) << text(colours[0]);
    EXPECT_TRUE(near(colours[1], Qt::blue, 8)) << text(colours[1]);
    EXPECT_TRUE(near(colours[2], Qt::red, 8)) << text(colours[2]);
}

TEST_F(FormatsShown, ThePreviewThumbnailsThemWhereGlibFindsThem) {
    QTemporaryDir home;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME"), oldHome = qgetenv("HOME");
    // Set before the preview is made, so that its thumbnails land in the temporary folder. The gio
    // processes below inherit the same values through systemEnvironment() and look in the same
    // cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    qputenv("HOME", QFile::encodeName(home.path()));
    const QStringList files{d + "/a.heic", d + "/b.avif", d + "/c.jxl"};
    {
        const std::unique_ptr<TForm14> preview = loadedPreview(files);
        for (int i = 0; i < 3; ++i) {
            // The red quarter at the top left of each cell's picture.
            const QImage& surface = preview->Image1->surface;
            bool red = false;
            // Cells lie 220 pixels apart, so the second is searched from x = 240 up to 460.
            // Scanning in steps of 4 for any red spares the test from knowing where in its cell a
            // picture of each shape sits.
            for (int y = 20; y < 240 && !red; y += 4)
                for (int x = 20 + i * 220; x < 240 + i * 220 && !red; x += 4)
                    red = near(surface.pixelColor(x, y), Qt::red);
            EXPECT_TRUE(red) << i;
        }
    }
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Keeps GLib to its own local file code, so the answer does not depend on a running gvfs
        // service.
        env.insert("GIO_USE_VFS", "local");
        gio.setProcessEnvironment(env);
        gio.start("gio", {"info", "-a", "thumbnail::path,thumbnail::is-valid", file});
        ASSERT_TRUE(gio.waitForFinished(30000));
        const QString out = QString::fromUtf8(gio.readAllStandardOutput());
        // The thumbnail's file name is the MD5 of the percent-encoded file URI, so the encoded
        // form must be hashed and not the plain path.
        const QByteArray uri = QUrl::fromLocalFile(file).toEncoded();
        const QString thumb = home.filePath("cache/thumbnails/large/") +
                              QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() +
                              ".png";
        EXPECT_TRUE(out.contains("thumbnail::path: " + thumb + "\n")) << out.toStdString();
        // A thumbnail counts as valid for GLib when the URI and modification time stored in it
        // match the file, so this checks the PNG's notes as well as its place.
        EXPECT_TRUE(out.contains("thumbnail::is-valid: TRUE")) << out.toStdString();
    }
    qputenv("XDG_CACHE_HOME", oldCache);
    qputenv("HOME", oldHome);
}

TEST_F(FormatsShown, CompressReadsThem) {
    for (const char* name : {"/a.heic", "/b.avif", "/c.jxl"}) {
        SCOPED_TRACE(name);
        QByteArray out;
        QString error;
        ASSERT_EQ(photo::compressPicture(d + name, 80, &out, &error), photo::JobOutcome::Written)
            << error.toStdString();
        QImage jpeg;
        ASSERT_TRUE(jpeg.loadFromData(out, "JPEG"));
        // Compressing must keep the full dimensions. The colour is then read a fifth of the way
        // in, (24, 16) for a.heic, away from the quarter's edges where JPEG blends neighbouring
        // colours.
        EXPECT_EQ(jpeg.size(), photo::readPictureHeader(d + name).size);
        EXPECT_TRUE(near(jpeg.pixelColor(jpeg.width() / 5, jpeg.height() / 5), Qt::red))
            << text(jpeg.pixelColor(jpeg.width() / 5, jpeg.height() / 5));
    }
}

TEST_F(FormatsShown, TurningIsRefusedWithAWordAndTheFileKept) {
    const QByteArray before = fixtures::readFile(d + "/b.avif");
    openPicture(d + "/b.avif");
    v->pG1Click();
    v->F1Click();
    // Two calls, two refusals: the list holds the same message twice, so a call that stayed silent
    // or reported twice would fail.
    EXPECT_EQ(platform::script().errors, QStringList(2, photo::NotTurnedText.arg(d + "/b.avif")));
    EXPECT_EQ(fixtures::readFile(d + "/b.avif"), before);
    // The picture is 80 x 120, so a quarter turn in memory alone would show here as a width of
    // 120.
    EXPECT_EQ(Photo().PhotoWidth, 80) << "still upright as it was";
}
