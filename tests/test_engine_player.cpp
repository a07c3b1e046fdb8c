// The media engine against real libmpv and real generated media.
#include "engine/media_engine.h"
#include "engine/volume.h"
#include "support/engine_panel.h"
#include "support/fixtures.h"
#include "support/wait.h"
#include "widgets/panel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using fixtures::media;

namespace {

class EngineTest : public ::testing::Test {
protected:
    EngineState facts;
    TPanel panel;
    TdxMediaPlayer engine{&panel, facts, captionOn(&panel)};
};

// Receives the engine's notification and drains the queue as the main window does.
class EventTarget : public QObject {
public:
    // Keeps only a reference, so the engine must outlive the target. The tests hold to this by
    // making the target a local and the engine a fixture member.
    explicit EventTarget(TdxMediaPlayer& e) : engine(e) {}
    // Takes the notification apart from the events it announces: the message only says that
    // something is queued. Other event types go on to QObject, which still needs them for its own
    // work.
    bool event(QEvent* e) override {
        if (e->type() != static_cast<QEvent::Type>(EngineEventMessage)) return QObject::event(e);
        ++notifications;
        long code = 0;
        intptr_t p1 = 0, p2 = 0;
        // A timeout of 0 makes GetEvent poll instead of wait, and the loop runs until the queue
        // gives nothing more. Several events behind one notification are thus all counted, which
        // is why completions and notifications have separate counters.
        while (engine.GetEvent(code, p1, p2, 0) == S_OK)
            if (code == EC_COMPLETE) ++completions;
        return true;
    }
    TdxMediaPlayer& engine;
    int notifications = 0;
    int completions = 0;
};

// Positions and durations count 10,000,000 units to the second, so one unit is 100 nanoseconds and
// position 1 is practically the start of the film.
constexpr int64_t Second = 10'000'000;

} // namespace

TEST_F(EngineTest, CreateShowsNotLoaded) {
    EXPECT_EQ(panel.caption(), "VIDEO IS NOT LOADED");
    EXPECT_EQ(engine.FrameCount(), 0);
    EXPECT_EQ(engine.VideoWindow(), nullptr); // no OpenGL on the offscreen platform
}

TEST_F(EngineTest, VideoReportsDurationAndFramedSize) {
    // The size is the picture plus the 8 x 34 frame the callers take off again.
    const struct {
        const char* file;
        double seconds;
        int width, height;
    } cases[] = {{"video720.mp4", 3, 728, 610},
                 {"video320.mp4", 2, 328, 274},
                 {"portrait.mp4", 2, 488, 888}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        facts = EngineState{};
        EXPECT_EQ(engine.Initialize(media(c.file)), S_OK);
        EXPECT_NEAR(double(engine.FrameCount()), c.seconds * Second, 0.1 * Second);
        EXPECT_EQ(facts.VideoWidth, c.width);
        EXPECT_EQ(facts.VideoHeight, c.height);
        EXPECT_EQ(panel.caption(), "VIDEO IS LOADED");
        EXPECT_DOUBLE_EQ(facts.NormalRate, 1.0);
        EXPECT_DOUBLE_EQ(facts.CurrentRate, 1.0);
        // Loaded paused at the start.
        int64_t pos = -1;
        EXPECT_EQ(engine.GetPlayingPosition(pos), S_OK);
        EXPECT_LT(pos, Second / 10);
        EXPECT_FALSE(facts.Playing);
    }
}

