// The media engine on the X11 platform, in an X server of its own with no
// sound device (tests/x11_run.sh): real libmpv, real video output.
#include "engine/media_engine.h"
#include "support/engine_panel.h"
#include "support/fixtures.h"
#include "support/wait.h"
#include "widgets/panel.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtTest>
#include <gtest/gtest.h>
#include <memory>

using fixtures::media;

namespace {

constexpr int64_t Second = 10'000'000;

// A shown top-level window with the video panel filling it.
struct Window {
    Window() {
        top.setGeometry(100, 100, 720, 576);
        panel = new TPanel(&top, QStringLiteral("panelVideo"));
        panel->setGeometry(0, 0, 720, 576);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    QWidget top;
    TPanel* panel = nullptr;
};

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// How many distinct colours a screen area shows (a test picture has many,
// black or an unpainted area one).
int coloursOnScreen(const QRect& r) {
    const QImage img = QGuiApplication::primaryScreen()
                           ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                           .toImage();
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            seen.insert(img.pixel(x, y));
    return seen.size();
}

bool renderStalled(const QStringList& log) {
    for (const QString& line : log)
        if (line.contains(QLatin1String("not being called or stuck"))) return true;
    return false;
}

class EngineX11 : public ::testing::Test {
protected:
    EngineState facts;
    void TearDown() override { TdxMediaPlayer::PreferRenderApi(false); }
};

} // namespace

// First in this file: nothing before it has loaded a film in this process.
TEST_F(EngineX11, NoOpenGLUntilAFileWithVideoIsOpened) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Window w;
    TdxMediaPlayer engine(w.panel, facts, captionOn(w.panel));
    QTest::qWait(200);
    EXPECT_EQ(engine.VideoWindow(), nullptr);
    EXPECT_FALSE(mapped("libLLVM")) << "the software OpenGL stack was loaded at start";
    EXPECT_FALSE(mapped("dri.so"));
    engine.Initialize(media("video320.mp4"));
    ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString()
                                      << engine.LogMessages().join(QLatin1Char(10)).toStdString();
    EXPECT_TRUE(mapped("dri.so")); // the check above could see it
}

TEST_F(EngineX11, SoundFilesAndFilmsPlayWithoutASoundDevice) {
    Window w;
    TdxMediaPlayer engine(w.panel, facts, captionOn(w.panel));
    engine.Initialize(media("Song.MP3"));
    EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
    EXPECT_EQ(w.panel->caption(), "VIDEO IS LOADED");
    EXPECT_EQ(engine.SetVolume(-600), S_OK); // its sound goes nowhere, but it is there
    EXPECT_EQ(engine.Play(), S_OK);
    int64_t pos = 0;
    WAIT_FOR(engine.GetPlayingPosition(pos) == S_OK && pos > Second / 4, 5000);

    engine.Initialize(media("video720.mp4"));
    EXPECT_GT(engine.FrameCount(), 0);
    EXPECT_EQ(engine.SetVolume(0), S_OK);
}

TEST_F(EngineX11, MpvDrawsIntoANativeChildOfThePanel) {
    Window w;
    TdxMediaPlayer engine(w.panel, facts, captionOn(w.panel));
    EXPECT_EQ(engine.VideoOutput(), TdxMediaPlayer::Output::NativeWindow);
    engine.Initialize(media("video720.mp4"));
    ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString()
                                      << engine.LogMessages().join(QLatin1Char(10)).toStdString();
    QWidget* video = engine.VideoWindow();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->parentWidget(), w.panel);
    EXPECT_NE(video->internalWinId(), 0u);
    EXPECT_EQ(w.top.internalWinId() != 0, true);
    EXPECT_EQ(engine.SetWindowPosition(QRect(QPoint(0, 0), QPoint(720, 576))), S_OK);
    const QRect onScreen(w.top.mapToGlobal(QPoint(0, 0)), QSize(720, 576));
    // The first frame of the test picture shows, paused, before Play.
    WAIT_FOR(coloursOnScreen(onScreen) > 8, 5000);
    engine.Play();
    int64_t pos = 0;
    WAIT_FOR(engine.GetPlayingPosition(pos) == S_OK && pos > Second / 2, 5000);
    EXPECT_GT(coloursOnScreen(onScreen), 8);
    // The panel's window stays Qt's: only the video window is native.
    EXPECT_EQ(w.panel->internalWinId(), 0u);
}

TEST_F(EngineX11, RenderApiOutputNeverWaitsForTheLoad) {
    TdxMediaPlayer::PreferRenderApi(true);
    Window w;
    TdxMediaPlayer engine(w.panel, facts, captionOn(w.panel));
    ASSERT_EQ(engine.VideoOutput(), TdxMediaPlayer::Output::RenderApi);
    engine.SetLogLevel("v");
    // The OpenGL widget comes with the first file that has video.
    engine.Initialize(media("Song.MP3"));
    ASSERT_GT(engine.FrameCount(), 0);
    EXPECT_EQ(engine.VideoWindow(), nullptr);
    // The very first picture also sets OpenGL up (shaders compiled in software
    // on a busy machine can outlast mpv's wait); the loads after it are
    // the ones that must never keep mpv's output waiting.
    engine.Initialize(media("video320.mp4"));
    ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString();
    EXPECT_NE(engine.VideoWindow(), nullptr);
    QTest::qWait(300);
    const qsizetype warm = engine.LogMessages().size();
    for (const char* file : {"video720.mp4", "video320.mp4", "video720.mp4"}) {
        SCOPED_TRACE(file);
        engine.Initialize(media(file));
        ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString();
        engine.SetWindowPosition(QRect(QPoint(0, 0), QPoint(720, 576)));
        QTest::qWait(300);
    }
    const QStringList log = engine.LogMessages().mid(warm);
    EXPECT_FALSE(log.isEmpty()); // the log is really captured
    EXPECT_FALSE(renderStalled(log)) << log.join('\n').toStdString();
    // And it shows the picture.
    const QRect onScreen(w.top.mapToGlobal(QPoint(0, 0)), QSize(720, 576));
    WAIT_FOR(coloursOnScreen(onScreen) > 8, 5000);
}

// The program started with a film: mpv's output still goes into the panel's
// native child.
TEST_F(EngineX11, AFilmStartedEarlyShowsInThePanel) {
    TdxMediaPlayer::StartEarly(media("video720.mp4"));
    Window w;
    TdxMediaPlayer engine(w.panel, facts, captionOn(w.panel));
    // mpv asks for its output window as soon as it has opened the file, and
    // gets it while the program is still building its window.
    WAIT_FOR(engine.VideoWindow() != nullptr, 5000);
    EXPECT_FALSE(engine.Loading());
    engine.Initialize(media("video720.mp4"));
    ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString();
    QWidget* video = engine.VideoWindow();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->parentWidget(), w.panel);
    EXPECT_EQ(engine.SetWindowPosition(QRect(QPoint(0, 0), QPoint(720, 576))), S_OK);
    const QRect onScreen(w.top.mapToGlobal(QPoint(0, 0)), QSize(720, 576));
    WAIT_FOR(coloursOnScreen(onScreen) > 8, 5000);
}
