// The playing controls added beside the specified ones: jumps both ways, the
// time on screen, going on where a film was left (its record), the settings
// file and window, on the real program with a film of one colour per second.
#include "app/commands.h"
#include "app/help_window.h"
#include "app/settings_window.h"
#include "playback/play_texts.h"
#include "playback/player_settings.h"
#include "playback/screenshot_file.h"
#include "records/record_io.h"
#include "resume/continue_points.h"
#include "support/main_window.h"
#include "support/mount_namespace.h"
#include "widgets/panel.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QtEndian>
#include <cerrno>

namespace {
// Checks the playing controls from their parts up to the whole window. The first tests call the
// text, record, settings and screenshot functions directly, on temporary folders; PlayControlsTest
// then sends keys and menu triggers to the window and reads the outcome from the engine's
// position, the labels and the files written. Times are counted in ticks of 100 ns throughout, so
// one second is 10,000,000. Seeking is not instant, so the window tests wait for the engine to
// arrive before they act on a position.
constexpr int64_t Second = 10'000'000;
using resume::ContinuePoint;

TEST(PlayTexts, TimesNamesAndSpeedSteps) {
    EXPECT_EQ(playback::clockText(0), "0:00:00");
    EXPECT_EQ(playback::clockText(-5), "0:00:00");
    // 3600 + 754 seconds is 1:12:34, and the added 9,999,999 ticks stop one short of the next
    // second: clock texts round down. A negative time, as above, shows as zero.
    EXPECT_EQ(playback::clockText((3600 + 12 * 60 + 34) * Second + 9'999'999), "1:12:34");
    EXPECT_EQ(playback::positionText(754 * Second, 6300 * Second), "0:12:34 / 1:45:00");
    EXPECT_EQ(playback::continueOffer(2530 * Second), "Continue from 0:42:10 – press I");
    EXPECT_EQ(playback::speedText(1.5), "Speed: 1.5");
    EXPECT_EQ(playback::speedText(0.25), "Speed: 0.25");
    EXPECT_EQ(playback::delayText("Audio delay", 100), "Audio delay: +100 ms");
    EXPECT_EQ(playback::delayText("Subtitle delay", -300), "Subtitle delay: -300 ms");

    // 754 seconds is 12:34 and 5,670,000 ticks are 567 ms. The folder and the last extension are
    // dropped, so in the next case "My.Film.2020" keeps its inner dots, and the time is written
    // with dashes instead of colons.
    EXPECT_EQ(playback::screenshotName("/films/Film.mkv", 754 * Second + 5'670'000, "png"),
              "Film 0-12-34.567.png");
    EXPECT_EQ(playback::screenshotName("/films/My.Film.2020.mp4", 0, "jpg"),
              "My.Film.2020 0-00-00.000.jpg");

    // Speeds move by tenths between 0.25 and 4.0 and stay put at either end. The lower end is off
    // the grid of tenths: 0.3 steps down to 0.25, and 0.25 steps up to 0.3, not 0.35. An uneven
    // 1.97 lands on the grid at 2.1, not at 2.07.
    struct Step {
        double from;
        int direction;
        double to;
    } steps[] = {{1.0, 1, 1.1},  {1.0, -1, 0.9}, {0.3, -1, 0.25}, {0.25, -1, 0.25},
                 {0.25, 1, 0.3}, {3.9, 1, 4.0},  {4.0, 1, 4.0},   {1.97, 1, 2.1}};
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(playback::nextSpeed(s.from, s.direction), s.to)
            << s.from << " " << s.direction;
}

TEST(ContinueRecord, WritesReadsAndKeepsItsLimit) {
    const QList<ContinuePoint> points{{"/a/Film.mkv", 42 * Second}, {"/b/Film.mkv", 7 * Second}};
    const auto bytes = resume::encodeContinuePoints(points);
    ASSERT_TRUE(bytes);
    // The record starts with four letters and a version byte, so the 32-bit little-endian count of
    // entries sits at offset 5.
    EXPECT_EQ(bytes->left(5), QByteArray("KVCP\x01", 5));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes->constData() + 5), 2u);
    EXPECT_EQ(resume::decodeContinuePoints(*bytes), points);
    // Decoding stops after the counted entries, so bytes that follow them do no harm.
    EXPECT_EQ(resume::decodeContinuePoints(*bytes + "later"), points);

    // The latest first, one entry per full path, the oldest falling off.
    QList<ContinuePoint> list;
    // Five more than fit are added, so /f/0.mkv to /f/4.mkv fall off the end and the last one
    // added, number MaxContinuePoints + 4, stands first.
    for (int i = 0; i < resume::MaxContinuePoints + 5; ++i)
        list = resume::withPoint(list, QStringLiteral("/f/%1.mkv").arg(i), i * Second);
    ASSERT_EQ(list.size(), resume::MaxContinuePoints);
    EXPECT_EQ(list.first().film, QStringLiteral("/f/%1.mkv").arg(resume::MaxContinuePoints + 4));
    EXPECT_FALSE(resume::findPoint(list, "/f/0.mkv"));
    // Storing a path again puts it at the front with its new place; giving no place, as further
    // down, takes the path out.
    list = resume::withPoint(list, "/f/10.mkv", 99 * Second);
    EXPECT_EQ(list.first(), (ContinuePoint{"/f/10.mkv", 99 * Second}));
    EXPECT_EQ(list.count(ContinuePoint{"/f/10.mkv", 99 * Second}), 1);
    list = resume::withPoint(list, "/f/10.mkv", std::nullopt);
    EXPECT_FALSE(resume::findPoint(list, "/f/10.mkv"));

    // The decoder takes a record whole or refuses it, with no partial list. The byte arrays that
    // contain zeros are given with their length, because without it QByteArray would stop at the
    // first zero. In the last case the eight 0xff bytes read as a signed place of -1.
    struct Case {
        const char* what;
        QByteArray bytes;
    } broken[] = {
        {"empty", {}},
        {"another magic word", "KVCX" + bytes->mid(4)},
        {"another version", "KVCP\x02" + bytes->mid(5)},
        {"count over the limit", QByteArray("KVCP\x01\xff\x00\x00\x00", 9)},
        {"cut in an entry", bytes->left(bytes->size() - 3)},
        {"empty path",
         QByteArray("KVCP\x01\x01\x00\x00\x00\x00\x00\x00\x00", 13) + QByteArray(8, 0)},
        {"negative place",
         QByteArray("KVCP\x01\x01\x00\x00\x00\x02\x00\x00\x00/\x00", 15) + QByteArray(8, '\xff')},
    };
    for (const Case& c : broken)
        EXPECT_FALSE(resume::decodeContinuePoints(c.bytes)) << c.what;
    // The encoder refuses what must not get into the file: an empty path, a negative place, a path
    // of 1001 characters. It returns no bytes at all rather than leaving the bad entry out.
    EXPECT_FALSE(resume::encodeContinuePoints({{"", 1}}));
    EXPECT_FALSE(resume::encodeContinuePoints({{"/a", -1}}));
    EXPECT_FALSE(resume::encodeContinuePoints({{QString(1001, 'p'), 1}}));
}

