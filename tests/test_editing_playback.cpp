// Cut recording and edited playback through the real main window, engine and
// windows, on a generated 6-second clip: marks while watching, the question
// for a film already edited, the edited-films window, skipping while playing,
// resuming inside a fragment and a playlist entry played edited.
#include "editing/edit_choice_window.h"
#include "editing/edit_record.h"
#include "editing/edited_films_window.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "lists/playlist_window.h"
#include "records/record_folder.h"
#include "records/stop_records.h"
#include "resume/suspended_films_window.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>

namespace {
constexpr int64_t Second = 10'000'000;
const QString EditFolder = QStringLiteral("Kavelo_video");

// A 6-second clip with a keyframe every half second, made once per build.
QString sixSecondClip() {
    const QString path = QStringLiteral(KAVELO_TEST_MEDIA_DIR "/edit6.mp4");
    if (QFile::exists(path)) return path;
    QDir().mkpath(QStringLiteral(KAVELO_TEST_MEDIA_DIR));
    const QString part = path + QStringLiteral(".%1.mp4").arg(QCoreApplication::applicationPid());
    QProcess ff;
    ff.start("ffmpeg",
             {"-hide_banner", "-loglevel", "error",     "-y",
              "-f",           "lavfi",     "-i",        "testsrc=size=320x240:rate=25:duration=6",
              "-f",           "lavfi",     "-i",        "sine=frequency=440:duration=6",
              "-c:v",         "libx264",   "-preset",   "ultrafast",
              "-g",           "12",        "-pix_fmt",  "yuv420p",
              "-c:a",         "aac",       "-shortest", part});
    ff.waitForFinished(120000);
    QFile::rename(part, path); // another test process may have made it meanwhile
    QFile::remove(part);
    return path;
}

QString recordPath(const QString& name) {
    return DataPath(EditFolder) + "/" + name;
}

void writeRecord(const QString& name, const QString& film, const std::vector<int64_t>& cuts) {
    fixtures::writeFile(recordPath(name), *editing::encodeEditRecord(film, cuts));
}

class EditingTest : public MainWindowTest {
protected:
    QString film(const QString& name = QStringLiteral("film.mp4")) {
        const QString path = folder.file("Films/" + name);
        if (!QFile::exists(path)) fixtures::copyMedia(QFileInfo(sixSecondClip()).fileName(), path);
        return path;
    }
    // Plays a list of the given entries from the top, as the playlist window does.
    void playList(const QList<lists::ListEntry>& entries) {
        lists::ListContents c;
        c.entries = entries;
        PlayerState& s = State();
        lists::listToState(c, s);
        s.ListFilePath = DataPath("Kavelo_lists/test.ini");
        fixtures::writeFile(s.ListFilePath, lists::encodeList(c));
        s.ListFoundCount = 0;
        s.ListIndex = 0;
        s.ListStartIndex = 1;
        s.ListPlaying = true;
        form->poClick();
    }
    // Moves the paused film, as a key or the seek bar would.
    static void moveTo(int64_t pos) { State().MediaPlayer->SetPlayingPosition(pos); }
    // Reproduces the edited-films window's line `line`, ticking the continue box first if asked.
    void reproduce(int line, bool continueLook = false) {
        whenOpen<TForm15>(Form15, [line, continueLook](TForm15& w) {
            w.Memo1->setCaret(line);
            if (continueLook) {
                w.CheckBox1->setChecked(true);
                w.CheckBox1Click();
            }
            w.Panel1Click();
        });
        form->FormShortCut(Qt::Key_R);
    }
    // Positions the engine reports while it plays for ms milliseconds.
    static std::vector<int64_t> watch(int ms) {
        std::vector<int64_t> seen;
        QDeadlineTimer t(ms);
        while (!t.hasExpired() && !State().NothingLoaded) {
            seen.push_back(enginePosition());
            QTest::qWait(15);
        }
        return seen;
    }
    // No position seen lies deeper inside [start, end) than a tick and some slack.
    static void expectSkipped(const std::vector<int64_t>& seen, int64_t start, int64_t end) {
        for (int64_t p : seen)
            EXPECT_FALSE(p > start + 6 * Second / 10 && p < end)
                << "position " << p << " inside the fragment " << start << ".." << end;
    }
};
} // namespace