// Initialize returns S_OK even when nothing could be loaded. Callers learn of the failure from a
// FrameCount of 0, the caption, and the E_FAIL of later calls.
TEST_F(EngineTest, BrokenOrMissingFileAfterAGoodOneLeavesNothingLoaded) {
    for (const QString& bad : {media("broken.mp4"), media("no such file.mp4"), QString("  ")}) {
        SCOPED_TRACE(bad.toStdString());
        // Loaded anew for each bad name, so that the zero length afterwards proves the failed load
        // dropped the old film, not that there was none.
        engine.Initialize(media("video320.mp4"));
        ASSERT_GT(engine.FrameCount(), 0);
        EXPECT_EQ(engine.Initialize(bad), S_OK);
        EXPECT_EQ(engine.FrameCount(), 0);
        EXPECT_EQ(panel.caption(), "VIDEO IS NOT LOADED");
        int64_t pos = 0;
        EXPECT_EQ(engine.GetPlayingPosition(pos), E_FAIL);
        EXPECT_EQ(engine.Play(), E_FAIL);
    }
}

TEST_F(EngineTest, AudioFileLoadsWithoutVideoSize) {
    engine.Initialize(media("Song.MP3"));
    EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
    EXPECT_EQ(facts.VideoWidth, 0);
    EXPECT_EQ(facts.VideoHeight, 0);
    // Any playable file is "attached"; the open routine names audio by its extension.
    EXPECT_EQ(panel.caption(), "VIDEO IS LOADED");
    EXPECT_EQ(engine.SetWindowPosition(QRect(QPoint(0, 0), QPoint(100, 100))), E_FAIL);
    EXPECT_EQ(engine.SetVolume(-600), S_OK);
    int v = 0;
    EXPECT_EQ(engine.GetVolume(v), S_OK);
    EXPECT_EQ(v, -600);
}

TEST_F(EngineTest, NewFileStartsAtFullVolumeAndNormalRate) {
    facts.SpeedFactor = 4;
    engine.Initialize(media("video320.mp4"));
    engine.SetVolume(-3000);
    engine.Slower();
    engine.Initialize(media("short1.mp4"));
    int v = -1;
    EXPECT_EQ(engine.GetVolume(v), S_OK);
    EXPECT_EQ(v, 0);
    EXPECT_DOUBLE_EQ(facts.NormalRate, 1.0);
    EXPECT_DOUBLE_EQ(facts.CurrentRate, 1.0);
}

TEST_F(EngineTest, FileWithoutSoundRefusesLoudnessAndBalance) {
    engine.Initialize(media("silent.mp4"));
    ASSERT_GT(engine.FrameCount(), 0);
    int v = 0;
    // The values passed here are within range, so E_FAIL can only come from the missing sound
    // track and not from the range check.
    EXPECT_EQ(engine.SetVolume(-100), E_FAIL);
    EXPECT_EQ(engine.GetVolume(v), E_FAIL);
    EXPECT_EQ(engine.SetBalance(100), E_FAIL);
    EXPECT_EQ(engine.GetBalance(v), E_FAIL);
}

TEST_F(EngineTest, BalanceAndOutOfRangeLoudness) {
    engine.Initialize(media("video320.mp4"));
    for (int b : {-10000, -2500, 3000, 10000, 0}) {
        EXPECT_EQ(engine.SetBalance(b), S_OK) << b;
        int got = 1;
        EXPECT_EQ(engine.GetBalance(got), S_OK);
        EXPECT_EQ(got, b);
    }
    EXPECT_EQ(engine.SetBalance(10001), E_FAIL);
    EXPECT_EQ(engine.SetVolume(1), E_FAIL);
    EXPECT_EQ(engine.SetVolume(-10001), E_FAIL);
    // The filter chain really runs: playing on with a balance set works.
    EXPECT_EQ(engine.SetBalance(-2000), S_OK);
    EXPECT_EQ(engine.Play(), S_OK);
    int64_t pos = 0;
    WAIT_FOR(engine.GetPlayingPosition(pos) == S_OK && pos > Second / 4, 5000);
}

TEST_F(EngineTest, StopAfterPauseKeepsThePosition) {
    engine.Initialize(media("video720.mp4"));
    engine.SetPlayingPosition(Second);
    engine.Play();
    EXPECT_TRUE(facts.Playing);
    engine.Pause();
    EXPECT_FALSE(facts.Playing);
    int64_t before = 0, after = 0;
    ASSERT_EQ(engine.GetPlayingPosition(before), S_OK);
    engine.Stop();
    QTest::qWait(100);
    ASSERT_EQ(engine.GetPlayingPosition(after), S_OK);
    EXPECT_EQ(after, before);
    EXPECT_GE(after, Second);
}

