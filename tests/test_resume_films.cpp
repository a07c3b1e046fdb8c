// Stopping a single film with N and resuming it from the suspended-films
// window, with real playback of generated media.
#include "app/desktop/command_line.h"
#include "editing/edit_record.h"
#include "engine/media_engine.h"
#include "platform/file_names.h"
#include "records/names.h"
#include "records/record_folder.h"
#include "records/stop_records.h"
#include "resume/suspended_films_window.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {
constexpr int64_t Second = 10'000'000;
using fixtures::copyMedia;
using fixtures::pathOfLength;

QString filmRecord(const QString& name) {
    return DataPath("Kavelo_stop") + "/" + name;
}

void writeFilmRecord(const QString& name, const records::FilmStopRecord& r) {
    fixtures::writeFile(filmRecord(name), *records::encodeFilmStop(r));
}

// Runs act once the suspended-films window is shown (it is modal, so this has
// to be queued before the command that opens it); closes it afterwards if
// act left it open.
void whenFilmsWindowShown(std::function<void(TForm11&)> act) {
    whenShown(Form11, act);
}

class FilmResumeTest : public MainWindowTest {
protected:
    // Plays path through the open dialog.
    void play(const QString& path) {
        openViaDialog(path);
        ASSERT_TRUE(State().FilmStarted);
    }
};
} // namespace

TEST_F(FilmResumeTest, NWritesTheFilmRecordAfterStopping) {
    const QString film = copyMedia("video720.mp4", folder.file("Films/Rain.avi"));
    play(film);
    PlayerState& s = State();
    s.Loudness = -50;
    s.PlayPosition = 125'000'000; // as the progress timer last read it
    form->pnClick();
    EXPECT_FALSE(s.FilmStarted);
    EXPECT_FALSE(s.Playing);
    const QByteArray bytes = fixtures::readFile(filmRecord("Rain.ini"));
    EXPECT_EQ(bytes.size(), 17 + 2 * film.size());
    EXPECT_EQ(records::decodeFilmStop(bytes), (records::FilmStopRecord{film, 125'000'000, -50, 0}));
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(FilmResumeTest, PathOf1000UnitsIsRecordedAnd1001IsNot) {
    const QString at1000 = copyMedia("video320.mp4", pathOfLength(folder.path(), 1000, "a.mp4"));
    play(at1000);
    form->pnClick();
    EXPECT_EQ(records::decodeFilmStop(fixtures::readFile(filmRecord("a.ini")))->path, at1000);

    const QString at1001 = copyMedia("video320.mp4", pathOfLength(folder.path(), 1001, "b.mp4"));
    play(at1001);
    form->pnClick();
    EXPECT_FALSE(State().FilmStarted);
    EXPECT_FALSE(QFile::exists(filmRecord("b.ini")));
    EXPECT_TRUE(QFileInfo(DataPath("Kavelo_stop")).isDir());
}

// Films of one file name elsewhere, or with another extension, keep records
// of their own: the name of another film's record gets the next number.
TEST_F(FilmResumeTest, FilmsOfOneNameKeepRecordsOfTheirOwn) {
    const QString first = copyMedia("video320.mp4", folder.file("A/x.mp4"));
    const QString second = copyMedia("video320.mp4", folder.file("B/x.mkv"));
    PlayerState& s = State();
    for (const auto& [film, at] : {std::pair{first, 5}, {second, 7}, {first, 9}}) {
        play(film);
        s.PlayPosition = at * Second;
        form->pnClick();
    }
    EXPECT_EQ(QDir(DataPath("Kavelo_stop")).entryList(QDir::Files),
              (QStringList{"x (2).ini", "x.ini"}));
    EXPECT_EQ(records::decodeFilmStop(fixtures::readFile(filmRecord("x.ini"))),
              (records::FilmStopRecord{first, 9 * Second, -50, 0}))
        << "the first film's own record replaced";
    EXPECT_EQ(records::decodeFilmStop(fixtures::readFile(filmRecord("x (2).ini"))),
              (records::FilmStopRecord{second, 7 * Second, -50, 0}));
}

TEST_F(FilmResumeTest, NamesInAnotherLetterCaseAreTheSameRecord) {
    // The record folder exists in another case: it is the one used. A record
    // of the film in another case (as an earlier build or another file system
    // left it) is the film's own.
    QDir().mkpath(folder.file("kavelo_STOP"));
    const QString first = copyMedia("video320.mp4", folder.file("A/X.mp4"));
    const QString second = copyMedia("video320.mp4", folder.file("B/x.mkv"));
    fixtures::writeFile(folder.file("kavelo_STOP/x.INI"),
                        *records::encodeFilmStop({first, Second, 0, 0}));
    play(first);
    form->pnClick();
    play(second);
    form->pnClick();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"A", "B", "kavelo_STOP"}));
    EXPECT_EQ(QDir(folder.file("kavelo_STOP")).entryList(QDir::Files),
              (QStringList{"x (2).ini", "x.INI"}));
    EXPECT_EQ(records::decodeFilmStop(fixtures::readFile(folder.file("kavelo_STOP/x.INI")))->path,
              first);
    EXPECT_EQ(
        records::decodeFilmStop(fixtures::readFile(folder.file("kavelo_STOP/x (2).ini")))->path,
        second);
}

