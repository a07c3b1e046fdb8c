// The media engine on Wayland, in a headless Weston of its own
// (tests/wayland_run.sh): real libmpv through the render API, and what the
// compositor shows read back with its screenshooter.
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "support/fixtures.h"
#include "widgets/panel.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <gtest/gtest.h>

using fixtures::media;

namespace {

// What the compositor shows now (a null image when it cannot say).
QImage screenshot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    shooter.waitForFinished(10000);
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
}

// Pixels in the box films' red.
int redPixels(const QImage& img) {
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
        }
    return red;
}

} // namespace

// Films opened, and asking for their output, before the window is shown:
// the compositor shows the red box (320 x 180) of each, in every container.
// (The program's own early start is tested through the main window in
// test_app_wayland.)
TEST(EngineWayland, FilmsOpenedBeforeTheWindowShowsShowTheirPicture) {
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    ASSERT_FALSE(screenshot().isNull()) << "the compositor gives no screenshots";
    for (const char* file : {"box.mkv", "box.webm", "box.mp4", "box.avi"}) {
        SCOPED_TRACE(file);
        ResetState();
        TdxMediaPlayer::StartEarly(media(file));
        QWidget top;
        top.resize(640, 360);
        auto* panel = new TPanel(&top, QStringLiteral("panelVideo"));
        panel->setGeometry(0, 0, 640, 360);
        TdxMediaPlayer engine(panel);
        ASSERT_EQ(engine.VideoOutput(), TdxMediaPlayer::Output::RenderApi);
        QTest::qWait(1000); // mpv has opened the file meanwhile
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        engine.Initialize(media(file));
        ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString();
        EXPECT_EQ(engine.SetWindowPosition(QRect(QPoint(0, 0), QPoint(640, 360))), S_OK);
        engine.Play();
        QTRY_VERIFY_WITH_TIMEOUT(redPixels(screenshot()) > 320 * 180 * 8 / 10, 8000);
    }
}
