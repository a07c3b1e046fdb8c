// The list windows against hostile or unusual files in the program's own
// folders: names in another letter case, FIFOs and folders where lists are
// expected, a list file that can no longer be kept, an oversized video list.
#include "lists/create_list_window.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "lists/playlist_window.h"
#include "lists/video_list_window.h"
#include "support/list_files.h"
#include "texts/program_texts.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <cstring>
#include <sys/stat.h>

using namespace lists;

namespace {
class OwnFiles : public ListFilesTest {
protected:
    static void fifo(const QString& path) {
        // A FIFO appears in a folder like any other name, but opening it for reading waits until
        // someone writes to it. Code that opens list files without checking their type would hang
        // here.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    // The create-list window with one film collected, at the naming stage.
    void keepNewList(const QString& name) {
        // The list folder is set to the program folder itself, so the test shows whether the
        // window finds the right subfolder when it keeps the list.
        State().ListsDir = State().ProgramDir;
        TMemo names;
        TForm3 w(nullptr, &names);
        w.FormShow();
        // The order matters: the file answer is queued first, the next click collects it, the one
        // after moves on to naming, and the last click keeps the list under the name typed in
        // between.
        platform::script().files.push_back({film("a.mp4")});
        w.Panel2Click();
        w.Panel3Click();
        w.Edit1->setText(name);
        w.Panel5Click();
    }
};
} // namespace

TEST_F(OwnFiles, ChooserShowsListsInAnyCaseAndNoSpecialFiles) {
    // The folder itself in another letter case is the list folder.
    QDir().mkpath(folder.file("kavelo_lists"));
    writeList("b.ini", {{film("v.mp4"), 0, '0'}});
    writeList("SHOUT.INI", {{film("v.mp4"), 0, '0'}});
    fifo(listsDir() + "/fifo.ini");
    QDir().mkpath(listsDir() + "/folder.ini");
    form->f7Click();
    TForm4* w = form->ListWindow;
    ASSERT_TRUE(w);
    EXPECT_TRUE(platform::script().messages.isEmpty()); // no "Create the list of video."
    // The FIFO and the folder are left out although their names end in .ini. The order ignores
    // case: by plain character codes the capital S would come before the small b.
    EXPECT_EQ(w->Memo1->lines(), (QStringList{"b.ini", "SHOUT.INI"}));
    w->Memo1->setCaret(1);
    w->p7Click();
    EXPECT_FALSE(w->chooserShown());
    // The path keeps the folder's and the file's real spelling. On a file system that tells cases
    // apart, any other spelling would name a file that does not exist.
    EXPECT_EQ(State().ListFilePath, folder.file("kavelo_lists/SHOUT.INI"));
    w->close();
}

TEST_F(OwnFiles, NewListNameTakenInAnotherCaseIsRefused) {
    QDir().mkpath(folder.file("kavelo_lists"));
    const QString existing = writeList("evening.ini", {{film("v.mp4"), 0, '0'}});
    const QByteArray before = fixtures::readFile(existing);
    // "Evening" and "evening.ini" are different files where case counts, so a plain existence test
    // would let this name through. The checks below make sure that no second folder or file
    // appears and that the old list keeps its bytes.
    keepNewList("Evening");
    EXPECT_EQ(platform::script().messages,
              QStringList{"This file already exists. Enter other name of the list"});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"kavelo_lists"}));
    EXPECT_EQ(QDir(listsDir()).entryList(QDir::Files), QStringList{"evening.ini"});
    EXPECT_EQ(fixtures::readFile(existing), before);

    // A new name goes into the folder that is there, not a second one.
    keepNewList("Morning");
    EXPECT_TRUE(QFile::exists(folder.file("kavelo_lists/Morning.ini")));
}