TEST(ContinueRecord, TheFileKeepsWhatItDidNotMake) {
    fixtures::ProgramFolder folder;
    const resume::ContinueFile file{folder.file(resume::ContinueFileName)};
    EXPECT_TRUE(file.load().isEmpty());
    EXPECT_TRUE(file.store("/a/Film.mkv", std::nullopt)); // nothing to forget: nothing written
    EXPECT_FALSE(QFile::exists(file.path));
    ASSERT_TRUE(file.store("/a/Film.mkv", 42 * Second));
    ASSERT_TRUE(file.store("/b/Film.mkv", 7 * Second));
    EXPECT_EQ(resume::findPoint(file.load(), "/a/Film.mkv"), 42 * Second);
    EXPECT_EQ(resume::findPoint(file.load(), "/b/Film.mkv"), 7 * Second);
    ASSERT_TRUE(file.store("/a/Film.mkv", std::nullopt));
    EXPECT_EQ(file.load(), (QList<ContinuePoint>{{"/b/Film.mkv", 7 * Second}}));

    // Someone else's bytes under that name stay as they are.
    fixtures::writeFile(file.path, "not a record of ours");
    // An empty list alone cannot tell a missing file from one with strange contents, so load
    // reports the latter through the flag. A store then fails with EINVAL before it touches the
    // file.
    bool foreign = false;
    EXPECT_TRUE(file.load(&foreign).isEmpty());
    EXPECT_TRUE(foreign);
    EXPECT_EQ(file.store("/a/Film.mkv", 5 * Second).code, EINVAL);
    EXPECT_EQ(fixtures::readFile(file.path), "not a record of ours");
}

