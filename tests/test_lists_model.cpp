// The playlist file and the in-memory list: exact bytes, refused files that
// leave memory alone, the loudness block written in place, and the edits that
// move all four per-entry arrays together.
#include "app/player_state.h"
#include "lists/list_file.h"
#include "lists/list_ops.h"
#include "lists/list_state.h"
#include "records/record_io.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace lists;

namespace {
// Sets the in-memory list to entries named by number ("1".."n") with the
// given loudness and marks.
void setList(PlayerState& s, const QList<ListEntry>& entries) {
    // Going through listToState fills the count and the per-entry arrays together, so no test can
    // set one array and forget another.
    ListContents c;
    c.entries = entries;
    listToState(c, s);
}

QStringList names(const PlayerState& s) {
    QStringList out;
    // Entries sit in slots 1 to ListCount, so slot 0 is not read. The marks differ: they are a
    // string indexed from 0, and entry i has its mark at i - 1.
    for (int i = 1; i <= s.ListCount; ++i)
        out << s.ListFiles[i];
    return out;
}

QList<int> loudness(const PlayerState& s) {
    QList<int> out;
    for (int i = 1; i <= s.ListCount; ++i)
        out << s.ListLoudness[i];
    return out;
}

// The invariant that each edit has to keep: one mark character per entry, and a name size counted
// in bytes of UTF-16, two per QChar. For "/b" that is 4.
void expectConsistent(const PlayerState& s) {
    EXPECT_EQ(s.ListMarks.size(), s.ListCount);
    for (int i = 1; i <= s.ListCount; ++i)
        EXPECT_EQ(s.ListNameBytes[i], 2 * s.ListFiles[i].size()) << "entry " << i;
}
} // namespace

TEST(ListFile, OneEntryListIsExactlyThirtySevenBytes) {
    ListContents c;
    // The path has 10 characters, so it takes 20 bytes, the 14 (hexadecimal) in the size field.
    // The total is 4 for the magic, 4 for the count, 4 for the loudness, 4 for the name size, 1
    // for the mark and 20 for the path: 37. The path has no terminator, and numbers are stored low
    // byte first.
    c.entries.append({QStringLiteral("C:\\V\\a.avi"), 0, '0'});
    const QByteArray expected = QByteArray::fromHex("e96e4b67"
                                                    "01000000"
                                                    "00000000"
                                                    "14000000"
                                                    "30") +
                                QByteArray("C\0:\0\\\0V\0\\\0a\0.\0a\0v\0i\0", 20);
    EXPECT_EQ(encodeList(c).toHex(), expected.toHex());
    EXPECT_EQ(encodeList(c).size(), 37);
}

TEST(ListFile, RoundTripKeepsPathsLoudnessAndMarks) {
    ListContents c;
    // The middle path has 1000 characters, which is 2000 name bytes, the largest size the decoder
    // accepts. The other two check text outside ASCII and negative loudness.
    c.entries = {{QStringLiteral("/video/Вечер 1.mp4"), -2500, '1'},
                 {QString(1000, QChar(u'x')), 0, '0'},
                 {QStringLiteral("/v/映画.mkv"), -1, '0'}};
    const auto back = decodeList(encodeList(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->signature, ListMagic);
    EXPECT_EQ(back->entries, c.entries);
}

TEST(ListFile, MalformedFilesAreRefused) {
    ListContents good;
    good.entries = {{QStringLiteral("/a.mp4"), 0, '0'}, {QStringLiteral("/bb.mp4"), -7, '1'}};
    // The names have 6 and 7 characters, so their sizes are 12 and 14 bytes. With 26 bytes of
    // header and tables the whole file is 52 bytes long.
    const QByteArray ok = encodeList(good);
    // Overwrites one 32-bit field and leaves the length of the file alone, so a refusal can be
    // traced to that field's value.
    auto patched = [&](int offset, int32_t v) {
        QByteArray b = ok;
        records::putInt32(b.data() + offset, v);
        return b;
    };
    auto withByte = [&](int offset, char v) {
        QByteArray b = ok;
        b[offset] = v;
        return b;
    };
    // Layout of the two-entry list: count at 4, loudness 8..15, name bytes 16..23, marks 24..25.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"other magic", patched(0, 0x12345678)},
        {"count 0", patched(4, 0)},
        {"count over 1000", patched(4, 1001)},
        {"negative count", patched(4, -1)},
        {"odd name bytes", patched(16, 13)},
        {"name bytes over 2000", patched(16, 2002)},
        {"name bytes 0", patched(16, 0)},
        {"negative name bytes", patched(20, -2)},
        {"mark other than 0 and 1", withByte(25, '2')},
        {"tables cut short", ok.left(20)},
        {"last path cut short", ok.left(ok.size() - 1)},
    };
    // A count of 0 is refused like the other bad counts, so an empty list has no valid file form.
    // The cut at 20 bytes falls between the two name sizes, and the last case lacks a single byte
    // of the final path.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeList(c.bytes), std::nullopt);
    }
}

