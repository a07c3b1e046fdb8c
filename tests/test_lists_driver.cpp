// The list driver through the real main window and engine, on 1-second clips
// copied into the program folder under names that show the play order.
#include "engine/media_engine.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "lists/playlist_window.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

using namespace lists;

namespace {
class ListDriver : public MainWindowTest {
protected:
    // A clip under the given name in the program folder.
    QString clip(const QString& name, const QString& source = QStringLiteral("short1.mp4")) {
        const QString path = folder.file(name);
        if (!QFile::exists(path)) QFile::copy(fixtures::media(source), path);
        return path;
    }
    // Puts the list in memory and in Kavelo_lists/<name>.ini, as a shown list.
    void setList(const QList<ListEntry>& entries,
                 const QString& name = QStringLiteral("test.ini")) {
        ListContents c;
        c.entries = entries;
        listToState(c, State());
        QDir().mkpath(DataPath("Kavelo_lists"));
        State().ListFilePath = DataPath("Kavelo_lists/" + name);
        fixtures::writeFile(State().ListFilePath, encodeList(c));
        State().ListFoundCount = 0;
    }
    // What the playlist window does to start a play from entry start.
    void startList(int start) {
        PlayerState& s = State();
        s.ListIndex = 0;
        s.ListMissingCount = 0;
        s.KeepRestoreBounds = false;
        s.ListStartIndex = start;
        s.ListStepBack = false;
        s.ShowPanelOnOpen = false;
        s.ListPlaying = true;
        s.FullScreenWanted = false;
        form->poClick();
    }
    static QString missing(int i) { return QStringLiteral("/nowhere/missing%1.mp4").arg(i); }
};
} // namespace

// Paths that do not exist are skipped before anything is loaded, and the one message is the one
// for the end of the list.
TEST_F(ListDriver, MissingEntriesArePassedOverWithoutAMessage) {
    setList({{missing(1), 0, '0'}, {missing(2), 0, '0'}, {clip("e3.mp4"), 0, '0'}});
    startList(1);
    EXPECT_EQ(State().ListIndex, 3);
    EXPECT_EQ(playedTitles(), QStringList{"e3.mp4"});
    EXPECT_EQ(platform::script().messages, QStringList{"THE END OF REPRODUCTION OF THE LIST"});
    EXPECT_FALSE(State().ListPlaying);
    // The index goes back to 0 and the start and stop buttons swap, so the list can be started
    // again.
    EXPECT_EQ(State().ListIndex, 0);
    EXPECT_TRUE(form->po->isEnabled());
    EXPECT_FALSE(form->ps->isEnabled());
}

// The 279 entries before the clip are passed over within the start itself, and the 20 after it
// when the clip ends. A long run of them must neither exhaust the stack nor end the list early.
TEST_F(ListDriver, ThreeHundredEntriesWithOnlyOneOnDisk) {
    QList<ListEntry> entries;
    for (int i = 1; i <= 300; ++i)
        entries.append({i == 280 ? clip("e280.mp4") : missing(i), 0, '0'});
    setList(entries);
    startList(1);
    EXPECT_EQ(State().ListIndex, 280);
    EXPECT_TRUE(State().ListStarted);
    EXPECT_EQ(playedTitles(), QStringList{"e280.mp4"});
}

// These files exist, so they pass the test for presence and fail only on loading. Each one adds to
// ListMissingCount, and the list still ends in the usual way.
TEST_F(ListDriver, UnplayableEntriesAreCountedAndPassedOver) {
    setList({{clip("bad1.mp4", "broken.mp4"), 0, '0'},
             {clip("bad2.mp4", "broken.mp4"), 0, '0'},
             {clip("good.mp4"), 0, '0'}});
    startList(1);
    EXPECT_EQ(State().ListIndex, 3);
    EXPECT_EQ(State().ListMissingCount, 2);
    EXPECT_EQ(playedTitles(), QStringList{"good.mp4"});
    EXPECT_EQ(platform::script().messages, QStringList{"THE END OF REPRODUCTION OF THE LIST"});
}

TEST_F(ListDriver, NoFileAtAllSaysSo) {
    setList({{missing(1), 0, '0'}, {missing(2), 0, '0'}});
    form->setCursor(Qt::BlankCursor); // as a big-screen play from the playlist window leaves it
    State().CursorHidden = true;
    startList(1);
    // Nothing was ever started, so this message takes the place of the one for the end of the
    // list.
    EXPECT_EQ(platform::script().messages, QStringList{"In this list there is no video"});
    EXPECT_FALSE(State().ListPlaying);
    // A list that stops before it starts has to put the window back too: the panel is shown and
    // the hidden cursor returns.
    EXPECT_TRUE(form->panelVideo->isVisible());
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(State().CursorHidden);
}