TEST(PlayerSettingsFile, DefaultsRoundTripAndBadValues) {
    fixtures::ProgramFolder folder;
    const QString path = folder.file(playback::SettingsFileName);
    const playback::PlayerSettings defaults;
    EXPECT_EQ(playback::loadSettings(path), defaults);
    EXPECT_TRUE(defaults.hardwareDecoding && defaults.continuePoints && defaults.seekPreviews);

    playback::PlayerSettings s;
    s.hardwareDecoding = false;
    s.continuePoints = false;
    s.seekPreviews = false;
    s.keepLoudness = true;
    s.shortJumpSeconds = 5;
    s.longJumpSeconds = 300;
    // Quotes, backslash, semicolon, equals sign, comma, hash and a letter outside ASCII can each
    // upset a settings file of key=value lines, so this path must come back exactly as it was
    // stored.
    s.screenshotFolder = QStringLiteral("/home/me/My \"shots\"\\ ü;=,#x");
    s.screenshotFormat = "jpg";
    s.loudness = -1234;
    ASSERT_TRUE(playback::storeSettings(path, s));
    EXPECT_EQ(playback::loadSettings(path), s);

    // Each value is unreadable or out of its range, and each must give way to its default: a jump
    // of 0 or 99999 seconds is not accepted, nor is a loudness of 7, while -1234 above was kept.
    fixtures::writeFile(path, "[General]\nhardwareDecoding=maybe\nshortJumpSeconds=0\n"
                              "longJumpSeconds=99999\nscreenshotFormat=bmp\nloudness=7\n");
    EXPECT_EQ(playback::loadSettings(path), defaults);
}

QImage colourPicture(QColor c) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

TEST(Screenshots, SavedWholeNeverReplacingAFile) {
    QTemporaryDir dir;
    // Neither folder of this path exists yet; saving the first picture has to create both.
    const QString folder = dir.filePath("Pictures/Kavelo");
    const QString name = "Film 0-00-12.500.png";
    const auto first = playback::saveScreenshot(folder, name, colourPicture(Qt::red), "png");
    ASSERT_TRUE(first.status) << first.message.toStdString();
    EXPECT_EQ(first.path, folder + "/" + name);
    EXPECT_EQ(first.message, "Screenshot: Film 0-00-12.500.png");
    EXPECT_EQ(QImage(first.path).pixelColor(10, 10), QColor(Qt::red));
    // The name is taken now, so the number goes in before the extension. The first picture must
    // still be red afterwards, which shows that it was not written over.
    const auto second = playback::saveScreenshot(folder, name, colourPicture(Qt::blue), "png");
    ASSERT_TRUE(second.status);
    EXPECT_EQ(second.path, folder + "/Film 0-00-12.500 (2).png");
    EXPECT_EQ(QImage(first.path).pixelColor(10, 10), QColor(Qt::red));
    // Hidden files are counted too, so a temporary file left behind by saving would make this more
    // than 2.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    const auto jpeg =
        playback::saveScreenshot(folder, "Film 0-00-00.000.jpg", colourPicture(Qt::green), "jpg");
    ASSERT_TRUE(jpeg.status);
    EXPECT_EQ(QImageReader(jpeg.path).format(), "jpeg");
    EXPECT_FALSE(playback::saveScreenshot(folder, name, QImage(), "png").status);
}