TEST(ListFile, RefusedFileLeavesTheListInMemory) {
    fixtures::ProgramFolder dir;
    // The player state is shared by the whole process, so each test that uses it clears it first
    // or it would inherit entries from an earlier one.
    ResetState();
    PlayerState& s = State();
    setList(s, {{"/kept.mp4", -100, '1'}});
    const QString bad = fixtures::writeFile(dir.file("bad.ini"), "not a list at all");
    // The two statuses tell callers different things: NotAList for a file whose contents are
    // wrong, Failed for one that cannot be opened. In both cases the entry loaded earlier must
    // survive.
    EXPECT_EQ(loadList(bad, s).status, ListFileStatus::NotAList);
    EXPECT_EQ(loadList(dir.file("missing.ini"), s).status, ListFileStatus::Failed);
    EXPECT_EQ(names(s), QStringList{"/kept.mp4"});
    EXPECT_EQ(s.ListMarks, "1");
}

TEST(ListFile, LoadReplacesAllArraysAndClearsStaleEntries) {
    fixtures::ProgramFolder dir;
    ResetState();
    PlayerState& s = State();
    // The first list is longer than the one loaded over it, so anything left behind in slots 2 and
    // 3 would show.
    setList(s, {{"/1", -1, '1'}, {"/2", -2, '1'}, {"/3", -3, '1'}});
    ListContents c;
    c.entries = {{"/new.mp4", -40, '0'}};
    const QString path = fixtures::writeFile(dir.file("one.ini"), encodeList(c));
    ASSERT_TRUE(loadList(path, s).ok());
    EXPECT_EQ(s.ListCount, 1);
    EXPECT_EQ(names(s), QStringList{"/new.mp4"});
    EXPECT_EQ(loudness(s), QList<int>{-40});
    EXPECT_EQ(s.ListMarks, "0");
    EXPECT_TRUE(s.ListFiles[2].isEmpty());
    EXPECT_EQ(s.ListLoudness[3], 0);
    expectConsistent(s);
}

TEST(ListFile, KeepNeedsAnExistingFileAndRewritesIt) {
    fixtures::ProgramFolder dir;
    ResetState();
    PlayerState& s = State();
    setList(s, {{"/a.mp4", 0, '0'}, {"/b.mp4", -5, '1'}});
    const QString path = dir.file("list.ini");
    // Keeping rewrites a list file that is already there and does not create one. A missing file
    // gives NotAList here, whereas loading a missing file gives Failed.
    EXPECT_EQ(keepList(path, s).status, ListFileStatus::NotAList);
    EXPECT_FALSE(QFile::exists(path));

    // The old contents need not be a valid list: any ordinary file at the path is replaced.
    fixtures::writeFile(path, "old");
    ASSERT_TRUE(keepList(path, s).ok());
    EXPECT_EQ(fixtures::readFile(path), encodeList(listFromState(s)));
}

TEST(ListFile, WriteLoudnessTouchesOnlyTheLoudnessBlock) {
    fixtures::ProgramFolder dir;
    ResetState();
    PlayerState& s = State();
    setList(s, {{"/a.mp4", 0, '0'}, {"/b.mp4", 0, '1'}, {"/c.mp4", 0, '0'}});
    const QString path = dir.file("list.ini");
    const QByteArray before = encodeList(listFromState(s));
    fixtures::writeFile(path, before);

    s.ListLoudness[1] = -2500;
    s.ListLoudness[3] = -1;
    // An entry that differs in memory (a keep that failed): the values would
    // go to the wrong films, so nothing is written.
    s.ListFiles[2] = "/changed in memory only";
    EXPECT_EQ(writeListLoudness(path, s).status, ListFileStatus::NotAList);
    EXPECT_EQ(fixtures::readFile(path), before);
    s.ListFiles[2] = "/b.mp4";
    ASSERT_TRUE(writeListLoudness(path, s).ok());
    const QByteArray after = fixtures::readFile(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(8), before.left(8));
    // The block starts at byte 8 and takes 4 bytes for each of 3 entries, so it ends at 20. -2500
    // is FFFFF63C, stored low byte first as 3c f6 ff ff, and -1 is four ff bytes. The untouched
    // second entry stays zero.
    EXPECT_EQ(after.mid(8, 12).toHex(), QByteArray::fromHex("3cf6ffff00000000ffffffff").toHex());
    EXPECT_EQ(after.mid(20), before.mid(20));

    // The file now holds another list: writing the block would damage it.
    removeEntry(s, 3);
    EXPECT_EQ(writeListLoudness(path, s).status, ListFileStatus::NotAList);
    EXPECT_EQ(fixtures::readFile(path), after);
    EXPECT_EQ(writeListLoudness(dir.file("gone.ini"), s).status, ListFileStatus::Failed);
}

TEST(ListFile, ListNamesThatCannotLeaveTheFolder) {
    // Dots are allowed as part of a name, even three alone. What is refused is an empty name,
    // exactly "." or "..", and anything with a slash.
    for (const char* good : {"Evening", "a.b", "...", "Вечер 2", ".hidden"})
        EXPECT_TRUE(isValidListName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "a/b", "/etc", "../up"})
        EXPECT_FALSE(isValidListName(QString::fromUtf8(bad))) << bad;
}