TEST_F(FilmResumeTest, FolderThatCannotBeMadeShowsThePlatformError) {
    fixtures::writeFile(DataPath("Kavelo_stop"), "not a folder");
    play(fixtures::media("video320.mp4"));
    form->pnClick();
    EXPECT_FALSE(State().FilmStarted); // stopped all the same
    ASSERT_EQ(platform::script().errors.size(), 1);
    EXPECT_FALSE(platform::script().errors.first().isEmpty());
}

TEST_F(FilmResumeTest, ResumingThroughNPlaysFromThePositionAtTheStoredLoudness) {
    const QString film = copyMedia("video720.mp4", folder.file("Films/Rain.mp4"));
    writeFilmRecord("Rain.ini", {film, 2 * Second, -2500, 7}); // flag 7: not edited
    writeFilmRecord("Other.ini", {copyMedia("video320.mp4", folder.file("o.mp4")), 0, 0, 0});
    PlayerState& s = State();
    QStringList shown;
    whenFilmsWindowShown([&](TForm11& w) {
        EXPECT_EQ(w.windowTitle(), "The list of the suspended films");
        shown = w.Memo1->lines();
        w.Memo1->setCaret(1);
        w.Panel1Click();
    });
    form->pnClick();
    EXPECT_EQ(shown, (QStringList{"Other.ini", "Rain.ini"}));
    EXPECT_EQ(Form11, nullptr);
    EXPECT_TRUE(s.Playing);
    EXPECT_TRUE(s.FilmStarted);
    EXPECT_FALSE(s.ResumeFilm);
    EXPECT_FALSE(s.ResumeEdited);
    EXPECT_EQ(s.OpenFileName, film);
    const int64_t pos = enginePosition();
    EXPECT_GE(pos, 2 * Second - Second / 10);
    EXPECT_LT(pos, 3 * Second);
    EXPECT_EQ(Nearest(s.Loudness), -2500);
    EXPECT_EQ(form->Panel5->width(), 41);
    int vol = 0;
    ASSERT_EQ(s.MediaPlayer->GetVolume(vol), S_OK);
    EXPECT_NEAR(vol, -2500, 2);
    EXPECT_FALSE(QFile::exists(filmRecord("Rain.ini")));
    EXPECT_TRUE(QFile::exists(filmRecord("Other.ini")));

    // Stopping the resumed film writes its record again.
    form->pnClick();
    EXPECT_TRUE(QFile::exists(filmRecord("Rain.ini")));
}