TEST_F(OwnFiles, ListNamesWithLineBreaksAreRefusedLikeSeparators) {
    for (const QString& name :
         {QStringLiteral("a/b"), QStringLiteral("two\nlines"), QStringLiteral("cr\rname")}) {
        platform::script().errors.clear();
        keepNewList(name);
        // The refusal is shown as the system's own text for an invalid argument. It arrives among
        // the errors and not among the messages, which is where the taken name above is reported.
        EXPECT_EQ(platform::script().errors,
                  QStringList{QString::fromLocal8Bit(std::strerror(EINVAL))})
            << name.toStdString();
        EXPECT_FALSE(isValidListName(name));
    }
    // Checked after all three attempts, so it covers a file left behind by any of them.
    EXPECT_TRUE(QDir(listsDir()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(isValidListName("Evening walk"));
}

TEST_F(OwnFiles, AListThatCannotBeKeptIsNotPlayed) {
    const QString path = writeList("three.ini", {{film("1.mp4"), 0, '0'}, {film("2.mp4"), 0, '0'}});
    form->f7Click();
    TForm4* w = form->ListWindow;
    w->Memo1->setCaret(0);
    w->p7Click();
    ASSERT_FALSE(w->chooserShown());
    w->Memo1->setFocus();
    w->Memo1->setCaret(0);
    // Without a change there would be nothing to keep, and the missing file would not be noticed
    // at this point.
    w->Panel5Click(); // a change to keep
    QFile::remove(path);
    fifo(path); // keep finds no list file there
    // Playing keeps the changed list first. That fails because a FIFO is not a list file, so
    // playback must not start: both flags stay false and the window stays open for the user.
    w->Panel2Click();
    EXPECT_EQ(platform::script().messages, QStringList{texts::NotAList()});
    EXPECT_FALSE(State().ListPlaying);
    EXPECT_FALSE(State().ListStarted);
    EXPECT_TRUE(w->isVisible());
    w->close();
}

TEST_F(OwnFiles, LoudnessIsStoredOnlyIntoAFileOfTheSameEntries) {
    PlayerState& s = State();
    const QString a = film("a.mp4"), b = film("b.mp4"), c = film("c.mp4");
    const QString path = writeList("l.ini", {{a, 0, '0'}, {b, 0, '0'}, {c, 0, '0'}});
    const QByteArray before = fixtures::readFile(path);
    ListContents held;
    // The same three files in reverse. The count is equal and the names are equally long, so sizes
    // alone could not reveal the mismatch; the paths have to be compared entry by entry. Otherwise
    // the value for c.mp4 would be stored for a.mp4.
    held.entries = {{c, -300, '0'}, {b, -200, '0'}, {a, -100, '0'}}; // same count, new order
    listToState(held, s);
    EXPECT_EQ(writeListLoudness(path, s).status, ListFileStatus::NotAList);
    EXPECT_EQ(fixtures::readFile(path), before);

    held.entries = {{a, -100, '0'}, {b, -200, '0'}, {c, -300, '0'}};
    listToState(held, s);
    ASSERT_TRUE(writeListLoudness(path, s).ok());
    const QByteArray after = fixtures::readFile(path);
    // The loudness block covers bytes 8 to 19: three entries of 4 bytes each after the magic and
    // the count.
    EXPECT_EQ(after.mid(20), before.mid(20)); // only the loudness block changed
    EXPECT_EQ(decodeList(after)->entries, held.entries);

    fixtures::writeFile(path, "junk");
    EXPECT_EQ(writeListLoudness(path, s).status, ListFileStatus::NotAList);
}

TEST_F(OwnFiles, VideoListThatIsAFifoOpensEmptyAtOnce) {
    fifo(DataPath("Kavelo_video.ini"));
    QElapsedTimer t;
    t.start();
    TForm12 w(form.get());
    w.FormShow();
    // The limit is generous for a slow machine, and it is there to catch waiting on the FIFO. The
    // window treats this file like a missing one, with an empty list and no message or error.
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(w.Memo1->lineCount(), 0);
    EXPECT_TRUE(platform::script().messages.isEmpty());
    EXPECT_TRUE(platform::script().errors.isEmpty());
}

TEST_F(OwnFiles, VideoListInAnotherCaseAndOversizedOnes) {
    fixtures::writeFile(folder.file("KAVELO_VIDEO.INI"), encodeVideoList({"/films/a.mkv"}));
    {
        // The first window lives in its own block so that it is gone before the file is replaced
        // by the oversized one below.
        TForm12 w(form.get());
        w.FormShow();
        EXPECT_EQ(w.Memo1->lines(), QStringList{"/films/a.mkv"});
        w.Memo1->setLines({"/films/b.mkv"});
        w.p6Click();
    }
    // Saving has to go back into the file that was read. A second file in the usual spelling would
    // leave two video lists side by side.
    EXPECT_EQ(QDir(folder.path()).entryList({"*.ini"}, QDir::Files, QDir::Name | QDir::IgnoreCase),
              QStringList{"KAVELO_VIDEO.INI"});
    EXPECT_EQ(decodeVideoList(fixtures::readFile(folder.file("KAVELO_VIDEO.INI"))),
              QStringList{"/films/b.mkv"});

    // One byte over the reader's limit: refused with the platform's text, nothing shown.
    QByteArray big(MaxVideoListBytes + 1, 'a');
    fixtures::writeFile(folder.file("KAVELO_VIDEO.INI"), big);
    // Releases the large buffer before the window opens; the file on disk is all that the rest of
    // the test needs.
    big.clear();
    TForm12 w(form.get());
    w.FormShow();
    EXPECT_EQ(platform::script().errors, QStringList{QString::fromLocal8Bit(std::strerror(EFBIG))});
    EXPECT_EQ(w.Memo1->lineCount(), 0);
}

TEST(VideoListText, FirstLineKeepsItsOwnByteOrderMarkCharacter) {
    // U+FEFF as the first character of a name is encoded just like a byte order mark. The decoder
    // removes one mark at the start, so the encoder has to put its own in front, or the name would
    // lose its first character.
    const QStringList lines{QString(QChar(0xFEFF)) + "/films/x.mkv", "/b"};
    EXPECT_EQ(decodeVideoList(encodeVideoList(lines)), lines);
    // A mark at the very start is dropped and does not become part of the first path. Line ends
    // with a carriage return are accepted, and the last line needs no line end.
    EXPECT_EQ(decodeVideoList(QByteArray("\xEF\xBB\xBF/a\r\n/b", 9)), (QStringList{"/a", "/b"}));
}