TEST(ListFile, DisplayLines) {
    // Mark '1' adds the suffix after two spaces, and the last argument chooses the full path over
    // the bare file name.
    EXPECT_EQ(displayLine("/v/a.mp4", '0', false), "a.mp4");
    EXPECT_EQ(displayLine("/v/a.mp4", '1', false), "a.mp4  EDITED VIDEO");
    EXPECT_EQ(displayLine("/v/a.mp4", '1', true), "/v/a.mp4  EDITED VIDEO");
}

// Moves by two Ctrl-clicks: lines 0 -> 3 and 3 -> 0 of a five-entry list.
TEST(ListOps, MovesCarryLoudnessAndMarks) {
    struct Case {
        int from, to;
        QStringList order;
    } cases[] = {
        {1, 4, {"2", "3", "4", "1", "5"}},
        {4, 1, {"4", "1", "2", "3", "5"}},
        {5, 5, {"1", "2", "3", "4", "5"}},
        {2, 5, {"1", "3", "4", "5", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        ResetState();
        PlayerState& s = State();
        // Each name is as long as its original number and each loudness is minus that number, so
        // wherever an entry ends up its other values can be checked against its name.
        setList(s, {{"1", -1, '1'},
                    {"22", -2, '0'},
                    {"333", -3, '0'},
                    {"4444", -4, '1'},
                    {"55555", -5, '0'}});
        // Positions count from 1, and the target is where the entry stands afterwards. For 1 to 4
        // the entry is taken out, 2, 3 and 4 move up one place, and it lands in slot 4: 2 3 4 1 5.
        // Moving an entry onto itself succeeds and changes nothing.
        ASSERT_TRUE(moveEntry(s, c.from, c.to));
        QStringList order;
        for (int i = 1; i <= 5; ++i) {
            const int n = int(s.ListFiles[i].size()); // the name's length is its number
            order << QString::number(n);
            EXPECT_EQ(s.ListLoudness[i], -n);
            EXPECT_EQ(s.ListMarks[i - 1], (n == 1 || n == 4) ? '1' : '0');
        }
        EXPECT_EQ(order, c.order);
        expectConsistent(s);
    }
}

TEST(ListOps, InsertAndRemoveKeepTheArraysInStep) {
    ResetState();
    PlayerState& s = State();
    setList(s, {{"/a", -1, '1'}, {"/b", -2, '0'}});
    // A position means "before the entry that is there now", and one past the end appends. The
    // list grows with each call: /middle goes in before /b at 3, and by then the count is 4, so 5
    // is the end.
    ASSERT_TRUE(insertEntry(s, 1, "/front"));
    ASSERT_TRUE(insertEntry(s, 3, "/middle"));
    ASSERT_TRUE(insertEntry(s, 5, "/end"));
    EXPECT_EQ(names(s), (QStringList{"/front", "/a", "/middle", "/b", "/end"}));
    // New entries start with loudness 0 and mark '0', while the values of the old ones move along
    // with them.
    EXPECT_EQ(loudness(s), (QList<int>{0, -1, 0, -2, 0}));
    EXPECT_EQ(s.ListMarks, "01000");
    // With five entries the last valid position is 6, so 7 would leave a gap. The long path is
    // refused because 1001 characters need 2002 bytes, more than a list file may hold for one
    // name.
    EXPECT_FALSE(insertEntry(s, 7, "/beyond"));
    EXPECT_FALSE(insertEntry(s, 0, "/before"));
    EXPECT_FALSE(insertEntry(s, 1, QString(1001, QChar(u'p'))));

    // The second removal uses the new numbering: once /a is gone, entry 4 is /end. Three entries
    // are left, so the third call is out of range and returns false.
    ASSERT_TRUE(removeEntry(s, 2));
    ASSERT_TRUE(removeEntry(s, 4));
    EXPECT_FALSE(removeEntry(s, 4));
    EXPECT_EQ(names(s), (QStringList{"/front", "/middle", "/b"}));
    EXPECT_EQ(s.ListMarks, "000");
    EXPECT_TRUE(s.ListFiles[4].isEmpty());
    expectConsistent(s);
}

TEST(ListOps, AFullListTakesNoMore) {
    ResetState();
    PlayerState& s = State();
    for (int i = 1; i <= MaxEntries; ++i)
        ASSERT_TRUE(insertEntry(s, i, "/f" + QString::number(i)));
    // The position is valid, so the refusal comes from the full list. The checks after it make
    // sure the last entry was not pushed out to make room.
    EXPECT_FALSE(insertEntry(s, 1, "/one too many"));
    EXPECT_EQ(s.ListCount, 1000);
    EXPECT_EQ(s.ListFiles[1000], "/f1000");
    EXPECT_TRUE(hasStoredLoudness(s) == false);
    // Only the last slot is set, which shows that the search covers the list to its very end.
    s.ListLoudness[1000] = -3;
    EXPECT_TRUE(hasStoredLoudness(s));
}
