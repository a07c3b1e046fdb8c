// Opening, playing, pausing and stopping files through the main window.
#include "engine/media_engine.h"
#include "platform/file_names.h"
#include "playback/loudness.h"
#include "playback/sizing.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>

namespace {
using Widgets = std::initializer_list<QWidget*>;
const ScreenGeometry Screen1280{1280, 1024, 984, 1280.0 / 1024.0};

struct FitCase {
    const char* what;
    int reportedW, reportedH;
    ScreenGeometry screen;
    int panel;
    bool sized;
    int videoW, videoH, winW, winH, left, top, fullW, fullH;
};

const FitCase fitCases[] = {
    {"720x576 fills its own size", 728, 610, Screen1280, 61, true, 720, 576, 720, 637, 280, 173,
     1280, 1024},
    {"small video gets the minimum width", 328, 274, Screen1280, 61, true, 320, 240, 513, 446, 383,
     269, 1280, 960},
    {"small video without the panel band", 328, 274, Screen1280, 0, true, 320, 240, 513, 385, 383,
     299, 1280, 960},
    {"wider than the screen is scaled to it", 2008, 1034, Screen1280, 61, true, 1280, 640, 1280,
     701, 0, 141, 1280, 640},
    {"taller than the work area is scaled to it", 1608, 1234, Screen1280, 61, true, 1231, 923, 1231,
     984, 24, 0, 1280, 960},
    {"portrait keeps the screen's proportions",
     480,
     854,
     {1920, 1080, 1040, 1920.0 / 1080.0},
     61,
     true,
     480,
     854,
     810,
     500,
     555,
     270,
     1920,
     1080},
    {"a report no larger than the frame has no size", 8, 100, Screen1280, 61, false, 8, 100, 513,
     385, 0, 0, 1280, 1024},
    {"a frame-high report has no size", 300, 34, Screen1280, 61, false, 300, 34, 513, 385, 0, 0,
     1280, 1024},
    {"no video at all", 0, 0, Screen1280, 61, false, 0, 0, 513, 385, 0, 0, 1280, 1024},
};
} // namespace

TEST(VideoFit, CasesAsTable) {
    for (const FitCase& c : fitCases) {
        SCOPED_TRACE(c.what);
        const VideoFit f = FitVideo(c.reportedW, c.reportedH, c.screen, c.panel,
                                    c.screen.screenWidth, c.screen.screenHeight);
        EXPECT_EQ(f.sized, c.sized);
        EXPECT_EQ(f.videoWidth, c.videoW);
        EXPECT_EQ(f.videoHeight, c.videoH);
        EXPECT_EQ(f.fullVideoWidth, c.fullW);
        EXPECT_EQ(f.fullVideoHeight, c.fullH);
        if (c.sized) {
            EXPECT_EQ(f.winW, c.winW);
            EXPECT_EQ(f.winH, c.winH);
            EXPECT_EQ(f.left, c.left);
            EXPECT_EQ(f.top, c.top);
        } else {
            EXPECT_EQ(f.videoAspect, 0.0);
        }
    }
}

TEST(VideoFit, HalvesRoundToEven) {
    // 513 / (4/3) + 61 = 445.75 -> 446; a 1.5 ratio lands on halves.
    EXPECT_EQ(Nearest(2.5), 2);
    EXPECT_EQ(Nearest(3.5), 4);
    EXPECT_EQ(Nearest(-2.5), -2);
}