TEST_F(EditingTest, MarkTwoFragmentsStopAndPlayThemSkipped) {
    const QString path = film();
    openViaDialog(path);
    ASSERT_TRUE(State().Playing);
    form->ppClick(); // pause, so each mark lands where the film was moved
    PlayerState& s = State();
    for (int64_t at : {1, 2, 3, 4}) {
        moveTo(at * Second);
        EXPECT_TRUE(form->FormShortCut(Qt::Key_V));
        EXPECT_EQ(s.CutCount, at);
        EXPECT_EQ(form->Timer4->isActive(), at % 2 == 1) << at;
    }
    EXPECT_TRUE(QFileInfo(DataPath(EditFolder)).isDir());
    EXPECT_FALSE(form->pv1->isVisible());
    EXPECT_FALSE(form->pr->isEnabled());
    form->FormShortCut(Qt::Key_S);
    EXPECT_EQ(editing::decodeEditRecord(fixtures::readFile(recordPath("film.ini"))),
              (editing::EditRecord{path, {Second, 2 * Second, 3 * Second, 4 * Second}}));
    EXPECT_TRUE(form->pr->isEnabled());
    EXPECT_EQ(s.CutCount, 0);

    reproduce(0);
    ASSERT_TRUE(s.EditedPlayback);
    EXPECT_TRUE(s.Playing);
    EXPECT_TRUE(s.ResumeEdited);
    EXPECT_FALSE(form->pv->isEnabled());
    EXPECT_FALSE(form->pf->isEnabled());
    EXPECT_FALSE(form->pr->isEnabled());
    const auto seen = watch(5000);
    expectSkipped(seen, Second, 2 * Second);
    expectSkipped(seen, 3 * Second, 4 * Second);
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 4 * Second);
    form->psClick();
    EXPECT_FALSE(s.EditedPlayback);
    EXPECT_FALSE(form->Timer5->isActive());
    EXPECT_TRUE(form->pr->isEnabled());
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(EditingTest, SeekBarInsideAFragmentPlaysFromItsEnd) {
    const QString path = film();
    QDir().mkpath(DataPath(EditFolder));
    writeRecord("film.ini", path, {2 * Second, 3 * Second, 4 * Second, 5 * Second});
    PlayerState& s = State();
    s.EditedFileName = path;
    s.PlayEditedRequest = true;
    form->poClick();
    ASSERT_TRUE(s.EditedPlayback);
    form->ppClick(); // pause, to read where the seek lands
    const int w = form->Panel1->width();
    form->Image2MouseDown(int(w * 2.5 / 6.0)); // about 2.5 s: inside the first fragment
    EXPECT_EQ(enginePosition(), 3 * Second);
    EXPECT_EQ(s.CutIndex, 3);
    EXPECT_TRUE(form->Timer5->isActive());
    form->Image2MouseDown(int(w * 4.5 / 6.0)); // inside the last: its end, skipping stops
    EXPECT_EQ(enginePosition(), 5 * Second);
    EXPECT_FALSE(form->Timer5->isActive());
    form->psClick();
}

TEST_F(EditingTest, StopWithAnOpenFragmentClosesItAtTheFilmLength) {
    const QString path = film();
    openViaDialog(path);
    form->ppClick();
    moveTo(5 * Second);
    form->pvClick();
    EXPECT_TRUE(form->Timer4->isActive());
    form->psClick();
    EXPECT_FALSE(form->Timer4->isActive());
    const auto rec = editing::decodeEditRecord(fixtures::readFile(recordPath("film.ini")));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->positions, (std::vector<int64_t>{5 * Second, State().DurationValue}));
}

