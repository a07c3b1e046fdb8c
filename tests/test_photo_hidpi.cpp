// The viewer and the preview on a screen of two device pixels per point: photos
// are decoded and drawn at device pixels, not at the logical size doubled.
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "support/photo_request.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Set before the test main makes the application.
const bool scaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

// Stripes one pixel wide: doubled pixels would show pairs of equal columns.
QString stripes(const QString& path, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            img.setPixelColor(x, y, x % 2 ? Qt::black : Qt::white);
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
}

class PhotoHiDpi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scaled);
        Asked() = {};
        Asked().ScreenWidth = 1200;
        Asked().ScreenHeight = 800;
        platform::startScript();
        v = new TForm7g(nullptr, Asked());
        v->show();
        ASSERT_EQ(v->devicePixelRatioF(), 2.0);
    }
    void TearDown() override {
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::stopScript();
    }
    QTemporaryDir dir;
    TForm7g* v = nullptr;
};
} // namespace

TEST_F(PhotoHiDpi, ViewerDrawsAtDevicePixels) {
    const QString p = stripes(dir.filePath("a.png"), 1400, 900);
    stripes(dir.filePath("b.png"), 20, 20);
    platform::script().files.push_back({p});
    v->Panel6Click();
    const QImage& shown = v->Image1->picture();
    const QRect r = v->Image1->geometry();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.size(), r.size() * 2) << "one picture pixel per device pixel";
    EXPECT_EQ(Photo().PhotoWidth, 1400);
}

TEST_F(PhotoHiDpi, PreviewThumbnailsAtDevicePixels) {
    for (const char* name : {"a.png", "b.png"})
        stripes(dir.filePath(name), 412, 412); // the thumbnail in device pixels
    platform::script().files.push_back({dir.filePath("a.png")});
    v->Panel6Click();
    auto* p = new TForm14(v);
    p->show();
    p->Load();
    const QImage& sf = p->Image1->surface;
    EXPECT_EQ(sf.devicePixelRatio(), 2.0);
    EXPECT_EQ(sf.width(), p->ScrollBox1->viewport()->width() * 2);
    // Inside the first thumbnail (logical 22..228), neighbouring device pixels
    // alternate: drawn at 412 device pixels, not at 206 doubled.
    int changes = 0;
    for (int x = 2 * 60; x < 2 * 60 + 40; ++x)
        changes += sf.pixelColor(x, 2 * 100) != sf.pixelColor(x + 1, 2 * 100);
    EXPECT_GT(changes, 30);
    delete p;
}