TEST_F(EngineTest, StopWhilePlayingRewindsToTheStart) {
    engine.Initialize(media("video720.mp4"));
    engine.SetPlayingPosition(2 * Second);
    engine.Play();
    engine.Stop();
    EXPECT_FALSE(facts.Playing);
    int64_t pos = 0;
    ASSERT_EQ(engine.GetPlayingPosition(pos), S_OK);
    EXPECT_EQ(pos, 1);
    // Once the seek has settled the position is still at the start, not running on.
    QTest::qWait(300);
    ASSERT_EQ(engine.GetPlayingPosition(pos), S_OK);
    EXPECT_LT(pos, Second / 10);
}

// mpv seeks asynchronously, so a reading straight from it could still give the old place. The
// engine answers with the requested target until the seek settles: 10,012,345 comes back to the
// last digit, and -5000 comes back as 0 because negative targets are clamped.
TEST_F(EngineTest, PositionReadRightAfterASeekIsTheTarget) {
    engine.Initialize(media("video720.mp4"));
    const struct {
        int64_t target, expected;
    } cases[] = {{Second + 12345, Second + 12345}, {2 * Second, 2 * Second}, {-5000, 0}, {1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine.SetPlayingPosition(c.target), S_OK);
        int64_t pos = -1;
        EXPECT_EQ(engine.GetPlayingPosition(pos), S_OK);
        EXPECT_EQ(pos, c.expected) << c.target;
    }
    // After it settles the position is where the seek went (within a frame).
    engine.SetPlayingPosition(2 * Second);
    int64_t pos = 0;
    QTest::qWait(300);
    ASSERT_EQ(engine.GetPlayingPosition(pos), S_OK);
    // One picture at 25 per second lasts 400,000 units, which is the slack allowed here.
    EXPECT_NEAR(double(pos), 2.0 * Second, Second / 25.0);
    EXPECT_EQ(engine.StepNext(), S_OK);
    EXPECT_EQ(engine.GetPlayingPosition(pos), S_OK);
    const int64_t stepped = pos;
    EXPECT_EQ(engine.StepPrev(), S_OK);
    EXPECT_EQ(engine.GetPlayingPosition(pos), S_OK);
    // StepPrev moves back by a single unit from where StepNext left the position, not by a whole
    // picture.
    EXPECT_EQ(pos, stepped - 1);
}

TEST_F(EngineTest, SlowerThenFasterRestoresTheRate) {
    engine.Initialize(media("video320.mp4"));
    facts.SpeedFactor = 5;
    EXPECT_EQ(engine.Slower(), S_OK);
    EXPECT_DOUBLE_EQ(facts.CurrentRate, 0.2);
    EXPECT_EQ(engine.Faster(), S_OK);
    EXPECT_DOUBLE_EQ(facts.CurrentRate, facts.NormalRate);
    EXPECT_DOUBLE_EQ(facts.CurrentRate, 1.0);
}

TEST_F(EngineTest, WithoutAFileEveryCallFailsAtOnce) {
    long code = 0;
    intptr_t p1 = 0, p2 = 0;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(engine.GetEvent(code, p1, p2, 500), E_FAIL);
    EXPECT_LT(t.elapsed(), 400);
    int v = 0;
    int64_t pos = 0;
    EXPECT_EQ(engine.Play(), E_FAIL);
    EXPECT_EQ(engine.Faster(), E_FAIL);
    EXPECT_EQ(engine.GetVolume(v), E_FAIL);
    EXPECT_EQ(engine.SetPlayingPosition(5), E_FAIL);
    EXPECT_EQ(engine.GetPlayingPosition(pos), E_FAIL);
    EXPECT_EQ(engine.StepNext(), E_FAIL);
    EXPECT_EQ(engine.RegisterEventMessage(&panel, EngineEventMessage), E_FAIL);
    engine.Stop();
    engine.Pause();
    EXPECT_FALSE(facts.Playing);
}