TEST_F(EditingTest, StopWithAnEmptyOpenFragmentKeepsTheOtherCuts) {
    const QString path = film();
    openViaDialog(path);
    form->ppClick();
    for (int64_t at : {1 * Second, 2 * Second, 5 * Second}) {
        moveTo(at);
        form->pvClick();
    }
    ASSERT_EQ(State().CutCount, 3);
    EXPECT_TRUE(form->Timer4->isActive());
    const auto marks = State().CutPositions;
    // The last start read at the reported length, as it can at the very end.
    State().DurationValue = marks[3];
    form->psClick();
    const auto rec = editing::decodeEditRecord(fixtures::readFile(recordPath("film.ini")));
    ASSERT_TRUE(rec) << "the record is readable";
    EXPECT_EQ(rec->positions, (std::vector<int64_t>{marks[1], marks[2]}));
}

TEST_F(EditingTest, CancelTakesBackMarks) {
    openViaDialog(film());
    PlayerState& s = State();
    form->ppClick();
    for (int64_t at : {1, 2}) {
        moveTo(at * Second);
        form->pvClick();
    }
    form->ppClick(); // playing again
    ASSERT_TRUE(s.Playing);
    EXPECT_TRUE(form->FormShortCut(Qt::Key_F)); // the closed fragment opens again
    EXPECT_FALSE(s.Playing);
    EXPECT_EQ(s.CutCount, 1);
    EXPECT_EQ(enginePosition(), Second);
    EXPECT_TRUE(form->Timer4->isActive());
    form->pfClick(); // and goes
    EXPECT_EQ(s.CutCount, 0);
    EXPECT_FALSE(form->Timer4->isActive());
    form->psClick();
    EXPECT_FALSE(QFile::exists(recordPath("film.ini"))); // nothing left to keep
}

TEST_F(EditingTest, TheQuestionForAFilmAlreadyEdited) {
    const QString path = film();
    QDir().mkpath(DataPath(EditFolder));
    struct Case {
        const char* what;
        std::function<void(TForm5&)> answer;
        bool started;
        std::vector<int64_t> cuts;
        int64_t position; // where the film stands afterwards
    } cases[] = {
        {"continue", [](TForm5& d) { d.Label1Click(); }, true, {Second, 2 * Second}, 2 * Second},
        {"begin anew", [](TForm5& d) { d.Label2Click(); }, true, {3 * Second}, 3 * Second},
        {"cancel", [](TForm5& d) { d.Label3Click(); }, false, {}, 3 * Second},
        {"close box", [](TForm5& d) { d.close(); }, false, {}, 3 * Second},
    };
    for (const Case& c : cases) {
        writeRecord("film.ini", path, {Second, 2 * Second});
        openViaDialog(path);
        PlayerState& s = State();
        moveTo(3 * Second);
        bool pausedWhileAsked = false;
        whenOpen<TForm5>(Form5, [&](TForm5& d) {
            pausedWhileAsked = !State().Playing;
            c.answer(d);
        });
        form->pvClick();
        EXPECT_TRUE(pausedWhileAsked) << c.what;
        EXPECT_TRUE(s.Playing) << c.what;
        EXPECT_EQ(s.EditStarted, c.started) << c.what;
        EXPECT_EQ(s.CutRecording, c.started) << c.what;
        ASSERT_EQ(s.CutCount, int(c.cuts.size())) << c.what;
        for (size_t i = 0; i < c.cuts.size(); ++i) // the film plays on around the question
            EXPECT_NEAR(double(s.CutPositions[i + 1]), double(c.cuts[i]), 0.3 * Second) << c.what;
        EXPECT_NEAR(double(enginePosition()), double(c.position), 0.3 * Second) << c.what;
        form->psClick();
    }
}

TEST_F(EditingTest, ResumeInsideAFragmentStartsAtItsEnd) {
    const QString path = film();
    QDir().mkpath(DataPath(EditFolder));
    writeRecord("film.ini", path, {Second, 2 * Second, 3 * Second, 4 * Second});
    fixtures::writeFile(DataPath("Kavelo_stop/film.ini"),
                        *records::encodeFilmStop({path, 15 * Second / 10, -50, 1}));
    whenShown<TForm11>(Form11, [](TForm11& w) {
        w.Memo1->setCaret(0);
        w.Panel1Click();
    });
    form->pnClick(); // no film started: the suspended films
    PlayerState& s = State();
    ASSERT_TRUE(s.EditedPlayback);
    EXPECT_GE(enginePosition(), 2 * Second);
    EXPECT_EQ(s.CutIndex, 3);
    const auto seen = watch(2500);
    expectSkipped(seen, 3 * Second, 4 * Second);
    for (int64_t p : seen)
        EXPECT_GE(p, 2 * Second);
    form->psClick();
}