// A film whose name holds a line feed or bytes that are not UTF-8 (opened by
// the dialog or as a file:// address) is stopped with N and resumed with N:
// its record's name is one line of the window and the record leads back to it.
TEST_F(FilmResumeTest, NamesWithLineFeedsOrBytesThatAreNotUtf8AreResumed) {
    const QString films = folder.file("Films");
    QDir().mkpath(films);
    fixtures::RawNames raw;
    const QByteArray media = fixtures::readFile(fixtures::media("video320.mp4"));
    const QString lf = platform::decodeFileName(raw.write(films, "line\nfeed.mp4", media));
    const QString bytes = platform::decodeFileName(raw.write(films, "bad\xff\xfe.mp4", media));
    const QString spaced = platform::decodeFileName(raw.write(films, "a b\nc.mp4", media));
    struct Case {
        QString film;
        QString address; // opened from the command line, else through the dialog
    } cases[] = {{lf, {}}, {bytes, {}}, {spaced, "file://" + films + "/a%20b%0Ac.mp4"}};
    PlayerState& s = State();
    for (const Case& c : cases) {
        if (c.address.isEmpty()) {
            play(c.film);
        } else {
            const CommandLine cl = parseCommandLine({"kavelo", c.address});
            ASSERT_EQ(cl.file, c.film);
            form->OpenCommandLineFile(cl.file);
            ASSERT_TRUE(s.FilmStarted);
        }
        form->pnClick();
        const QStringList names =
            records::listRecordNames(DataPath("Kavelo_stop")).value_or(QStringList{});
        ASSERT_EQ(names.size(), 1) << c.film.toStdString();
        QStringList shown;
        whenFilmsWindowShown([&](TForm11& w) {
            shown = w.Memo1->lines();
            w.Memo1->setCaret(0);
            w.Panel1Click();
        });
        form->pnClick();
        EXPECT_EQ(shown, names) << "one line for the record";
        EXPECT_EQ(s.OpenFileName, c.film);
        EXPECT_TRUE(s.FilmStarted);
        EXPECT_TRUE(platform::script().messages.isEmpty())
            << platform::script().messages.join(';').toStdString();
        form->psClick();
        // The edit record of the film is found under the same name.
        EXPECT_EQ(editing::editRecordPath(s.ProgramDir, c.film),
                  records::dataPath(editing::editFolder(s.ProgramDir), names[0]));
    }
}

TEST_F(FilmResumeTest, MenuRouteCompletesTheResumeToo) {
    const QString film = copyMedia("video720.mp4", folder.file("m.mp4"));
    writeFilmRecord("m.ini", {film, Second, -50, 0});
    whenFilmsWindowShown([](TForm11& w) { w.Panel1Click(); });
    form->f8Click();
    PlayerState& s = State();
    EXPECT_TRUE(s.Playing);
    EXPECT_FALSE(s.ResumeFilm);
    EXPECT_GE(enginePosition(), Second - Second / 10);
    EXPECT_FALSE(QFile::exists(filmRecord("m.ini")));
}

TEST_F(FilmResumeTest, StoredLoudnessZeroAndPositive) {
    const QString film = copyMedia("video320.mp4", folder.file("l.mp4"));
    PlayerState& s = State();
    form->Image4MouseDown(41);
    const double before = s.Loudness;

    writeFilmRecord("l.ini", {film, 0, 300, 0}); // positive: left as it was
    whenFilmsWindowShown([](TForm11& w) { w.Panel1Click(); });
    form->pnClick();
    EXPECT_EQ(s.Loudness, before);
    EXPECT_EQ(form->Panel5->width(), 41);
    form->pnClick(); // stop (writes the record anew)

    writeFilmRecord("l.ini", {film, 0, 0, 0}); // zero: full loudness
    whenFilmsWindowShown([](TForm11& w) { w.Panel1Click(); });
    form->pnClick();
    EXPECT_EQ(s.Loudness, 0.0);
    EXPECT_EQ(form->Panel5->width(), 81);
}