// A loaded file is not enough: the event queue can be read only after a target has been
// registered.
TEST_F(EngineTest, GetEventBeforeRegistrationFails) {
    engine.Initialize(media("short1.mp4"));
    long code = 0;
    intptr_t p1 = 0, p2 = 0;
    EXPECT_EQ(engine.GetEvent(code, p1, p2, 0), E_FAIL);
}

TEST_F(EngineTest, EndOfMediaArrivesAsEventOnTheTarget) {
    EventTarget target(engine);
    engine.Initialize(media("short1.mp4"));
    ASSERT_GT(engine.FrameCount(), 0);
    EXPECT_EQ(engine.RegisterEventMessage(&target, EngineEventMessage), S_OK);
    EXPECT_EQ(engine.Play(), S_OK);
    WAIT_FOR_EQ(target.completions, 1, 10000);
    EXPECT_GT(target.notifications, 0);
    // The file stays loaded at its end, as a finished graph does.
    int64_t pos = 0;
    EXPECT_EQ(engine.GetPlayingPosition(pos), S_OK);
    EXPECT_GT(pos, engine.FrameCount() / 2);

    // Playing it again from the start ends again with one more completion.
    engine.Stop();
    engine.Play();
    WAIT_FOR_EQ(target.completions, 2, 10000);
    QTest::qWait(200);
    EXPECT_EQ(target.completions, 2);
}

TEST_F(EngineTest, NoNotificationsAfterTheTargetIsGone) {
    engine.Initialize(media("short1.mp4"));
    {
        EventTarget target(engine);
        engine.RegisterEventMessage(&target, EngineEventMessage);
    }
    engine.Play();
    // The film runs to its end with nobody to tell: the end waits in the queue
    // (the deleted target is never posted to; ASan runs of the suite see it).
    long code = 0;
    intptr_t p1 = 0, p2 = 0;
    WAIT_FOR(engine.GetEvent(code, p1, p2, 0) == S_OK && code == EC_COMPLETE, 10000);
    // A target registered afterwards hears of the next end, and only of that one.
    EventTarget target(engine);
    ASSERT_EQ(engine.RegisterEventMessage(&target, EngineEventMessage), S_OK);
    engine.Stop();
    engine.Play();
    WAIT_FOR_EQ(target.completions, 1, 10000);
}

TEST_F(EngineTest, NonAsciiFileNameLoads) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Папка 映画"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString name = folder + QStringLiteral("/Фильм 電影 #1.mp4");
    ASSERT_TRUE(QFile::copy(media("video320.mp4"), name));
    engine.Initialize(name);
    EXPECT_GT(engine.FrameCount(), 0);
    EXPECT_EQ(facts.VideoWidth, 328);
    EXPECT_EQ(facts.VideoHeight, 274);
}

TEST_F(EngineTest, NameThatLooksLikeAUrlIsALocalFile) {
    fixtures::ProgramFolder folder;
    QDir().mkpath("http:");
    ASSERT_TRUE(QFile::copy(media("video320.mp4"), "http:/clip.mp4"));
    engine.Initialize("http://clip.mp4");
    EXPECT_GT(engine.FrameCount(), 0);
}

TEST_F(EngineTest, OnlyRegularFilesAreLoaded) {
    QTemporaryDir dir;
    // Opening a FIFO for reading blocks until someone writes to it, and /dev/zero never ends. The
    // kind of file must therefore be checked before it is opened for playing, whatever its
    // extension says.
    const QString fifo = dir.filePath("film.mp4");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.mp4");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& special : {fifo, folder, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(special.toStdString());
        engine.Initialize(media("video320.mp4"));
        QElapsedTimer t;
        t.start();
        engine.Initialize(special);
        EXPECT_LT(t.elapsed(), 3000); // refused, not waited on
        EXPECT_EQ(engine.FrameCount(), 0);
        EXPECT_EQ(panel.caption(), "VIDEO IS NOT LOADED");
        EXPECT_FALSE(engine.LoadError().isEmpty());
    }
}