TEST_F(EditingTest, EditedFilmsWindowContinuesFromTheStopRecord) {
    const QString path = film();
    QDir().mkpath(DataPath(EditFolder));
    writeRecord("film.ini", path, {Second, 2 * Second, 3 * Second, 4 * Second});
    const QString stop = DataPath("Kavelo_stop/film.ini");
    fixtures::writeFile(stop, *records::encodeFilmStop({path, 35 * Second / 10, 0, 1}));
    reproduce(0, true);
    PlayerState& s = State();
    ASSERT_TRUE(s.EditedPlayback);
    EXPECT_GE(enginePosition(), 4 * Second);
    EXPECT_FALSE(QFile::exists(stop)); // used up
    ASSERT_TRUE(s.FilmStarted);
    form->FormShortCut(Qt::Key_N); // stopped again: its resume record says it played edited
    const auto again = records::decodeFilmStop(fixtures::readFile(stop));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->edited, 1);
    EXPECT_FALSE(s.EditedPlayback);
}

TEST_F(EditingTest, EditedFilmsWindowMessagesAndRemove) {
    auto& msgs = platform::script().messages;
    // No folder yet; the menu item opens the window.
    whenOpen<TForm15>(Form15, [](TForm15&) {});
    form->R1->trigger();
    EXPECT_EQ(msgs, QStringList{"There is no folder with lists of edited video."});
    msgs.clear();

    QDir().mkpath(DataPath(EditFolder));
    writeRecord("b.ini", "/nowhere/b.avi", {Second, 2 * Second});
    writeRecord("A.ini", film(), {Second, 2 * Second});
    fixtures::writeFile(recordPath("c.ini"), QByteArray("\x03\0\0\0", 4)); // damaged
    whenOpen<TForm15>(Form15, [&](TForm15& w) {
        EXPECT_EQ(w.Memo1->lines(), (QStringList{"A.ini", "b.ini", "c.ini"}));
        w.Memo1->setCaret(3); // the empty line below the last
        w.Panel1Click();
        w.Panel3Click();
        w.Memo1->setCaret(1);
        w.Panel1Click();
        w.Memo1->setCaret(2);
        w.Panel1Click();
        w.Memo1->setCaret(0);
        w.FormShortCut(Qt::Key_Space); // no resume record for this film
        EXPECT_FALSE(w.CheckBox1->isChecked());
        w.Memo1->setCaret(1);
        w.FormShortCut(Qt::Key_Delete);
        EXPECT_EQ(w.Memo1->lines(), (QStringList{"A.ini", "c.ini"}));
        w.FormShortCut(Qt::Key_S);
    });
    form->R1Click();
    EXPECT_EQ(msgs,
              (QStringList{"Choose a line", "Choose a line", "This file from video, no",
                           "This edit record is damaged: c.ini", "Video have not been suspended"}));
    EXPECT_FALSE(QFile::exists(recordPath("b.ini")));
    EXPECT_FALSE(State().EditedPlayback);
}

