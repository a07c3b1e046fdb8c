// The rewind key pressed as a person presses it, in an X server of its own
// (tests/x11_run.sh): the presses come from the X server while the rewind
// waits half a second to measure what plays, so they wait in the window
// system's queue as typed keys do.
#include "support/main_window.h"

#include <QProcess>

namespace {
constexpr int64_t Second = 10'000'000;

// A film of 80 s made for this test: long enough to rewind twice from 40 s.
QString longFilm(const QString& path) {
    QProcess ff;
    ff.start("ffmpeg", {"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                        "testsrc=size=160x120:rate=10:duration=80", "-c:v", "libx264", "-preset",
                        "ultrafast", "-g", "10", "-pix_fmt", "yuv420p", path});
    EXPECT_TRUE(ff.waitForFinished(60000));
    EXPECT_EQ(ff.exitCode(), 0) << ff.readAllStandardError().toStdString();
    return path;
}

class RewindKeys : public X11MainWindowTest {
protected:
    // Types keys into the main window, delayMs apart, without waiting:
    // this process goes on handling its events meanwhile.
    void type(QProcess& xdotool, const QStringList& keys, int delayMs) {
        xdotool.start("xdotool",
                      QStringList{"windowfocus", "--sync", QString::number(form->winId()), "key",
                                  "--delay", QString::number(delayMs)} +
                          keys);
    }
};
} // namespace

// Two presses of L a quarter of a second apart are two rewinds: 20 s back, not
// 10 s (only a held key's repeats are one with the rewind they come in).
TEST_F(RewindKeys, TwoPressesDuringTheWaitRewindTwice) {
    openViaDialog(longFilm(folder.file("long.mp4")));
    ASSERT_TRUE(State().Playing);
    form->activateWindow();
    form->setFocus();
    State().MediaPlayer->SetPlayingPosition(40 * Second);
    ASSERT_TRUE(waitFor([] { return enginePosition() > 40 * Second + Second / 2; }, 10000));

    QProcess xdotool;
    type(xdotool, {"l", "l"}, 250);
    ASSERT_TRUE(waitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    // About 21.5 s once both have run (40.5 + 0.5 - 10 + 0.5 - 10); one
    // rewind alone would stand above 30 s.
    EXPECT_TRUE(waitFor([] { return enginePosition() < 27 * Second; }, 5000)) << enginePosition();
    EXPECT_GT(enginePosition(), 15 * Second);
}