// The reason belongs to the latest load only: a good load clears it and the next failure sets it
// again.
TEST_F(EngineTest, AFailedLoadSaysWhy) {
    engine.Initialize(media("broken.mp4"));
    EXPECT_EQ(engine.FrameCount(), 0);
    EXPECT_FALSE(engine.LoadError().isEmpty());
    engine.Initialize(media("video320.mp4"));
    EXPECT_GT(engine.FrameCount(), 0);
    EXPECT_TRUE(engine.LoadError().isEmpty());
    engine.Initialize(media("no such file.mp4"));
    EXPECT_FALSE(engine.LoadError().isEmpty());
}

TEST_F(EngineTest, EventsRunWhileALoadWaits) {
    bool ranDuringLoad = false;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        // Once true it stays true, because ticks outside the load would otherwise overwrite the
        // answer. It can only become true if Initialize runs the event loop while it waits.
        ranDuringLoad = ranDuringLoad || engine.Loading();
    });
    timer.start(0);
    engine.Initialize(media("video720.mp4"));
    timer.stop();
    EXPECT_TRUE(ranDuringLoad);
    EXPECT_GT(engine.FrameCount(), 0);
    EXPECT_FALSE(engine.Loading());
    // A second load asked for meanwhile is refused, not nested.
    int64_t loadedDuring = -1;
    QTimer nested;
    QObject::connect(&nested, &QTimer::timeout, [&] {
        // -1 means not tried yet, so the nested load is attempted once. It has to return with
        // FrameCount still 0, since the outer film is not ready, and the outer load must then
        // finish with its own 2 seconds.
        if (!engine.Loading() || loadedDuring >= 0) return;
        engine.Initialize(media("short1.mp4"));
        loadedDuring = engine.FrameCount();
    });
    nested.start(0);
    engine.Initialize(media("video320.mp4"));
    nested.stop();
    EXPECT_EQ(loadedDuring, 0);
    EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
}

TEST_F(EngineTest, StopDuringALoadGivesItUp) {
    for (bool viaStop : {true, false}) {
        SCOPED_TRACE(viaStop);
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!engine.Loading()) return;
            if (viaStop)
                engine.Stop();
            else
                engine.CancelLoad();
        });
        timer.start(0);
        engine.Initialize(media("video720.mp4"));
        // Must stop before the next load, or the callback would cancel that one too.
        timer.stop();
        EXPECT_EQ(engine.FrameCount(), 0);
        EXPECT_EQ(panel.caption(), "VIDEO IS NOT LOADED");
        EXPECT_TRUE(engine.LoadError().isEmpty()); // the user's choice, not a fault
        EXPECT_EQ(engine.Play(), E_FAIL);
        // The engine is ready for the next file.
        engine.Initialize(media("video320.mp4"));
        EXPECT_GT(engine.FrameCount(), 0);
    }
}

TEST_F(EngineTest, ALoadedFileIsNotSoughtAgain) {
    // Seeks are counted from mpv's debug messages, so the level has to be raised before the film
    // is loaded.
    engine.SetLogLevel("debug");
    engine.Initialize(media("video720.mp4"));
    ASSERT_GT(engine.FrameCount(), 0);
    // Stop before anything played, and the rewinds of the stop command.
    engine.Stop();
    engine.SetPlayingPosition(1);
    engine.SetPlayingPosition(0);
    QTest::qWait(200);
    // Counts over the whole log so far, so the second result includes whatever the first one
    // found.
    auto seeks = [&] {
        int n = 0;
        for (const QString& line : engine.LogMessages())
            if (line.contains(QLatin1String("Run command: seek"))) ++n;
        return n;
    };
    EXPECT_EQ(seeks(), 0);
    // A real move still seeks, and a rewind after playing too.
    engine.SetPlayingPosition(Second);
    engine.Play();
    QTest::qWait(200);
    engine.Stop();
    engine.SetPlayingPosition(1);
    QTest::qWait(200);
    // One seek is the move to Second. The rewind by Stop and the move to 1 right after it share
    // the other, since the film is already going there.
    EXPECT_EQ(seeks(), 2);
    int64_t pos = -1;
    ASSERT_EQ(engine.GetPlayingPosition(pos), S_OK);
    EXPECT_LT(pos, Second / 10);
}