// Run inside a namespace: "ro" is a read-only folder, "full" a 64 KiB disk filled up.
TEST(ScreenshotsInNamespace, AFullOrReadOnlyFolderIsSaidAndLeftAsItWas) {
    const QString root = qEnvironmentVariable("KAVELO_NS_DIR");
    if (root.isEmpty()) GTEST_SKIP() << "run by ScreenshotsOnRealDisks";
    QFile filler(root + "/full/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    // Flushing after each 4 KiB block brings the full disk to light inside the loop. Otherwise the
    // last blocks could sit in QFile's buffer and the loop would go on too long.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    // Noise does not compress: the picture needs far more than what is left.
    QImage noise(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, uint(qHash(x * 7919 + y)));
    struct Case {
        const char* folder;
        // The second folder does not exist and cannot be created, so the failure comes from making
        // the folder and not from writing the picture. The error code must reach the caller in
        // both cases.
        int code;
    } cases[] = {{"ro", EROFS}, {"ro/Kavelo", EROFS}, {"full", ENOSPC}};
    for (const Case& c : cases) {
        const QString folder = root + "/" + c.folder;
        const auto r = playback::saveScreenshot(folder, "Film 0-00-01.000.png", noise, "png");
        EXPECT_EQ(r.status.code, c.code) << c.folder;
        EXPECT_TRUE(r.path.isEmpty());
        EXPECT_TRUE(r.message.startsWith("The screenshot cannot be saved in " + folder + ": "))
            << r.message.toStdString();
    }
    // Only the filler may remain: a picture cut short by the full disk has to be removed again,
    // under its final name or a hidden one.
    EXPECT_EQ(QDir(root + "/full").entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    EXPECT_TRUE(QDir(root + "/ro").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ScreenshotsOnRealDisks, ReadOnlyAndFull) {
    // The variable is set when the program runs inside the namespace; there this test must not
    // start another one.
    if (!qEnvironmentVariableIsEmpty("KAVELO_NS_DIR"))
        GTEST_SKIP() << "already inside the namespace";
    if (!fixtures::mountNamespacesAllowed())
        GTEST_SKIP() << "user namespaces are not permitted here";
    QTemporaryDir dir;
    // Both folders must exist beforehand, as a mount needs a place to go.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("ro")) && QDir().mkpath(dir.filePath("full")));
    // The bind mount turns "ro" into a mount of its own, so the read-only remount applies to it
    // and not to the disk around it. The checks themselves are the tests named by the last
    // argument, run where these mounts can be seen.
    fixtures::expectPassesInMountNamespace(
        dir.path(),
        "mount --bind \"$1/ro\" \"$1/ro\"; mount -o remount,bind,ro \"$1/ro\"; "
        "mount -t tmpfs -o size=64k tmpfs \"$1/full\"",
        "ScreenshotsInNamespace.*");
}

class PlayControlsTest : public MainWindowTest {
protected:
    // The event is sent, not posted, so the window has handled the key by the time this returns.
    // An ignored key fails the check, which catches keys that no longer have a handler.
    void press(int key, bool repeat = false) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(form.get(), &e);
        EXPECT_TRUE(e.isAccepted()) << key;
    }
    // Opens the film paused, at its start.
    void openPaused(const QString& film) {
        openViaDialog(film);
        // P switches between playing and paused, so the film has to be playing first or the press
        // would do the opposite. A failed ASSERT leaves this helper only; the calling test goes
        // on.
        ASSERT_TRUE(State().Playing);
        press(Qt::Key_P);
        ASSERT_FALSE(State().Playing);
    }
    // A fifth of a second, 2,000,000 ticks either way, since a seek need not land on the exact
    // tick.
    static bool near(int64_t a, int64_t b) { return std::llabs(a - b) <= Second / 5; }
};

TEST_F(PlayControlsTest, JumpsLandTheirLengthAwayAlsoWhenHeld) {
    openPaused(fixtures::media("hues.mp4"));
    State().MediaPlayer->SetPlayingPosition(70 * Second);
    // Each row starts where the one before ended, so their order matters. End and Home move ten
    // seconds, Page Down and Page Up a minute: 70 + 10 = 80, + 60 = 140, - 10 = 130, - 60 = 70, -
    // 60 = 10, and the last would give -50 but stops at 0.
    struct Jump {
        int key;
        int64_t to;
    } jumps[] = {{Qt::Key_End, 80},    {Qt::Key_PageDown, 140}, {Qt::Key_Home, 130},
                 {Qt::Key_PageUp, 70}, {Qt::Key_PageUp, 10},    {Qt::Key_PageUp, 0}};
    for (const Jump& j : jumps) {
        press(j.key);
        EXPECT_TRUE(waitFor([&] { return near(enginePosition(), j.to * Second); }, 5000))
            << j.key << " " << enginePosition();
        EXPECT_TRUE(form->TimeLabel->text().startsWith(playback::clockText(j.to * Second)))
            << form->TimeLabel->text().toStdString();
    }
    // Held: each repeat builds on the one before, and the end is exact.
    press(Qt::Key_End);
    // One press and five repeats from 0 make six jumps of ten seconds, so 60. Were each repeat
    // counted from the engine's position, which lags behind while it seeks, the sum would fall
    // short.
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_End, true);
    EXPECT_TRUE(waitFor([&] { return near(enginePosition(), 60 * Second); }, 5000))
        << enginePosition();
    EXPECT_EQ(form->TimeLabel->text(), "0:01:00 / 0:02:30");
    EXPECT_TRUE(form->TimeLabel->isVisible());
    // The items of the popup menu do the same.
    form->mBack10->trigger();
    EXPECT_TRUE(waitFor([&] { return near(enginePosition(), 50 * Second); }, 5000));
}

TEST_F(PlayControlsTest, AFilmClosedMidwayOffersItsPlaceAndIGoesThere) {
    const QString first = fixtures::copyMedia("hues.mp4", folder.file("one/Film.mp4"));
    const QString second = fixtures::copyMedia("hues.mp4", folder.file("two/Film.mp4"));
    auto leaveAt = [&](const QString& film, int64_t at) {
        openPaused(film);
        State().MediaPlayer->SetPlayingPosition(at);
        // S must wait until the engine has arrived, because the place recorded is where the film
        // stands when it is stopped.
        ASSERT_TRUE(waitFor([&] { return near(enginePosition(), at); }, 5000));
        press(Qt::Key_S);
    };
    leaveAt(first, 42 * Second);
    leaveAt(second, 95 * Second);

    openViaDialog(first);
    EXPECT_EQ(form->Label1->text(), "Continue from 0:00:42 – press I");
    press(Qt::Key_I);
    // The film plays on after the jump, so the position has a lower bound with the usual tolerance
    // and a loose upper one instead of a near comparison.
    EXPECT_TRUE(waitFor([&] { return enginePosition() >= 42 * Second - Second / 5; }, 5000));
    EXPECT_LT(enginePosition(), 50 * Second);
    press(Qt::Key_S);

    openViaDialog(second); // the same name in another folder keeps its own place
    EXPECT_EQ(form->Label1->text(), "Continue from 0:01:35 – press I");
    press(Qt::Key_S);

    // N keeps the place in its own record; the continue record forgets it.
    openViaDialog(second);
    form->pnClick();
    const auto kept = resume::ContinueFile{DataPath(resume::ContinueFileName)}.load();
    EXPECT_FALSE(resume::findPoint(kept, second));
    EXPECT_TRUE(resume::findPoint(kept, first));

    // Turned off: nothing is offered, and I does nothing.
    form->mRememberPlaces->trigger();
    EXPECT_FALSE(form->Settings().continuePoints);
    openViaDialog(first);
    EXPECT_EQ(form->Label1->text(), "Film.mp4");
    press(Qt::Key_I);
    EXPECT_LT(enginePosition(), 5 * Second);
}

TEST_F(PlayControlsTest, QuittingMidFilmKeepsThePlace) {
    const QString film = fixtures::copyMedia("hues.mp4", folder.file("Film.mp4"));
    openPaused(film);
    State().MediaPlayer->SetPlayingPosition(33 * Second);
    ASSERT_TRUE(waitFor([&] { return near(enginePosition(), 33 * Second); }, 5000));
    // Closing the window without pressing S takes another way out, and it too must write the place
    // before the film is let go.
    form->close();
    const auto kept = resume::ContinueFile{DataPath(resume::ContinueFileName)}.load();
    ASSERT_TRUE(resume::findPoint(kept, film));
    EXPECT_TRUE(near(*resume::findPoint(kept, film), 33 * Second));
}

TEST_F(PlayControlsTest, AnABLoopRepeatsUntilItsThirdPress) {
    openViaDialog(fixtures::media("hues.mp4"));
    ASSERT_TRUE(State().Playing);
    State().MediaPlayer->SetPlayingPosition(20 * Second);
    ASSERT_TRUE(waitFor([] { return enginePosition() >= 20 * Second; }, 5000));
    press(Qt::Key_D);
    // Read just after the press, so it may lie slightly past the start the loop really uses; the
    // checks below leave half a second for that.
    const int64_t a = enginePosition();
    EXPECT_TRUE(form->Label1->text().startsWith("Loop from 0:00:2"))
        << form->Label1->text().toStdString();
    // The loop has to be at least a second long, or the half-second marks used below could not
    // tell its start from its end.
    ASSERT_TRUE(waitFor([&] { return enginePosition() >= a + Second; }, 5000));
    press(Qt::Key_D);
    const int64_t b = enginePosition();
    EXPECT_TRUE(form->Label1->text().startsWith("Loop 0:00:2"))
        << form->Label1->text().toStdString();
    // Round and round: back near the start each time the end is reached.
    for (int round = 0; round < 2; ++round) {
        // The end is at least a second past a, so coming under a + 0.5 s takes a jump back.
        // Waiting to pass that mark again keeps the second round from being satisfied by the first
        // jump.
        ASSERT_TRUE(waitFor([&] { return enginePosition() < a + Second / 2; }, 5000)) << round;
        ASSERT_TRUE(waitFor([&] { return enginePosition() > a + Second / 2; }, 5000)) << round;
        EXPECT_LT(enginePosition(), b + Second / 2);
    }
    // A brief message covers the line for a while; when it goes, the loop must be named there
    // again.
    form->ShowBriefMessage("x", 1);
    EXPECT_TRUE(waitFor([&] { return form->Label1->text().contains("   Loop 0:00:2"); }, 2000))
        << form->Label1->text().toStdString();
    press(Qt::Key_D);
    EXPECT_EQ(form->Label1->text(), "Loop off");
    // A loop still in force would have turned back at b, so getting a second beyond it proves the
    // loop is off.
    EXPECT_TRUE(waitFor([&] { return enginePosition() > b + Second; }, 5000));
}

TEST_F(PlayControlsTest, SettingsWindowKeepsItsChangesInTheFile) {
    const QString path = DataPath(playback::SettingsFileName);
    press(Qt::Key_F5);
    ASSERT_TRUE(form->SettingsWindow);
    TSettingsWindow& w = *form->SettingsWindow;
    EXPECT_TRUE(w.seekPreviews->isChecked());
    EXPECT_TRUE(w.hardwareDecoding->isChecked());
    w.seekPreviews->setChecked(false);
    w.shortJump->setValue(5);
    // The file is read back while the window is still open: a change is stored as it is made, with
    // no closing or confirming step.
    EXPECT_FALSE(playback::loadSettings(path).seekPreviews);
    EXPECT_EQ(playback::loadSettings(path).shortJumpSeconds, 5);
    // The seek previews' own popup item shows the same setting, and sets it.
    QAction* previews = nullptr;
    for (QAction* a : form->Menu1->actions())
        if (a->text() == "Seek previews") previews = a;
    ASSERT_TRUE(previews);
    EXPECT_FALSE(previews->isChecked());
    // Triggering the item flips the setting back on. The open window must follow, and the short
    // jump of 5 must survive, since storing one setting may not reset the others.
    previews->trigger();
    EXPECT_TRUE(w.seekPreviews->isChecked());
    EXPECT_TRUE(playback::loadSettings(path).seekPreviews);
    EXPECT_EQ(playback::loadSettings(path).shortJumpSeconds, 5);
    // The popup item and the window show one setting.
    form->mHardwareDecoding->trigger();
    EXPECT_FALSE(w.hardwareDecoding->isChecked());
    EXPECT_FALSE(playback::loadSettings(path).hardwareDecoding);
    w.close();
    // The pointer is cleared some time after close, once events have run, so the test waits for
    // it. The reference w must not be used from here on.
    EXPECT_TRUE(waitFor([&] { return form->SettingsWindow == nullptr; }, 2000));
}

TEST_F(PlayControlsTest, AddedKeysAreFreeInTheMapAndListed) {
    for (const KeyRoute& r : AddedKeyRoutes()) {
        // A null result means the specified key map does not use this key, so the added route
        // cannot clash with it.
        EXPECT_EQ(FindKeyRoute(r.key), nullptr) << r.key;
        // The item is a pointer to a member of the form. It must be checked before the next line
        // applies it, and the action it leads to must exist as well.
        ASSERT_TRUE(r.item) << r.key; // each has its popup item
        EXPECT_TRUE(form.get()->*(r.item)) << r.key;
    }
    for (const char* word :
         {"Home and End", "Page Up and Page Down", "press I", "F5", "D - an A-B loop"})
        EXPECT_TRUE(TForm6::helpText().contains(QLatin1String(word))) << word;
}

} // namespace
