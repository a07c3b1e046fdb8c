// Speed, delays, frame steps, screenshots and hardware decoding on the real
// engine with a film of one colour per second.
#include "app/commands.h"
#include "playback/play_texts.h"
#include "resume/suspended_films_window.h"
#include "resume/track_choice.h"
#include "support/main_window.h"
#include "widgets/panel.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>

namespace {
constexpr int64_t Second = 10'000'000;
using TrackKind = TdxMediaPlayer::TrackKind;

class SpeedAndFrames : public MainWindowTest {
protected:
    void press(int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &e);
        EXPECT_TRUE(e.isAccepted()) << key;
    }
    int delay(TrackKind kind) {
        int ms = -1;
        State().MediaPlayer->GetDelay(kind, ms);
        return ms;
    }
    // Film seconds per wall second over about a second and a half.
    double playedPerSecond() {
        const int64_t p0 = enginePosition();
        QElapsedTimer t;
        t.start();
        QTest::qWait(1500);
        return double(enginePosition() - p0) / Second / (t.elapsed() / 1000.0);
    }
};

TEST_F(SpeedAndFrames, FasterAndSlowerInTenthsShownAndReset) {
    openViaDialog(fixtures::media("hues.mp4"));
    ASSERT_TRUE(State().Playing);
    for (int i = 0; i < 10; ++i)
        press(Qt::Key_BracketRight);
    EXPECT_DOUBLE_EQ(State().NormalRate, 2.0);
    EXPECT_DOUBLE_EQ(State().CurrentRate, 2.0);
    EXPECT_EQ(form->Label1->text(), "Speed: 2.0");
    QTest::qWait(500);
    EXPECT_NEAR(playedPerSecond(), 2.0, 0.3);
    // Between messages the line keeps the speed beside the name.
    form->ShowBriefMessage("x", 1);
    EXPECT_TRUE(waitFor([&] { return form->Label1->text() == "hues.mp4   Speed: 2.0"; }, 2000))
        << form->Label1->text().toStdString();

    // Slow motion divides the speed and gives it back exactly.
    press(Qt::Key_X);
    EXPECT_DOUBLE_EQ(State().CurrentRate, 1.0);
    press(Qt::Key_X);
    EXPECT_DOUBLE_EQ(State().CurrentRate, 2.0);

    press(Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(State().NormalRate, 1.0);
    EXPECT_EQ(form->Label1->text(), "Speed: 1.0");
    for (int i = 0; i < 12; ++i)
        press(Qt::Key_BracketLeft);
    EXPECT_DOUBLE_EQ(State().NormalRate, 0.25);
    QTest::qWait(500); // what mpv had decoded at the speed before plays out
    EXPECT_NEAR(playedPerSecond(), 0.25, 0.15);
    form->mNormalSpeed->trigger();
    EXPECT_DOUBLE_EQ(State().CurrentRate, 1.0);
}

TEST_F(SpeedAndFrames, DelaysStepResetAndComeBackWithTheStoppedFilm) {
    const QString film = fixtures::copyMedia("hues.mp4", folder.file("Film.mp4"));
    openViaDialog(film);
    ASSERT_TRUE(State().Playing);
    struct Step {
        int key;
        TrackKind kind;
        int ms;
        const char* said;
    } steps[] = {
        {Qt::Key_Equal, TrackKind::Subtitle, 100, "Subtitle delay: +100 ms"},
        {Qt::Key_Equal, TrackKind::Subtitle, 200, "Subtitle delay: +200 ms"},
        {Qt::Key_Minus, TrackKind::Subtitle, 100, "Subtitle delay: +100 ms"},
        {Qt::Key_0, TrackKind::Subtitle, 0, "Subtitle delay: 0 ms"},
        {Qt::Key_Minus, TrackKind::Subtitle, -100, "Subtitle delay: -100 ms"},
        {Qt::Key_F1, TrackKind::Audio, -100, "Audio delay: -100 ms"},
        {Qt::Key_F2, TrackKind::Audio, 0, "Audio delay: 0 ms"},
        {Qt::Key_F2, TrackKind::Audio, 100, "Audio delay: +100 ms"},
        {Qt::Key_F2, TrackKind::Audio, 200, "Audio delay: +200 ms"},
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(delay(s.kind), s.ms) << s.said;
        EXPECT_EQ(form->Label1->text(), s.said);
    }
    // N keeps them with the film's track choice (this film has one sound
    // track and no subtitles: the delays alone make the record).
    State().MediaPlayer->SetPlayingPosition(30 * Second);
    ASSERT_TRUE(waitFor([] { return State().PlayPosition >= 30 * Second; }, 5000));
    form->pnClick();
    const auto bytes = fixtures::readFile(DataPath(resume::TrackChoiceFolder) + "/Film.ini");
    const auto choice = resume::decodeTrackChoice(bytes);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->subtitleDelayMs, -100);
    EXPECT_EQ(choice->audioDelayMs, 200);

    // Another film starts without them.
    openViaDialog(fixtures::media("video320.mp4"));
    EXPECT_EQ(delay(TrackKind::Subtitle), 0);
    EXPECT_EQ(delay(TrackKind::Audio), 0);
    form->psClick();

    // Resumed from the stopped films, the film has them again.
    whenShown(Form11, std::function<void(TForm11&)>([](TForm11& w) { w.Panel1Click(); }));
    form->f8Click();
    ASSERT_TRUE(waitFor([] { return State().Playing && enginePosition() > 29 * Second; }, 10000));
    EXPECT_EQ(delay(TrackKind::Subtitle), -100);
    EXPECT_EQ(delay(TrackKind::Audio), 200);
}