TEST_F(EditingTest, PlaylistEntryWhoseLastFragmentEndsTheFilmMovesOn) {
    const QString first = film("first.mp4");
    const QString second = film("second.mp4");
    // The film's length as the engine reports it.
    openViaDialog(first);
    const int64_t length = State().DurationValue;
    form->psClick();
    QDir().mkpath(DataPath(EditFolder));
    writeRecord("first.ini", first, {Second, length});

    playList({{first, 0, '1'}, {second, 0, '0'}});
    PlayerState& s = State();
    ASSERT_EQ(s.ListIndex, 1);
    EXPECT_TRUE(s.EditedPlayback);
    EXPECT_TRUE(s.ListStarted);
    int64_t furthest = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            if (s.ListIndex == 1) furthest = qMax(furthest, enginePosition());
            return s.ListIndex == 2;
        },
        6000));
    // The rest of the first film was never played (the skip runs on a timer
    // tick, late on a busy machine, but never by half the film).
    EXPECT_LT(furthest, length / 2);
    QTest::qWait(400); // and the jump to its end moved the list only once
    EXPECT_EQ(s.ListIndex, 2);
    EXPECT_TRUE(s.ListPlaying);
    EXPECT_EQ(s.CurrentFileTitle, "second.mp4");
    EXPECT_FALSE(s.EditedPlayback);
    EXPECT_TRUE(s.ListStarted);
    form->psClick();
}

TEST_F(EditingTest, PlaylistWindowPlaysOneEditedEntryEdited) {
    const QString path = film();
    QDir().mkpath(DataPath(EditFolder));
    writeRecord("film.ini", path, {0, 2 * Second});
    lists::ListContents c;
    c.entries = {{path, 0, '1'}};
    fixtures::writeFile(DataPath("Kavelo_lists/one.ini"), lists::encodeList(c));
    form->f7Click();
    TForm4* w = form->ListWindow;
    ASSERT_NE(w, nullptr);
    w->Memo1->setCaret(w->Memo1->lines().indexOf("one.ini"));
    w->p7Click();
    w->Memo1->setCaret(0);
    w->Panel8Click(); // "REPRODUCTION 1 VIDEOS"
    PlayerState& s = State();
    ASSERT_TRUE(s.EditedPlayback);
    EXPECT_TRUE(s.ResumeEdited);
    // A fragment from 0 is skipped by the first tick.
    ASSERT_TRUE(waitFor([] { return enginePosition() >= 2 * Second; }, 3000));
    EXPECT_EQ(s.CutIndex, 3);
    form->psClick();
}

TEST_F(EditingTest, NextClipAfterAnEditedEntryLeavesNoSkipTick) {
    const QString first = film("first.mp4");
    const QString second = film("second.mp4");
    QDir().mkpath(DataPath(EditFolder));
    writeRecord("first.ini", first, {4 * Second, 5 * Second});
    playList({{first, 0, '1'}, {second, 0, '0'}});
    PlayerState& s = State();
    ASSERT_TRUE(s.EditedPlayback);
    ASSERT_TRUE(form->Timer5->isActive());
    form->w1Click(); // the plain second entry plays whole
    EXPECT_EQ(s.ListIndex, 2);
    EXPECT_FALSE(s.EditedPlayback);
    EXPECT_FALSE(form->Timer5->isActive());
    form->psClick();
}

TEST_F(EditingTest, DamagedRecordSaysSoAndHasNoFragments) {
    const QString path = film();
    QDir().mkpath(DataPath(EditFolder));
    // A readable path, then positions that go back: damaged.
    const QByteArray damaged = *editing::encodeEditRecord(path, std::vector<int64_t>{}) +
                               QByteArray::fromHex("00e1f50500000000"
                                                   "0030d40000000000");
    ASSERT_FALSE(editing::decodeEditRecord(damaged));
    fixtures::writeFile(recordPath("film.ini"), damaged);
    auto& msgs = platform::script().messages;

    reproduce(0);
    PlayerState& s = State();
    ASSERT_TRUE(s.EditedPlayback);
    EXPECT_EQ(s.CutTotal, 0);
    EXPECT_EQ(msgs, QStringList{"This edit record is damaged: film.ini"});
    form->psClick();

    // Continued editing: no fragments, and this press starts a new one.
    msgs.clear();
    openViaDialog(path);
    form->ppClick();
    moveTo(Second);
    whenOpen<TForm5>(Form5, [](TForm5& d) { d.Label1Click(); });
    form->pvClick();
    EXPECT_EQ(msgs, QStringList{"This edit record is damaged: film.ini"});
    EXPECT_EQ(s.CutCount, 1);
    EXPECT_EQ(s.CutPositions[1], Second);
    form->psClick(); // the open fragment closes at the film's length and replaces the record
    EXPECT_EQ(editing::decodeEditRecord(fixtures::readFile(recordPath("film.ini"))),
              (editing::EditRecord{path, {Second, s.DurationValue}}));
}

