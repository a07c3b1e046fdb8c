// Stopping a playing list with B and resuming it from the stopped-lists
// window, with real playback of generated media through the list driver.
#include "engine/media_engine.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "platform/file_names.h"
#include "records/stop_records.h"
#include "resume/stopped_lists_window.h"
#include "resume/suspended_films_window.h"
#include "support/main_window.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <sys/stat.h>

namespace {
// Positions count in units of 100 ns. Fractions are written as 7 * Second / 10, multiplying first,
// which gives exactly 7,000,000 in whole numbers.
constexpr int64_t Second = 10'000'000;
using fixtures::copyMedia;
using fixtures::pathOfLength;

QString listFile(const QString& name) {
    return DataPath("Kavelo_lists") + "/" + name;
}
// DataPath is asked anew at each call, so once a record folder exists in another letter case the
// same call leads into that folder.
QString listRecord(const QString& name) {
    return DataPath("Kavelo_stop_List") + "/" + name;
}

// Writes the list through the program's own createListFile, so loadList later reads the format the
// player makes.
void makeList(const QString& name, const QStringList& files) {
    QDir().mkpath(DataPath("Kavelo_lists"));
    ASSERT_TRUE(lists::createListFile(listFile(name), files).ok());
}

void writeListRecord(const QString& name, const records::ListStopRecord& r) {
    fixtures::writeFile(listRecord(name), records::encodeListStop(r));
}

// Runs act once the stopped-lists window is shown; closes it afterwards if
// act left it open.
void whenListsWindowShown(std::function<void(TForm7&)> act) {
    // Must be called before the click that opens the window: the click returns only after the
    // window has closed, so act has to be waiting by then.
    whenShown(Form7, act);
}

class ListResumeTest : public MainWindowTest {
protected:
    // Starts list play from the top, as the playlist window does.
    void startList(const QString& name) {
        PlayerState& s = State();
        ASSERT_TRUE(lists::loadList(listFile(name), s).ok());
        s.ListFilePath = listFile(name);
        // B names its record after this field, not after ListFilePath.
        s.StopListName = name;
        // List entries count from 1: index 0 means that none has been played yet, and
        // ListStartIndex 1 names the first entry.
        s.ListIndex = 0;
        s.ListMissingCount = 0;
        s.KeepRestoreBounds = false;
        s.ListStartIndex = 1;
        s.ListStepBack = false;
        s.ShowPanelOnOpen = false;
        // Set before poClick, which then plays the loaded list instead of asking for a single
        // film.
        s.ListPlaying = true;
        form->poClick();
        ASSERT_TRUE(s.ListStarted);
    }
    // Picks the given line of the stopped-lists window opened by B.
    void resumeLine(int line) {
        // Memo lines count from 0, unlike list entries. The action is queued first, and pbClick
        // then opens the window in which it runs.
        whenListsWindowShown([line](TForm7& w) {
            w.Memo1->setCaret(line);
            w.Panel1Click();
        });
        form->pbClick();
    }
};
} // namespace