TEST_F(EngineTest, ThePlayingObserverHearsOfPictures) {
    QList<bool> heard;
    engine.SetPlayingObserver([&](bool video) { heard << video; });
    engine.Initialize(media("video320.mp4"));
    engine.Play();
    engine.Pause();
    engine.Play();
    engine.Stop();
    engine.Initialize(media("Song.MP3"));
    engine.Play();
    engine.Initialize(media("video320.mp4"));
    engine.Play();
    engine.Initialize(media("broken.mp4"));
    // Traced in order: Play true, Pause false, Play true, Stop false. The song adds nothing, as it
    // has no picture. The next film's Play gives true, and the broken file that replaces it gives
    // false.
    EXPECT_EQ(heard, (QList<bool>{true, false, true, false, true, false}));
}

// A subtitle file mpv is still reading when the next file is opened. mpv adds
// a file it has read to whatever file plays by then, and a track that joins a
// file mid-load keeps it from its first frame for good (its core spins and
// can no longer be ended). The next file loads without it. The read and the
// switch race (a small file reads in a few milliseconds), hence the rounds.
TEST_F(EngineTest, ASubtitleFileStillReadStaysWithItsFilm) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        engine.Initialize(media("tracks.mkv"));
        ASSERT_GT(engine.FrameCount(), 0);
        ASSERT_EQ(engine.AddSubtitleFile(media("extra.srt"), true), S_OK);
        engine.Initialize(media("video320.mp4"));
        ASSERT_GT(engine.FrameCount(), 0) << engine.LoadError().toStdString();
        EXPECT_FALSE(engine.TrackListJson().contains("extra.srt"));
    }
}

TEST(EngineVolume, LoudnessMapsToMpvVolumeAndBack) {
    const struct {
        int loudness;
        double volume;
    } cases[] = {{0, 100.0},       {-6000, 10.0},  {-3000, 31.6228}, {-5000, 14.6780},
                 {-10000, 2.1544}, {-50, 98.0995}, {-1, 99.9616}};
    for (const auto& c : cases) {
        // Loudness is in hundredths of a decibel and mpv's volume is cubic, so the volume is 100 *
        // 10^(loudness / 6000): -3000 gives 100 * 10^-0.5, or 31.6228.
        EXPECT_NEAR(enginevolume::toMpvVolume(c.loudness), c.volume, 1e-3) << c.loudness;
        // The way back must round to the nearest whole step. Near full volume one step changes the
        // volume by about 0.04, but at -10000 only by about 0.0008.
        EXPECT_EQ(enginevolume::toLoudness(enginevolume::toMpvVolume(c.loudness)), c.loudness);
    }
    // Zero has no finite logarithm, so it maps to the lowest loudness. Volumes above 100, which
    // mpv permits, are capped at full.
    EXPECT_EQ(enginevolume::toLoudness(0.0), enginevolume::Silent);
    EXPECT_EQ(enginevolume::toLoudness(130.0), enginevolume::Full);
}

// A start made before the engine exists (the program started with a film):
// the first engine takes it over.
class EarlyStartTest : public ::testing::Test {
protected:
    EngineState facts;
    TPanel panel;
};