TEST_F(SpeedAndFrames, AFrameForwardThenBackIsTheSameFrame) {
    openViaDialog(fixtures::media("hues.mp4"));
    State().MediaPlayer->SetPlayingPosition(int64_t(12.45 * Second));
    ASSERT_TRUE(waitFor([] { return enginePosition() >= 12 * Second; }, 5000));
    press(Qt::Key_Period); // pauses
    EXPECT_FALSE(State().Playing);
    const int64_t start = enginePosition();
    press(Qt::Key_Period);
    const int64_t next = enginePosition();
    EXPECT_NEAR(double(next - start), Second / 10.0, Second / 100.0) << "10 frames a second";
    press(Qt::Key_Comma);
    EXPECT_NEAR(double(enginePosition()), double(start), Second / 100.0);
    EXPECT_TRUE(form->TimeLabel->text().startsWith("0:00:12"));
    form->mFrameForward->trigger();
    EXPECT_NEAR(double(enginePosition()), double(next), Second / 100.0);
}

TEST_F(SpeedAndFrames, FrameStepsSkipTheLeftOutPartsInEditedPlayback) {
    openViaDialog(fixtures::media("hues.mp4"));
    PlayerState& s = State();
    // As edited playback has them: one left-out part from 5.0 to 7.0 s.
    s.CutPositions[1] = 5 * Second;
    s.CutPositions[2] = 7 * Second;
    s.CutTotal = 2;
    s.CutIndex = 1;
    s.EditedPlayback = true;
    s.MediaPlayer->SetPlayingPosition(int64_t(4.9 * Second));
    ASSERT_TRUE(waitFor([] { return enginePosition() >= int64_t(4.85 * Second); }, 5000));
    press(Qt::Key_Period); // 5.0: inside, on to its end
    EXPECT_TRUE(waitFor([] { return enginePosition() >= 7 * Second; }, 5000)) << enginePosition();
    EXPECT_LT(enginePosition(), int64_t(7.05 * Second));
    press(Qt::Key_Comma); // 6.9: inside, back before its start
    EXPECT_TRUE(waitFor([] { return enginePosition() < 5 * Second; }, 5000)) << enginePosition();
    EXPECT_GT(enginePosition(), int64_t(4.8 * Second));
    s.EditedPlayback = false;
}

TEST_F(SpeedAndFrames, AScreenshotIsTheFilmsFrame) {
    const QString pictures = folder.file("Pictures");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.file("config")));
    fixtures::writeFile(folder.file("config/user-dirs.dirs"),
                        "XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
    const QString film = fixtures::copyMedia("hues.mp4", folder.file("My Film.mp4"));
    openViaDialog(film);
    press(Qt::Key_P);
    State().MediaPlayer->SetPlayingPosition(int64_t(12.5 * Second));
    ASSERT_TRUE(waitFor([] { return enginePosition() >= 12 * Second; }, 5000));
    QTest::qWait(200);
    const QImage shown = State().MediaPlayer->Screenshot(false);
    ASSERT_FALSE(shown.isNull()) << State().MediaPlayer->LogMessages().join('\n').toStdString();
    EXPECT_EQ(shown.size(), QSize(160, 120));

    press(Qt::Key_U);
    const QString expected = pictures + "/Kavelo/My Film 0-00-12.500.png";
    EXPECT_EQ(form->LastScreenshot, expected);
    EXPECT_EQ(form->Label1->text(), "Screenshot: My Film 0-00-12.500.png");
    const QImage saved(expected);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(160, 120));
    // The colour of second 12, as the film has it: the film's own frame.
    const QColor c = saved.pixelColor(80, 60), f = shown.pixelColor(80, 60);
    EXPECT_LT(std::abs(c.red() - f.red()) + std::abs(c.green() - f.green()) +
                  std::abs(c.blue() - f.blue()),
              12);
    press(Qt::Key_F12); // without subtitles: beside the first, never over it
    EXPECT_EQ(form->LastScreenshot, pictures + "/Kavelo/My Film 0-00-12.500 (2).png");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(SpeedAndFrames, AnUnusableHardwareDecoderStillPlays) {
    // Hardware decoding asked for where no decoder of the safe list works
    // (no GPU here): mpv falls back to software and plays.
    State().MediaPlayer->SetHardwareDecoding(true);
    openViaDialog(fixtures::media("hues.mp4"));
    ASSERT_TRUE(State().Playing);
    EXPECT_TRUE(waitFor([] { return enginePosition() > Second / 2; }, 5000));
    EXPECT_FALSE(State().MediaPlayer->HardwareDecoder().isEmpty());
    form->mHardwareDecoding->trigger(); // off
    EXPECT_FALSE(TdxMediaPlayer::HardwareDecoding());
    EXPECT_TRUE(waitFor([] { return State().MediaPlayer->HardwareDecoder() == "no"; }, 5000));
    const int64_t p = enginePosition();
    EXPECT_TRUE(waitFor([&] { return enginePosition() > p + Second / 2; }, 5000));
    form->mHardwareDecoding->trigger();
    EXPECT_TRUE(TdxMediaPlayer::HardwareDecoding());
}

} // namespace