TEST_F(ListDriver, ContinuousListStartsOverAfterTheLast) {
    setList({{clip("e1.mp4"), 0, '0'}, {clip("e2.mp4"), 0, '0'}, {clip("e3.mp4"), 0, '0'}});
    State().ListContinuous = true;
    startList(1);
    QStringList titles;
    ASSERT_TRUE(waitFor([&] {
        // Notes a title only when it differs from the last one, which works because neighbouring
        // clips have different names. The fourth title can only come from a second round.
        if (State().ListStarted && (titles.isEmpty() || titles.last() != State().CurrentFileTitle))
            titles << State().CurrentFileTitle;
        return titles.size() >= 4;
    }));
    EXPECT_EQ(titles, (QStringList{"e1.mp4", "e2.mp4", "e3.mp4", "e1.mp4"}));
    // A continuous list does not end by itself, so it is stopped here, and stopping shows no
    // message.
    form->psClick();
    EXPECT_FALSE(State().ListPlaying);
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(ListDriver, ContinuousSingleEntryRepeatsWithoutReloading) {
    const QString path = clip("only.mp4");
    setList({{path, 0, '0'}});
    State().ListContinuous = true;
    startList(1);
    ASSERT_TRUE(State().Playing);
    // Gone from disk: a reload would fail, the engine's copy plays on.
    QFile::remove(path);
    // The two waits have to come in this order: the clip must first be seen to end, or the second
    // wait could be met by the first play.
    ASSERT_TRUE(waitFor([] { return State().MediaEnded; }, 5000));
    ASSERT_TRUE(waitFor([] { return State().Playing; }, 5000));
    EXPECT_EQ(State().ListIndex, 1);
    EXPECT_TRUE(State().ListPlaying);
    EXPECT_TRUE(State().KeepRestoreBounds);
    form->psClick();
}

// With one entry to go round, trying again would fail forever, so a failed load ends the list, and
// without a message.
TEST_F(ListDriver, ContinuousSingleEntryThatCannotLoadStops) {
    setList({{clip("bad.mp4", "broken.mp4"), 0, '0'}});
    State().ListContinuous = true;
    startList(1);
    EXPECT_FALSE(State().ListPlaying);
    EXPECT_FALSE(form->pp->isEnabled());
    EXPECT_FALSE(form->pl->isEnabled());
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

// With nothing playable in it, a continuous list has to stop after failing instead of going round
// again; startList would otherwise not return.
TEST_F(ListDriver, ContinuousListOfUnplayableEntriesStops) {
    setList({{clip("bad1.mp4", "broken.mp4"), 0, '0'}, {clip("bad2.mp4", "broken.mp4"), 0, '0'}});
    State().ListContinuous = true;
    startList(1);
    EXPECT_FALSE(State().ListPlaying);
    EXPECT_FALSE(form->pp->isEnabled());
}

TEST_F(ListDriver, EditedEntryWithoutItsRecordIsPassedOver) {
    // The '1' marks an edited entry, which needs an edit record to play. None exists here, so the
    // entry is passed over although its clip is on disk.
    setList({{clip("cut.mp4"), 0, '1'}, {clip("plain.mp4"), 0, '0'}});
    startList(1);
    EXPECT_EQ(State().ListIndex, 2);
    EXPECT_EQ(State().CurrentFileTitle, "plain.mp4");
    EXPECT_TRUE(State().ListStarted);
    form->psClick();
}

// The same stop is needed when the entries are passed over for want of a record, a path on which
// no load ever fails.
TEST_F(ListDriver, ContinuousListOfEditedEntriesDoesNotSpin) {
    setList({{clip("cut1.mp4"), 0, '1'}, {clip("cut2.mp4"), 0, '1'}});
    State().ListContinuous = true;
    startList(1);
    EXPECT_FALSE(State().ListPlaying);
}

TEST_F(ListDriver, StoredLoudnessIsAppliedWithItsFill) {
    setList({{clip("e1.mp4"), -2500, '0'}});
    State().ListApplyLoudness = true;
    startList(1);
    // The loudness stored with the entry replaces the current one, and the bar has to move with
    // it: -2500 gives a fill 41 wide.
    EXPECT_EQ(State().Loudness, -2500);
    EXPECT_EQ(form->Panel5->width(), 41);
    form->psClick();
}

TEST_F(ListDriver, AdjustedLoudnessIsWrittenAtTheEnd) {
    setList({{clip("e1.mp4"), 0, '0'}, {missing(2), 0, '0'}});
    State().ListRecordLoudness = true;
    startList(1);
    // Stored loudness is a whole number, so -1234.5 is rounded to the even neighbour, -1234, and
    // not to -1235.
    State().Loudness = -1234.5; // as the loudness keys leave it; halves go to even
    EXPECT_TRUE(playedTitles().size() == 1);
    EXPECT_EQ(platform::script().messages, (QStringList{"THE END OF REPRODUCTION OF THE LIST",
                                                        "THE LEVEL OF LOUDNESS IS ESTABLISHED"}));
    // Read from the file, not from memory, to show that the value was saved. The entries here
    // count from 0, so entry 1 of the player is entries[0].
    const auto back = decodeList(fixtures::readFile(State().ListFilePath));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries[0].loudness, -1234);
}

// The loudness is stored when an entry is left, also if it never played. Entries 1 and 2 have been
// left and hold -800; entry 3 is still playing and keeps 0 until the stop stores it.
TEST_F(ListDriver, LoudnessIsStoredForEntriesThatFailOrArePassedOver) {
    setList({{clip("bad.mp4", "broken.mp4"), 0, '0'},
             {clip("edited.mp4"), 0, '1'}, // no edit record: passed over
             {clip("e3.mp4"), 0, '0'}});
    State().ListRecordLoudness = true;
    State().Loudness = -800;
    startList(1);
    ASSERT_EQ(State().ListIndex, 3);
    EXPECT_EQ(State().ListLoudness[1], -800);
    EXPECT_EQ(State().ListLoudness[2], -800);
    EXPECT_EQ(State().ListLoudness[3], 0);
    form->psClick();
    EXPECT_EQ(State().ListLoudness[3], -800);
}

TEST_F(ListDriver, EntryWithoutAVideoSizeLeavesTheWindowWhereItIs) {
    // Sound only, under a name that is not an audio extension.
    setList({{clip("sound.mp4", "Song.MP3"), 0, '0'}});
    form->move(40, 30);
    form->resize(700, 500);
    // Lets the move and resize take effect before the geometry is noted, so a late change is not
    // put down to the list.
    QTest::qWait(50);
    const QRect before = form->geometry();
    startList(1);
    EXPECT_EQ(form->geometry(), before);
    EXPECT_EQ(State().ListEntryBounds, (std::array<int, 6>{513, 385, 0, 0, 0, 0}));
    // The short sound may have ended by now, and the list with it.
    if (State().ListPlaying) form->psClick();
}

TEST_F(ListDriver, PreviousClipStoresIntoTheEntryThatWasPlaying) {
    setList({{clip("e1.mp4"), 0, '0'},
             {clip("e2.mp4", "video320.mp4"), 0, '0'},
             {clip("e3.mp4"), 0, '0'}});
    State().ListRecordLoudness = true;
    startList(2);
    ASSERT_EQ(State().ListIndex, 2);
    State().Loudness = -700;
    // The index moves from 2 to 1, but the loudness belongs to the entry being left. Storing after
    // the move would put -700 into entry 1.
    form->q1Click();
    EXPECT_EQ(State().ListIndex, 1);
    EXPECT_EQ(State().ListLoudness[2], -700);
    EXPECT_EQ(State().ListLoudness[1], 0);
    form->psClick();
}

// Goes through the playlist window instead of startList: choose a list, place the caret, start.
// The main window is disabled while that window is up and enabled again once it has closed.
TEST_F(ListDriver, PlaylistWindowStartsAtTheCaretEntry) {
    QList<ListEntry> entries;
    for (int i = 1; i <= 8; ++i)
        entries.append({clip(QStringLiteral("e%1.mp4").arg(i)), 0, '0'});
    setList(entries, "Eight.ini");
    form->f7Click();
    TForm4* w = form->ListWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(form->isEnabled());
    // First the window shows the names of the lists; after p7Click the same memo holds the 8
    // entries of the chosen one.
    EXPECT_EQ(w->Memo1->lines(), QStringList{"Eight.ini"});
    w->p7Click();
    ASSERT_FALSE(w->chooserShown());
    EXPECT_EQ(w->Memo1->lineCount(), 8);
    w->CheckBox5->setChecked(false);
    w->Memo1->setFocus();
    w->Memo1->setCaret(4);
    w->Panel2Click();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->ListWindow, nullptr);
    EXPECT_EQ(playedTitles(), (QStringList{"e5.mp4", "e6.mp4", "e7.mp4", "e8.mp4"}));
    EXPECT_EQ(platform::script().messages, QStringList{"THE END OF REPRODUCTION OF THE LIST"});
}
