// A camera RAW file, a small DNG written at test time by tests/support/make_dng.py:
// its blue preview for thumbnails, its red sensor data developed by libraw in
// the viewer, and its facts.
#include "photo/codecs/imaging.h"
#include "photo/codecs/picture_facts.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "support/encoded_pictures.h"
#include "support/photo_request.h"
#include "support/viewer_test.h"
#include "widgets/panel.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// No colour passes both predicates: this one needs red over 150, while bluish needs red under 40.
// An answer therefore tells which of the two sources in the file a pixel came from.
bool reddish(QColor c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
bool bluish(QColor c) {
    return c.blue() > 200 && c.red() < 40 && c.green() < 40;
}
std::string text(QColor c) {
    return c.name().toStdString();
}

class RawPicture : public ViewerTest {
protected:
    // When the script fails, ASSERT_TRUE ends SetUp and gtest does not run the test body, so no
    // test works on a missing file.
    void SetUp() override {
        ViewerTest::SetUp();
        dng = dir.filePath("sensor.dng");
        ASSERT_TRUE(
            encoded::run("/usr/bin/python3",
                         {KAVELO_SOURCE_DIR "/tests/support/make_dng.py", dng, "512", "384"}));
    }
    QString dng;
};
} // namespace

TEST_F(RawPicture, SmallComesFromThePreviewWholeIsDeveloped) {
    EXPECT_EQ(photo::readPictureHeader(dng).size, QSize(512, 384));
    // A box of 200 x 200 is small enough for the preview to serve. The returned size is still that
    // of the whole picture, 512 x 384, not that of the small image.
    const photo::Decoded small = photo::decodePicture(dng, photo::fitInto({200, 200}));
    ASSERT_FALSE(small.image.isNull());
    EXPECT_EQ(small.size, QSize(512, 384));
    EXPECT_TRUE(bluish(small.image.pixelColor(50, 50))) << text(small.image.pixelColor(50, 50));
    const photo::Decoded whole = photo::decodePicture(dng);
    ASSERT_EQ(whole.image.size(), QSize(512, 384));
    const QColor mid = whole.image.pixelColor(256, 192);
    EXPECT_TRUE(reddish(mid)) << text(mid);
    const photo::PictureFacts f = photo::pictureFacts(dng);
    EXPECT_EQ(f.format, "Camera RAW (DNG)");
    EXPECT_EQ(f.exif.camera, "Kavelo Test Sensor");
}

TEST_F(RawPicture, TheViewerShowsItDevelopedAndThePreviewThumbnailsIt) {
    v = new TForm7g(nullptr, Asked());
    v->show();
    // The path is queued before the click, since Panel6Click takes no argument; the size checked
    // next is that of this file.
    platform::script().files.push_back({dng});
    v->Panel6Click();
    EXPECT_EQ(QSize(Photo().PhotoWidth, Photo().PhotoHeight), QSize(512, 384));
    const QImage shown = v->Image1->picture();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(reddish(shown.pixelColor(shown.width() / 2, shown.height() / 2)))
        << text(shown.pixelColor(shown.width() / 2, shown.height() / 2));
    EXPECT_TRUE(platform::script().errors.isEmpty())
        << platform::script().errors.join(u'|').toStdString();

    // The preview gets an empty cache folder here, so the blue it shows cannot come from a
    // thumbnail made by an earlier run.
    QTemporaryDir home;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    {
        // The block destroys the preview before the old cache folder is put back.
        TForm14 preview(v);
        preview.show();
        preview.Load();
        // The thumbnail in the first cell: the camera's blue preview.
        const QImage& surface = preview.Image1->surface;
        // Every fourth pixel from 20 to 236 is tried in both directions until one is blue, so the
        // test need not know where in the cell the thumbnail lies.
        bool blue = false;
        for (int y = 20; y < 240 && !blue; y += 4)
            for (int x = 20; x < 240 && !blue; x += 4)
                blue = bluish(surface.pixelColor(x, y));
        EXPECT_TRUE(blue);
    }
    qputenv("XDG_CACHE_HOME", oldCache);
}

TEST_F(RawPicture, TheViewerPaintsThePreviewFirstThenTheDevelopedPicture) {
    // Larger than the screen: the viewer's decode takes the preview (half the
    // size, as large as the screen needs), then develops the sensor data.
    const QString big = dir.filePath("big/large.dng");
    QDir().mkpath(dir.filePath("big"));
    ASSERT_TRUE(encoded::run(
        "/usr/bin/python3", {KAVELO_SOURCE_DIR "/tests/support/make_dng.py", big, "2560", "1920"}));
    v = new TForm7g(nullptr, Asked());
    v->show();
    platform::script().files.push_back({big});
    v->Panel6Click();
    EXPECT_EQ(QSize(Photo().PhotoWidth, Photo().PhotoHeight), QSize(2560, 1920));
    // With no picture shown this gives an invalid colour, whose channels are all 0, so it passes
    // neither predicate.
    auto middle = [&] {
        const QImage shown = v->Image1->picture();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    // The preview must be checked before the wait below: QTRY_VERIFY_WITH_TIMEOUT runs the event
    // loop, and by its end the developed picture has taken the preview's place.
    EXPECT_TRUE(bluish(middle())) << text(middle());
    EXPECT_TRUE(v->developing());
    QTRY_VERIFY_WITH_TIMEOUT(!v->developing(), 30000);
    EXPECT_TRUE(reddish(middle())) << text(middle());
    EXPECT_TRUE(platform::script().errors.isEmpty());
}