// Two films of one name in two folders: each keeps its own stop point and its
// own fragments, the second is not asked about the first's, and using up the
// records of one leaves the other's.
TEST_F(EditingTest, FilmsOfOneNameInTwoFoldersKeepTheirOwnRecords) {
    const QString clip = QFileInfo(sixSecondClip()).fileName();
    const QString first = fixtures::copyMedia(clip, folder.file("series/Episode 01.mp4"));
    const QString second = fixtures::copyMedia(clip, folder.file("season2/Episode 01.mp4"));
    PlayerState& s = State();
    const auto markAndStop = [&](const QString& film, int64_t from, int64_t to) {
        openViaDialog(film);
        form->ppClick(); // paused, so each mark lands where the film was moved
        for (int64_t at : {from, to}) {
            moveTo(at);
            form->pvClick();
        }
        form->pnClick(); // N: the marks and the stop point are saved
    };
    markAndStop(first, Second, 2 * Second);

    // V on the second film asks nothing: the first's fragments are not its own.
    bool asked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (!Form5 || !Form5->isVisible()) return;
        asked = true;
        Form5->Label3Click();
    });
    answer.start(10);
    markAndStop(second, 4 * Second, 5 * Second);
    answer.stop();
    EXPECT_FALSE(asked) << "the second film was offered the first one's fragments";

    const QString stops = DataPath("Kavelo_stop"), edits = DataPath(EditFolder);
    EXPECT_EQ(records::listRecordNames(stops),
              (QStringList{"Episode 01 (2).ini", "Episode 01.ini"}));
    EXPECT_EQ(records::listRecordNames(edits),
              (QStringList{"Episode 01 (2).ini", "Episode 01.ini"}));
    EXPECT_EQ(editing::decodeEditRecord(fixtures::readFile(edits + "/Episode 01.ini")),
              (editing::EditRecord{first, {Second, 2 * Second}}));
    EXPECT_EQ(editing::decodeEditRecord(fixtures::readFile(edits + "/Episode 01 (2).ini")),
              (editing::EditRecord{second, {4 * Second, 5 * Second}}));
    const auto firstStop = records::decodeFilmStop(fixtures::readFile(stops + "/Episode 01.ini"));
    const auto secondStop =
        records::decodeFilmStop(fixtures::readFile(stops + "/Episode 01 (2).ini"));
    ASSERT_TRUE(firstStop && secondStop);
    EXPECT_EQ(firstStop->path, first);
    EXPECT_NEAR(double(firstStop->position), double(2 * Second), 0.3 * Second);
    EXPECT_EQ(secondStop->path, second);
    EXPECT_NEAR(double(secondStop->position), double(5 * Second), 0.3 * Second);

    // The edited-films window goes on with the first film from its own stop
    // point and uses up that record only.
    reproduce(1, true);
    ASSERT_TRUE(s.EditedPlayback);
    EXPECT_EQ(s.OpenFileName, first);
    EXPECT_GE(enginePosition(), 2 * Second - Second / 10);
    EXPECT_LT(enginePosition(), 4 * Second);
    form->psClick();
    EXPECT_EQ(records::listRecordNames(stops), QStringList{"Episode 01 (2).ini"});

    // The second film resumes at its own stop point.
    whenShown<TForm11>(Form11, [](TForm11& w) {
        w.Memo1->setCaret(0);
        w.Panel1Click();
    });
    form->pnClick();
    EXPECT_EQ(s.OpenFileName, second);
    EXPECT_GE(enginePosition(), 5 * Second - Second / 2);
    form->psClick();
    EXPECT_TRUE(records::listRecordNames(stops)->isEmpty());
    EXPECT_EQ(records::listRecordNames(edits),
              (QStringList{"Episode 01 (2).ini", "Episode 01.ini"}));
    EXPECT_TRUE(platform::script().messages.isEmpty())
        << platform::script().messages.join(';').toStdString();
}
