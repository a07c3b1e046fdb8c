// The media engine on Wayland, in a headless Weston of its own
// (tests/wayland_run.sh): real libmpv through the render API, and what the
// compositor shows read back with its screenshooter.
#include "engine/media_engine.h"
#include "support/engine_panel.h"
#include "support/fixtures.h"
#include "support/wait.h"
#include "support/weston_screen.h"
#include "widgets/panel.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <gtest/gtest.h>

using fixtures::media;

// Films opened, and asking for their output, before the window is shown:
// the compositor shows the red box (320 x 180) of each, in every container.
// (The program's own early start is tested through the main window in
// test_app_wayland.)
TEST(EngineWayland, FilmsOpenedBeforeTheWindowShowsShowTheirPicture) {
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    ASSERT_FALSE(fixtures::westonScreenshot().isNull()) << "the compositor gives no screenshots";
    for (const char* file : {"box.mkv", "box.webm", "box.mp4", "box.avi"}) {
        SCOPED_TRACE(file);
        EngineState facts;
        TdxMediaPlayer::StartEarly(media(file));
        QWidget top;
        top.resize(640, 360);
        auto* panel = new TPanel(&top, QStringLiteral("panelVideo"));
        panel->setGeometry(0, 0, 640, 360);
        TdxMediaPlayer engine(panel, facts, captionOn(panel));
        ASSERT_EQ(engine.VideoOutput(), TdxMediaPlayer::Output::RenderApi);
        QTest::qWait(1000); // mpv has opened the file meanwhile
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        engine.Initialize(media(file));
        ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString();
        EXPECT_EQ(engine.SetWindowPosition(QRect(QPoint(0, 0), QPoint(640, 360))), S_OK);
        engine.Play();
        WAIT_FOR(fixtures::redPixels(fixtures::westonScreenshot()) > 320 * 180 * 8 / 10, 8000);
    }
}