TEST(Loudness, FormulaAndKeys) {
    EXPECT_DOUBLE_EQ(LoudnessForWidth(81), 0.0);
    EXPECT_EQ(Nearest(LoudnessForWidth(41)), -2469);
    EXPECT_EQ(Nearest(LoudnessForWidth(1)), -4938);

    struct KeyCase {
        bool up;
        int width;
        int newWidth;
        bool send;
    } cases[] = {{false, 4, 1, true},  {false, 1, 1, true},   {false, 50, 45, true},
                 {true, 78, 81, true}, {true, 81, 81, false}, {true, 75, 80, true}};
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.width);
        const LoudnessStep s =
            k.up ? LoudnessUpStep(k.width, -123) : LoudnessDownStep(k.width, -123);
        EXPECT_EQ(s.width, k.newWidth);
        EXPECT_EQ(s.send, k.send);
    }
    EXPECT_EQ(LoudnessUpStep(78, -100).loudness, 0.0);
    EXPECT_EQ(LoudnessUpStep(81, -100).loudness, -100.0);
}

TEST(Seek, TargetAndProgress) {
    EXPECT_EQ(SeekTarget(36'000'000'000LL, 377, 188), 17'952'254'642LL);
    EXPECT_EQ(SeekTarget(36'000'000'000LL, 377, 0), 0);
    EXPECT_EQ(ProgressWidth(377, 30'000'000, 15'000'000), 188); // 188.5 -> 188
}

TEST_F(MainWindowTest, StartsCentredOnTheFullScreenHeight) {
    EXPECT_EQ(form->geometry(), QRect(383, 319, 513, 385));
    EXPECT_EQ(form->windowTitle(), "Kavelo");
    EXPECT_EQ(form->panelVideo->caption(), "VIDEO IS NOT LOADED");
    EXPECT_EQ(State().ProgramDir, QDir::cleanPath(folder.path())); // KAVELO_DATA_DIR
    EXPECT_EQ(State().SeekBarWidth, 377);
    EXPECT_TRUE(form->po->isEnabled());
    EXPECT_FALSE(form->pp->isEnabled());
    EXPECT_FALSE(form->ps->isEnabled());
}

TEST_F(MainWindowTest, VideoPlaysInAWindowOfItsSize) {
    openViaDialog(fixtures::media("video720.mp4"));
    PlayerState& s = State();
    EXPECT_EQ(form->panelVideo->caption(), "VIDEO IS LOADED");
    EXPECT_EQ(s.VideoWidth, 720);
    EXPECT_EQ(s.VideoHeight, 576);
    EXPECT_DOUBLE_EQ(s.VideoAspect, 1.25);
    EXPECT_EQ(form->geometry(), QRect(280, 173, 720, 637));
    EXPECT_EQ(form->panelVideo->geometry(), QRect(0, 0, 720, 576));
    EXPECT_EQ(s.FullVideoWidth, 1280);
    EXPECT_EQ(s.FullVideoHeight, 1024);
    EXPECT_EQ(form->Label1->text(), "video720.mp4");
    EXPECT_EQ(s.RecordFileName, "/video720.ini");
    EXPECT_TRUE(s.Playing);
    EXPECT_TRUE(s.FilmStarted);
    // Playing a single film.
    for (QWidget* on :
         Widgets{form->pp, form->ps, form->pl, form->pz, form->px, form->pc, form->pf, form->pv})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (QWidget* off : Widgets{form->po, form->pa, form->pr, form->pj, form->pb})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(form->Timer3->isActive());

    // Pause, then resume.
    form->ppClick();
    EXPECT_FALSE(s.Playing);
    EXPECT_FALSE(form->pl->isEnabled());
    EXPECT_TRUE(form->ps->isEnabled());
    form->ppClick();
    EXPECT_TRUE(s.Playing);

    // Pause, then stop: back to the start even though the engine was paused.
    form->ppClick();
    form->psClick();
    int64_t pos = -1;
    s.MediaPlayer->GetPlayingPosition(pos);
    EXPECT_LE(pos, 1);
    EXPECT_EQ(form->Panel3->width(), 3);
    EXPECT_FALSE(form->Timer3->isActive());
    EXPECT_TRUE(form->po->isEnabled());
    EXPECT_TRUE(form->pp->isEnabled());
    EXPECT_FALSE(form->ps->isEnabled());
    EXPECT_FALSE(form->pl->isEnabled());
    EXPECT_FALSE(s.FilmStarted);
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(MainWindowTest, SmallAndPortraitVideosAndAudio) {
    openViaDialog(fixtures::media("video320.mp4"));
    EXPECT_EQ(form->size(), QSize(513, 446));
    form->psClick();

    openViaDialog(fixtures::media("portrait.mp4"));
    // 1280 / 984 keeps the screen's proportions: nearest(439 * 1.3008...) = 571.
    EXPECT_EQ(form->size(), QSize(571, 500));
    EXPECT_EQ(form->pos(), QPoint((1280 - 571) / 2, (984 - 500) / 2));
    form->psClick();

    // The extension is compared in lower case.
    openViaDialog(fixtures::media("Song.MP3"));
    EXPECT_EQ(form->panelVideo->caption(), "THE AUDIO IS LOADED");
    EXPECT_EQ(form->geometry(), QRect((1280 - 513) / 2, (984 - 385) / 2, 513, 385));
    EXPECT_TRUE(State().Playing);
    EXPECT_TRUE(State().ShowPanelOnOpen);
    EXPECT_EQ(State().VideoAspect, 0.0);
}

TEST_F(MainWindowTest, UnplayableFileAfterAGoodOne) {
    openViaDialog(fixtures::media("video320.mp4"));
    form->psClick();
    openViaDialog(fixtures::media("broken.mp4"));
    PlayerState& s = State();
    EXPECT_TRUE(s.NothingLoaded);
    EXPECT_EQ(s.DurationValue, 0);
    EXPECT_EQ(form->panelVideo->caption(), "VIDEO IS NOT LOADED");
    EXPECT_TRUE(form->panelVideo->isVisible());
    EXPECT_TRUE(form->Label1->text().isEmpty());
    for (QWidget* off : Widgets{form->pz, form->px, form->pc, form->pp, form->pv})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    for (QWidget* on : Widgets{form->po, form->pa, form->pb})
        EXPECT_TRUE(on->isEnabled());
    ASSERT_EQ(platform::script().messages.size(), 1); // the user is told (reasons tested apart)
    EXPECT_TRUE(platform::script().messages.first().startsWith("The file cannot be played: "));

    // Stop with nothing loaded only enables open and lists.
    form->pa->setEnabled(false);
    form->psClick();
    EXPECT_TRUE(form->pa->isEnabled());
    EXPECT_FALSE(form->ps->isEnabled());
}

TEST_F(MainWindowTest, DialogCancelAndMissingFile) {
    form->poClick(); // no scripted answer: cancelled
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_EQ(form->panelVideo->caption(), "VIDEO IS NOT LOADED");

    openViaDialog(folder.file("nothing-here.mp4"));
    EXPECT_EQ(platform::script().messages,
              QStringList{"The file with this name in this folder is not present."});
    EXPECT_FALSE(State().Playing);

    form->OpenCommandLineFile(folder.file("gone.mp4"));
    EXPECT_EQ(platform::script().messages.size(), 2);
}

TEST_F(MainWindowTest, PlaysToItsEndAndStopsByItself) {
    openViaDialog(fixtures::media("short1.mp4"));
    ASSERT_TRUE(State().Playing);
    EXPECT_TRUE(waitFor([] { return !State().Playing && !State().FilmStarted; }));
    EXPECT_TRUE(form->po->isEnabled());
    EXPECT_FALSE(form->ps->isEnabled());
    EXPECT_EQ(form->Panel3->width(), 3);
    EXPECT_FALSE(State().MediaEnded); // cleared again by Stop
}

TEST_F(MainWindowTest, DroppedFiles) {
    const QString a = fixtures::media("video320.mp4");
    const QString b = fixtures::media("video720.mp4");
    form->DropFiles({a, b, fixtures::media("Song.MP3")});
    EXPECT_EQ(State().OpenFileName, a); // only the first
    EXPECT_TRUE(State().Playing);

    form->DropFiles({b}); // while playing: ignored
    EXPECT_EQ(State().OpenFileName, a);
    form->psClick();

    form->DropFiles({folder.path()}); // a folder is not a file
    EXPECT_EQ(State().OpenFileName, a);
    EXPECT_FALSE(State().Playing);

    form->DropFiles({b});
    EXPECT_EQ(State().OpenFileName, b);
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(MainWindowTest, NonAsciiNamesPlay) {
    const QString name = folder.file(QString::fromUtf8("Фильм 映画 clip.mp4"));
    ASSERT_TRUE(QFile::copy(fixtures::media("short1.mp4"), name));
    form->OpenCommandLineFile(name);
    EXPECT_TRUE(State().Playing);
    EXPECT_EQ(form->Label1->text(), QString::fromUtf8("Фильм 映画 clip.mp4"));
}

// A name that is not UTF-8 reaches the file: the open routine's checks and
// the engine's load use its bytes, not Qt's lossy decoding.
TEST_F(MainWindowTest, NamesThatAreNotUtf8Play) {
    fixtures::RawNames names;
    const QByteArray raw = names.write(folder.path(), "clip\xff\xe9.mp4",
                                       fixtures::readFile(fixtures::media("short1.mp4")));
    const QString name = platform::decodeFileName(raw);
    form->OpenCommandLineFile(name);
    EXPECT_TRUE(platform::script().messages.isEmpty())
        << platform::script().messages.join('|').toStdString();
    EXPECT_TRUE(State().Playing);
    EXPECT_EQ(State().OpenFileName, name);
    EXPECT_GT(State().DurationValue, 0);
    form->psClick();

    openViaDialog(name);
    EXPECT_TRUE(State().Playing);
    form->psClick();

    // A FIFO with such a name is still refused before the engine sees it.
    form->OpenCommandLineFile(platform::decodeFileName(names.fifo(folder.path(), "pipe\xff.mp4")));
    EXPECT_EQ(platform::script().messages,
              QStringList{"The file with this name in this folder is not present."});
    EXPECT_FALSE(State().Playing);
}

TEST_F(MainWindowTest, SeekBarAndLoudnessBar) {
    openViaDialog(fixtures::media("video720.mp4"));
    PlayerState& s = State();
    form->Image2MouseDown(188);
    int64_t pos = 0;
    s.MediaPlayer->GetPlayingPosition(pos);
    EXPECT_EQ(pos, SeekTarget(s.DurationValue, 377, 188));
    EXPECT_EQ(form->Panel3->width(), 188);

    form->Image4MouseDown(41);
    EXPECT_EQ(form->Panel5->width(), 41);
    EXPECT_EQ(Nearest(s.Loudness), -2469);
    int vol = 0;
    ASSERT_EQ(s.MediaPlayer->GetVolume(vol), S_OK);
    EXPECT_NEAR(vol, -2469, 2);
    form->LoudnessDown();
    EXPECT_EQ(form->Panel5->width(), 36);
}

TEST_F(MainWindowTest, SlowMotionAndRewind) {
    openViaDialog(fixtures::media("video720.mp4"));
    PlayerState& s = State();
    ASSERT_GT(s.NormalRate, 0.0);
    form->mskvClick(4);
    EXPECT_EQ(s.SpeedFactor, 4);
    form->pxClick();
    EXPECT_DOUBLE_EQ(s.CurrentRate, s.NormalRate / 4);
    EXPECT_TRUE(form->Timer7->isActive());
    // A new factor while slowed: back to normal first, and stays there.
    form->mskvClick(7);
    EXPECT_DOUBLE_EQ(s.CurrentRate, s.NormalRate);
    EXPECT_EQ(s.SpeedFactor, 7);
    EXPECT_FALSE(form->Shape1->isVisible());

    // Rewind while paused measures no progress and does nothing.
    form->Image2MouseDown(300);
    form->ppClick();
    QTest::qWait(300); // let the seek settle on its frame
    int64_t before = 0, after = 0;
    s.MediaPlayer->GetPlayingPosition(before);
    form->mpnv1Click();
    s.MediaPlayer->GetPlayingPosition(after);
    EXPECT_EQ(before, after);

    // Playing, it jumps back about ten seconds (to the start of this short clip):
    // behind where it was, however long a busy machine took meanwhile.
    form->Image2MouseDown(250);
    form->ppClick();
    s.MediaPlayer->GetPlayingPosition(before);
    ASSERT_GT(before, 5'000'000);
    form->mpnv1Click();
    s.MediaPlayer->GetPlayingPosition(after);
    EXPECT_LT(after, before);
}

TEST_F(MainWindowTest, HeldRewindAndSlowMotionKeysWaitOnce) {
    openViaDialog(fixtures::media("video720.mp4"));
    form->Image2MouseDown(250);
    const ulong t0 = 1'000'000;
    auto press = [](int key, ulong stamp, bool repeat) {
        auto* e = new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        e->setTimestamp(stamp);
        return e;
    };
    for (int key : {Qt::Key_L, Qt::Key_X}) {
        // A key held down: its first press, then 200 repeats 2 ms apart
        // waiting in the window's queue behind it.
        for (int i = 1; i <= 200; ++i)
            QCoreApplication::postEvent(form.get(), press(key, t0 + 2 * ulong(i), true));
        QElapsedTimer t;
        t.start();
        std::unique_ptr<QKeyEvent> first(press(key, t0, false));
        QCoreApplication::sendEvent(form.get(), first.get());
        QCoreApplication::processEvents();
        EXPECT_LT(t.elapsed(), 3000) << "one or two waits of 500 ms, not a hundred";
    }
    // Presses that the wait held back arrive after it: one pressed while it ran
    // is part of it, a later one is a command of its own.
    EXPECT_DOUBLE_EQ(State().CurrentRate, State().NormalRate);
    std::unique_ptr<QKeyEvent> start(press(Qt::Key_L, t0 + 10'000, false));
    QCoreApplication::sendEvent(form.get(), start.get());
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QKeyEvent> during(press(Qt::Key_L, t0 + 10'100, true));
    QCoreApplication::sendEvent(form.get(), during.get());
    EXPECT_LT(t.elapsed(), 400) << "taken as one with the wait it was pressed in";
    t.restart();
    std::unique_ptr<QKeyEvent> later(press(Qt::Key_L, t0 + 20'000, true));
    QCoreApplication::sendEvent(form.get(), later.get());
    EXPECT_GE(t.elapsed(), 500);

    // A press made on purpose that reaches the window while the wait runs
    // (sent by another window) is not run inside it, but right after it.
    const uint64_t jumps = State().MediaPlayer->JumpCount();
    qint64 inside = -1;
    QTimer::singleShot(100, form.get(), [&] {
        QElapsedTimer sent;
        sent.start();
        std::unique_ptr<QKeyEvent> second(press(Qt::Key_L, t0 + 30'100, false));
        QCoreApplication::sendEvent(form.get(), second.get());
        inside = sent.elapsed();
    });
    std::unique_ptr<QKeyEvent> first(press(Qt::Key_L, t0 + 30'000, false));
    QCoreApplication::sendEvent(form.get(), first.get());
    EXPECT_GE(inside, 0);
    EXPECT_LT(inside, 300) << "no second wait inside the first";
    EXPECT_EQ(State().MediaPlayer->JumpCount(), jumps + 1);
    EXPECT_TRUE(waitFor([&] { return State().MediaPlayer->JumpCount() == jumps + 2; }, 5000))
        << "the second press rewinds once the first is done";
}