TEST_F(EarlyStartTest, TheFirstLoadOfTheSameFileContinuesIt) {
    // The window may ask for the film at once, or after the load has finished.
    for (int windowBuiltMs : {0, 1500}) {
        SCOPED_TRACE(windowBuiltMs);
        TdxMediaPlayer::StartEarly(media("video720.mp4"));
        TdxMediaPlayer engine(&panel, facts, captionOn(&panel));
        QTest::qWait(windowBuiltMs);
        EXPECT_FALSE(engine.Loading()); // nothing has asked for a load yet
        EXPECT_EQ(engine.Initialize(media("video720.mp4")), S_OK);
        ASSERT_NEAR(double(engine.FrameCount()), 3.0 * Second, 0.1 * Second)
            << engine.LoadError().toStdString();
        EXPECT_EQ(facts.VideoWidth, 728);
        EXPECT_EQ(panel.caption(), "VIDEO IS LOADED");
        // Paused at its start until played, as any load.
        int64_t pos = -1;
        EXPECT_EQ(engine.GetPlayingPosition(pos), S_OK);
        EXPECT_LT(pos, Second / 10);
        EXPECT_EQ(engine.Play(), S_OK);
        WAIT_FOR(engine.GetPlayingPosition(pos) == S_OK && pos > Second / 2, 5000);
        // The next file loads as usual.
        engine.Initialize(media("video320.mp4"));
        EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
        EXPECT_EQ(facts.VideoWidth, 328);
    }
}

TEST_F(EarlyStartTest, AFileThatFailsEarlyFailsItsFirstLoadWithItsReason) {
    TdxMediaPlayer::StartEarly(media("broken.mp4"));
    TdxMediaPlayer engine(&panel, facts, captionOn(&panel));
    QTest::qWait(1000); // the early load has failed meanwhile
    EXPECT_EQ(engine.Initialize(media("broken.mp4")), S_OK);
    EXPECT_EQ(engine.FrameCount(), 0);
    EXPECT_EQ(panel.caption(), "VIDEO IS NOT LOADED");
    EXPECT_FALSE(engine.LoadError().isEmpty());
    engine.Initialize(media("video320.mp4"));
    EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
}

TEST_F(EarlyStartTest, AnotherFirstFileReplacesIt) {
    for (int windowBuiltMs : {0, 1500}) {
        SCOPED_TRACE(windowBuiltMs);
        TdxMediaPlayer::StartEarly(media("video720.mp4"));
        TdxMediaPlayer engine(&panel, facts, captionOn(&panel));
        QTest::qWait(windowBuiltMs);
        engine.Initialize(media("Song.MP3"));
        EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
        EXPECT_EQ(facts.VideoWidth, 0); // the film's size never shows through
        int64_t pos = -1;
        EXPECT_EQ(engine.Play(), S_OK);
        WAIT_FOR(engine.GetPlayingPosition(pos) == S_OK && pos > Second / 4, 5000);
    }
}

TEST_F(EarlyStartTest, AFileThatCannotStartLeavesTheEngineAsUsual) {
    QTemporaryDir dir;
    TdxMediaPlayer::StartEarly(dir.filePath(QStringLiteral("missing.mp4")));
    TdxMediaPlayer::StartEarly(dir.path()); // a folder: nothing starts either
    TdxMediaPlayer engine(&panel, facts, captionOn(&panel));
    engine.Initialize(media("video320.mp4"));
    EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
}

TEST_F(EarlyStartTest, AnEngineThatNeverLoadsEndsCleanly) {
    TdxMediaPlayer::StartEarly(media("video720.mp4"));
    {
        TdxMediaPlayer engine(&panel, facts, captionOn(&panel));
        QTest::qWait(300); // the start is well under way
    }
    // Nothing of it is left for the next engine.
    TdxMediaPlayer engine(&panel, facts, captionOn(&panel));
    engine.Initialize(media("video320.mp4"));
    EXPECT_NEAR(double(engine.FrameCount()), 2.0 * Second, 0.1 * Second);
}