TEST_F(ListResumeTest, BRecordsTheCurrentEntryAfterMissingOnes) {
    const QString entry3 = copyMedia("video320.mp4", folder.file("v/c.mp4"));
    makeList("Evening.ini", {folder.file("v/gone1.mp4"), folder.file("v/gone2.mp4"), entry3});
    PlayerState& s = State();
    s.ListApplyLoudness = true;
    startList("Evening.ini");
    // Entries 1 and 2 do not exist, so playing has moved on to the third by itself.
    ASSERT_EQ(s.ListIndex, 3);
    // Position and loudness are set by hand so that the record can be compared exactly, whatever
    // the engine has reached. The loudness is stored as a whole number: -50.5 comes back as -50.
    s.PlayPosition = 7 * Second / 10;
    s.Loudness = -50.5;
    form->pbClick();
    EXPECT_FALSE(s.ListPlaying);
    EXPECT_FALSE(s.ListStarted);
    const QByteArray bytes = fixtures::readFile(listRecord("Evening.ini"));
    // The path takes two bytes for each UTF-16 unit, and everything else in the record together
    // takes 17.
    EXPECT_EQ(bytes.size(), 17 + 2 * entry3.size());
    EXPECT_EQ(records::decodeListStop(bytes),
              (records::ListStopRecord{entry3, 1, 7 * Second / 10, -50}));
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(ListResumeTest, EntryPathOf1000UnitsIsRecordedAnd1001LeavesAnEmptyRecord) {
    const QString at1000 = copyMedia("video320.mp4", pathOfLength(folder.path(), 1000, "a.mp4"));
    makeList("Long.ini", {at1000});
    startList("Long.ini");
    form->pbClick();
    EXPECT_EQ(records::decodeListStop(fixtures::readFile(listRecord("Long.ini")))->path, at1000);

    // A list file cannot hold a longer path; the list in memory can be given one.
    startList("Long.ini");
    // Entry 1 is changed only after it has started, so the real file plays and just the record
    // sees the path of 1001 units.
    State().ListFiles[1] = pathOfLength(folder.path(), 1001, "b.mp4");
    form->pbClick();
    ASSERT_TRUE(QFile::exists(listRecord("Long.ini")));
    // The record is created but holds nothing, whereas a film with too long a path gets no record
    // at all. Such an empty record is later treated as naming no file.
    EXPECT_EQ(QFileInfo(listRecord("Long.ini")).size(), 0);
}

// Entries whose names hold a line feed or bytes that are not UTF-8 play,
// are recorded by B and resumed by B at that very entry.
TEST_F(ListResumeTest, EntriesWithLineFeedsOrBytesThatAreNotUtf8AreResumed) {
    const QString v = folder.file("v");
    QDir().mkpath(v);
    fixtures::RawNames raw;
    const QByteArray media = fixtures::readFile(fixtures::media("video720.mp4"));
    const QString first = copyMedia("short1.mp4", folder.file("v/first.mp4"));
    // The name is written as raw bytes and then decoded, because the second one has no valid UTF-8
    // reading. The list, the record and the comparison all have to keep these bytes.
    const QString lf = platform::decodeFileName(raw.write(v, "line\nfeed.mp4", media));
    const QString bytes = platform::decodeFileName(raw.write(v, "bad\xff.mp4", media));
    for (const QString& entry : {lf, bytes}) {
        makeList("Evening.ini", {entry, first});
        PlayerState& s = State();
        startList("Evening.ini");
        ASSERT_EQ(s.ListIndex, 1) << "the entry is there, whatever its name";
        form->pbClick();
        ASSERT_EQ(records::decodeListStop(fixtures::readFile(listRecord("Evening.ini")))->path,
                  entry);
        resumeLine(0);
        EXPECT_TRUE(s.ListPlaying);
        // The odd entry stands before an ordinary one. Had its name not been recognised on
        // resuming, play could have gone on to entry 2.
        EXPECT_EQ(s.ListIndex, 1);
        EXPECT_TRUE(s.ListStarted);
        EXPECT_TRUE(platform::script().messages.isEmpty())
            << platform::script().messages.join(';').toStdString();
        // Stops the list, so that the next round starts with nothing playing.
        form->psClick();
    }
}

TEST_F(ListResumeTest, NWhileAListPlaysWritesNothing) {
    makeList("One.ini", {copyMedia("video720.mp4", folder.file("one.mp4"))});
    startList("One.ini");
    form->pnClick();
    // N keeps records for single films only. During list play it makes no folder, opens no window
    // and leaves the playback running.
    EXPECT_FALSE(QFileInfo::exists(DataPath("Kavelo_stop")));
    EXPECT_EQ(Form11, nullptr);
    EXPECT_TRUE(State().ListPlaying);
    EXPECT_TRUE(State().Playing);
}

TEST_F(ListResumeTest, ResumeAtEntry6SeeksEntry6Only) {
    QStringList files;
    for (int i = 1; i <= 8; ++i)
        files << copyMedia("short1.mp4", folder.file(QString("v/s%1.mp4").arg(i)));
    makeList("Evening.ini", files);
    // files counts from 0 and ListIndex from 1, so files[5] is entry 6. The position is 5,000,000
    // units, half a second.
    writeListRecord("Evening.ini", {files[5], 0, 5 * Second / 10, -2500});
    PlayerState& s = State();
    s.ListApplyLoudness = true; // the record's setting replaces it
    resumeLine(0);
    EXPECT_EQ(Form7, nullptr);
    EXPECT_TRUE(s.ListPlaying);
    EXPECT_EQ(s.ListIndex, 6);
    EXPECT_FALSE(s.ResumeList);
    EXPECT_FALSE(s.ListApplyLoudness);
    EXPECT_EQ(s.StopListName, "Evening.ini");
    EXPECT_EQ(s.ListFilePath, listFile("Evening.ini"));
    // The bound lies a tenth of a second below the stored position, which leaves room for a seek
    // that lands slightly early.
    EXPECT_GE(enginePosition(), 4 * Second / 10);
    EXPECT_EQ(Nearest(s.Loudness), -2500);
    EXPECT_EQ(form->Panel5->width(), 41);
    // A resumed record is used up; the next stop with B writes a new one.
    EXPECT_FALSE(QFile::exists(listRecord("Evening.ini")));

    // The next entry starts at its beginning.
    ASSERT_TRUE(waitFor([&] { return s.ListIndex == 7; }));
    // Below 0.3 s, while the record held 0.5 s: the stored position must be applied once and not
    // to the entries that follow.
    EXPECT_LT(enginePosition(), 3 * Second / 10);
    form->pbClick();
    EXPECT_EQ(records::decodeListStop(fixtures::readFile(listRecord("Evening.ini")))->path,
              files[6]);
}

TEST_F(ListResumeTest, StoppedEntryNoLongerInTheListStartsAtTheFirstExistingEntry) {
    const QString a = copyMedia("short1.mp4", folder.file("v/a.mp4"));
    const QString b = copyMedia("short1.mp4", folder.file("v/b.mp4"));
    // This file exists but is not in the list, so the missing match is what decides here, not a
    // missing file.
    const QString elsewhere = copyMedia("short1.mp4", folder.file("v/c.mp4"));
    makeList("Evening.ini", {folder.file("v/gone.mp4"), a, b});
    writeListRecord("Evening.ini", {elsewhere, 0, 5 * Second / 10, -50});
    resumeLine(0);
    PlayerState& s = State();
    EXPECT_TRUE(s.ListPlaying);
    // With no match the search starts at the top: entry 1 is gone from the disk, so entry 2 plays.
    // The stored half second belonged to another file and is dropped.
    EXPECT_EQ(s.ListIndex, 2);
    EXPECT_LT(enginePosition(), 3 * Second / 10); // from its beginning
    EXPECT_FALSE(s.ResumeList);
}

TEST_F(ListResumeTest, MissingListRefusedListAndMissingEntry) {
    const QString film = copyMedia("short1.mp4", folder.file("v/a.mp4"));
    makeList("Good.ini", {film});
    fixtures::writeFile(listFile("Bad.ini"), "this is no list");
    writeListRecord("Bad.ini", {film, 0, 0, -50});
    writeListRecord("Evening.ini", {film, 0, 0, -50}); // its list was deleted
    writeListRecord("Good.ini", {folder.file("v/gone.mp4"), 0, 0, -50});
    QStringList after;
    whenListsWindowShown([&](TForm7& w) {
        // The window lists the records by name: Bad, Evening, Good. The first two refusals leave
        // their lines in place, so caret 2 still stands on Good.
        for (int line : {0, 1, 2}) {
            w.Memo1->setCaret(line);
            w.Panel1Click();
        }
        after = w.Memo1->lines();
    });
    form->pbClick();
    EXPECT_EQ(platform::script().messages,
              (QStringList{"This file is not the list of video", "This list is not present",
                           "This file is not present"}));
    // A record goes only when the file it names is missing. When the list itself is unreadable or
    // absent the record stays, since the list may come back.
    EXPECT_EQ(after, (QStringList{"Bad.ini", "Evening.ini"}));
    EXPECT_TRUE(QFile::exists(listRecord("Bad.ini")));
    EXPECT_TRUE(QFile::exists(listRecord("Evening.ini")));
    EXPECT_FALSE(QFile::exists(listRecord("Good.ini")));
    EXPECT_FALSE(State().ListPlaying);
}

TEST_F(ListResumeTest, RecordsOutsideTheFormatNameNoFile) {
    // Both lists exist and are valid, so the messages below can only come from the records.
    makeList("E.ini", {copyMedia("short1.mp4", folder.file("v/a.mp4"))});
    makeList("O.ini", {folder.file("v/a.mp4")});
    fixtures::writeFile(listRecord("E.ini"), {});                                // empty
    fixtures::writeFile(listRecord("O.ini"), QByteArray("\xFF\xFF\xFF\xFF", 4)); // negative
    // Each click deletes the refused record along with its line, so the second click meets the
    // other record without moving the caret.
    whenListsWindowShown([](TForm7& w) {
        w.Panel1Click();
        w.Panel1Click();
    });
    form->ListClick();
    EXPECT_EQ(platform::script().messages, QStringList(2, "This file is not present"));
    EXPECT_TRUE(QDir(DataPath("Kavelo_stop_List")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(State().ListPlaying);
}

TEST_F(ListResumeTest, RecordFolderInAnotherCaseAndOnlyRegularRecords) {
    const QString a = copyMedia("short1.mp4", folder.file("a.mp4"));
    makeList("Evening.ini", {a});
    // Made before the first record is written, so that DataPath finds this folder and no second
    // one is created.
    QDir().mkpath(folder.file("kavelo_stop_list"));
    writeListRecord("Evening.ini", {a, 0, 0, -4000});
    writeListRecord("Older.INI", {a, 0, 0, 0});
    // The FIFO and the folder carry the right ending but are not regular files. The window must
    // leave both out, and trying to read the FIFO could block it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(listRecord("fifo.ini")).constData(), 0644), 0);
    QDir().mkpath(listRecord("folder.ini"));
    EXPECT_EQ(listRecord("x"), folder.file("kavelo_stop_list/x"));

    QStringList shown;
    bool closedByEsc = false;
    whenListsWindowShown([&](TForm7& w) {
        shown = w.Memo1->lines();
        QTest::keyClick(w.Memo1, Qt::Key_Escape);
        closedByEsc = !w.isVisible();
    });
    form->pbClick();
    EXPECT_EQ(shown, (QStringList{"Evening.ini", "Older.INI"}));
    EXPECT_TRUE(closedByEsc);
    EXPECT_TRUE(platform::script().messages.isEmpty());

    // B while the list plays writes into the folder that is there, over the
    // record of the same name in another case.
    startList("Evening.ini");
    // Only the record's name changes here; the list goes on playing. The stop has to find
    // Evening.ini in spite of the different case and replace it.
    State().StopListName = "EVENING.ini";
    State().Loudness = -10;
    form->pbClick();
    // Name filters of QDir ignore letter case by default, so a second folder named
    // Kavelo_stop_List would show up here too.
    EXPECT_EQ(QDir(folder.path()).entryList({"*stop*"}, QDir::Dirs),
              QStringList{"kavelo_stop_list"});
    EXPECT_FALSE(QFileInfo::exists(folder.file("kavelo_stop_list/EVENING.ini")));
    const auto rec = records::decodeListStop(fixtures::readFile(listRecord("Evening.ini")));
    ASSERT_TRUE(rec);
    // The older record held -4000, so -10 proves that the existing file was overwritten.
    EXPECT_EQ(rec->loudness, -10); // written by this stop
    EXPECT_EQ(rec->path, a);
}

TEST_F(ListResumeTest, NoFolderThenAnEmptyWindow) {
    whenListsWindowShown([](TForm7& w) {
        EXPECT_EQ(w.windowTitle(), "Kavelo the Stopped lists");
        EXPECT_EQ(w.Panel1->caption(), "REPRODUCE");
        EXPECT_EQ(w.Panel2->caption(), " CLOSE");
        // The first message comes from opening the window without a folder. The window still
        // appears with one empty line, and choosing that line gives the second.
        w.Panel1Click();
    });
    form->pbClick();
    EXPECT_EQ(
        platform::script().messages,
        (QStringList{"There is no folder with the list of the stopped films.", "Choose a line"}));
}