TEST_F(FilmResumeTest, EditedFlagGoesThroughThePlayEditedRequest) {
    // Edited playback hands over to the open routine's edited request, which
    // this build plays as a plain film; the resume still lands on the position.
    const QString film = copyMedia("video720.mp4", folder.file("e.mp4"));
    writeFilmRecord("e.ini", {film, Second, -50, 1});
    whenFilmsWindowShown([](TForm11& w) { w.Panel1Click(); });
    form->pnClick();
    PlayerState& s = State();
    EXPECT_TRUE(s.ResumeEdited);
    EXPECT_FALSE(s.PlayEditedRequest);
    EXPECT_FALSE(s.ResumeFilm);
    EXPECT_TRUE(s.Playing);
    EXPECT_GE(enginePosition(), Second - Second / 10);
}

TEST_F(FilmResumeTest, RecordsNamingNoFileAreDeletedWithAMessage) {
    writeFilmRecord("gone.ini", {folder.file("nowhere.mp4"), Second, -50, 0});
    fixtures::writeFile(filmRecord("odd.ini"), QByteArray("\x03\0\0\0abc", 7));
    fixtures::writeFile(filmRecord("short.ini"), QByteArray("\x10\0\0\0ab", 6));
    fixtures::writeFile(filmRecord("empty.ini"), {});
    QStringList after;
    whenFilmsWindowShown([&](TForm11& w) {
        for (int i = 0; i < 4; ++i) {
            w.Memo1->setCaret(0);
            w.Panel1Click();
        }
        after = w.Memo1->lines();
    });
    form->pnClick();
    EXPECT_EQ(platform::script().messages, QStringList(4, "The file is not present"));
    EXPECT_TRUE(after.isEmpty());
    EXPECT_TRUE(QDir(DataPath("Kavelo_stop")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(State().FilmStarted);
    EXPECT_FALSE(State().ResumeFilm);
}

TEST_F(FilmResumeTest, NoFolderNoLinesAndEmptyLine) {
    whenFilmsWindowShown([](TForm11& w) {
        EXPECT_EQ(w.Memo1->lineCount(), 1); // the single empty line
        w.Panel1Click();
    });
    form->pnClick();
    EXPECT_EQ(
        platform::script().messages,
        (QStringList{"There is no folder with the list of the suspended films.", "Choose a line"}));

    platform::script().messages.clear();
    QDir().mkpath(DataPath("Kavelo_stop"));
    whenFilmsWindowShown([](TForm11& w) { w.Panel1Click(); });
    form->f8Click();
    EXPECT_EQ(platform::script().messages, QStringList{"There is no list"});
}

TEST_F(FilmResumeTest, KeysOfTheWindow) {
    const QString film = copyMedia("video320.mp4", folder.file("k.mp4"));
    writeFilmRecord("k.ini", {film, 0, -50, 0});
    bool closedByS = false;
    whenFilmsWindowShown([&](TForm11& w) {
        EXPECT_EQ(w.Panel1->caption(), "TO REPRODUCE ");
        EXPECT_EQ(w.Panel2->caption(), "TO CLOSE");
        QTest::keyClick(w.Memo1, Qt::Key_S);
        closedByS = !w.isVisible();
    });
    form->pnClick();
    EXPECT_TRUE(closedByS);
    EXPECT_FALSE(State().Playing);

    bool closedByEsc = false;
    whenFilmsWindowShown([&](TForm11& w) {
        QTest::keyClick(w.Memo1, Qt::Key_Escape);
        closedByEsc = !w.isVisible();
    });
    form->pnClick();
    EXPECT_TRUE(closedByEsc);
    EXPECT_FALSE(State().Playing);
    EXPECT_TRUE(QFile::exists(filmRecord("k.ini")));

    whenFilmsWindowShown([](TForm11& w) { QTest::keyClick(w.Memo1, Qt::Key_Return); });
    form->pnClick();
    EXPECT_TRUE(State().Playing);
}

TEST_F(FilmResumeTest, WindowDoesNotOpenWhilePlaybackRuns) {
    play(fixtures::media("video320.mp4"));
    form->f8Click(); // po is disabled: nothing opens, nothing blocks
    EXPECT_EQ(Form11, nullptr);
    EXPECT_TRUE(State().Playing);
}
