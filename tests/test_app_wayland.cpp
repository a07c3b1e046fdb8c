// The main window on Wayland, in a headless Weston of its own
// (tests/wayland_run.sh): where the compositor shows it, read from its
// scene graph, for a film, in full screen and back.
#include "support/main_window.h"
#include "support/wait.h"
#include "support/weston_screen.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The compositor's rectangle of this process's top-level window titled
// "Kavelo" (empty when it shows none).
QRect shownRect() {
    QProcess debug;
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    debug.waitForFinished(1500); // the stream stays open: read what came
    if (debug.state() != QProcess::NotRunning) debug.kill();
    debug.waitForFinished(1000);
    const QString scene = QString::fromUtf8(debug.readAllStandardOutput());
    const QRegularExpression view(
        QStringLiteral("role xdg_toplevel, PID %1,.*top-level window 'Kavelo'.*\\n\\s*position: "
                       "\\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)")
            .arg(QCoreApplication::applicationPid()));
    const QRegularExpressionMatch m = view.match(scene);
    if (!m.hasMatch()) return {};
    return QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                 QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
}

// Waits until the compositor shows the window at the given size.
QRect waitForSize(const QSize& size) {
    QRect r;
    for (int i = 0; i < 50 && r.size() != size; ++i) {
        QTest::qWait(100);
        r = shownRect();
    }
    return r;
}

const QRect Screen(0, 0, 1280, 1024);

// Pixels in the box films' red on the compositor's screen now (-1: no read-back).
int redPixelsShown() {
    const QImage img = fixtures::westonScreenshot();
    return img.isNull() ? -1 : fixtures::redPixels(img);
}

} // namespace

using WaylandWindow = MainWindowTest;

TEST_F(WaylandWindow, FilmWindowInsideTheScreenAndFullScreenAndBack) {
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    openViaDialog(fixtures::media("video720.mp4"));
    ASSERT_GT(State().DurationValue, 0);
    const QRect film = waitForSize(QSize(720, 637));
    EXPECT_EQ(film.size(), QSize(720, 637));
    EXPECT_TRUE(Screen.contains(film)) << film.x() << "," << film.y();

    form->M1Click(); // key M
    EXPECT_EQ(waitForSize(Screen.size()), Screen);
    EXPECT_TRUE(State().FullScreen);
    form->M1Click();
    const QRect back = waitForSize(QSize(720, 637));
    EXPECT_EQ(back.size(), QSize(720, 637));
    EXPECT_TRUE(Screen.contains(back));
    form->psClick();
}

// The program started with a Matroska or WebM film: mpv opens it while the
// main window is built and asks for its output before the window is shown.
// That output drew into an OpenGL context sharing nothing with the window's:
// the film played with a black picture. The compositor must show the red box.
TEST_F(WaylandWindow, FilmsStartedWithTheProgramShowTheirPicture) {
    for (const char* name : {"box.mkv", "box.webm"}) {
        SCOPED_TRACE(name);
        const QString file = fixtures::media(name);
        form.reset();
        TdxMediaPlayer::StartEarly(file);
        form = std::make_unique<TMainForm>();
        form->show();
        form->OpenCommandLineFile(file);
        ASSERT_GT(State().DurationValue, 0);
        WAIT_FOR(redPixelsShown() > 320 * 180 * 8 / 10, 8000);
        form->psClick();
    }
}
