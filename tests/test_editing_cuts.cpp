// Edit records and the decisions of cut recording and edited playback, as
// plain functions: the record codec with its damaged forms, the mark and
// cancel commands, the resume scan, the edited seek and the skip tick.
#include "app/player_state.h"
#include "editing/cut_list.h"
#include "editing/edit_record.h"
#include "editing/edit_state.h"
#include "records/record_io.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace editing;

namespace {
constexpr int64_t Second = 10'000'000;

QByteArray record(const QString& path, const std::vector<int64_t>& positions) {
    return *encodeEditRecord(path, positions);
}

// Raw bytes: a byte count, the path's units and positions, for forms the writer refuses.
QByteArray raw(int32_t nameBytes, int units, const std::vector<int64_t>& positions) {
    records::RecordWriter w;
    w.writeInt32(nameBytes);
    for (int i = 0; i < units; ++i)
        w.writeBytes(QByteArrayView("a\0", 2));
    for (int64_t p : positions)
        w.writeInt64(p);
    return w.take();
}

CutArray cutsOf(const std::vector<int64_t>& v) {
    CutArray c{};
    for (size_t i = 0; i < v.size(); ++i)
        c[i + 1] = v[i];
    return c;
}
} // namespace

TEST(EditRecord, OneFragmentOfAnEightCharacterPathIs36Bytes) {
    const QByteArray bytes = record("C:/a.avi", {10 * Second, 20 * Second});
    ASSERT_EQ(bytes.size(), 36);
    QByteArray expected("\x10\0\0\0", 4);
    for (QChar c : QStringLiteral("C:/a.avi"))
        expected.append(char(c.unicode())).append('\0');
    for (int64_t p : {10 * Second, 20 * Second})
        for (int i = 0; i < 8; ++i)
            expected.append(char((uint64_t(p) >> (8 * i)) & 0xff));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(decodeEditRecord(bytes), (EditRecord{"C:/a.avi", {10 * Second, 20 * Second}}));
}

TEST(EditRecord, SizesAndDamagedForms) {
    const QByteArray two = record("/f/film.mkv", {Second, 2 * Second});
    std::vector<int64_t> over(1025);
    for (size_t i = 0; i < over.size(); ++i)
        over[i] = int64_t(i) * Second;
    const std::vector<int64_t> full(over.begin(), over.end() - 1);
    struct Case {
        const char* what;
        QByteArray bytes;
        int positions; // -1: damaged
    } cases[] = {
        {"exact size", two, 2},
        {"3 bytes longer", two + QByteArray(3, '\x55'), 2},
        {"7 bytes longer", two + QByteArray(7, '\x55'), 2},
        {"path only", raw(4, 2, {}), 0},
        {"no path, no positions", raw(0, 0, {}), 0},
        {"1024 positions", raw(4, 2, full), 1024},
        {"1025 positions", raw(4, 2, over), -1},
        {"empty file", QByteArray(), -1},
        {"shorter than its byte count", raw(40, 3, {}), -1},
        {"odd byte count", raw(3, 2, {Second, 2 * Second}), -1},
        {"negative byte count", raw(-2, 0, {Second, 2 * Second}), -1},
        {"byte count over 2000", raw(2002, 1001, {}), -1},
        {"positions equal", raw(4, 2, {Second, Second}), -1},
        {"positions going back", raw(4, 2, {2 * Second, Second}), -1},
        {"three bytes of a count", QByteArray("\x04\0\0", 3), -1},
    };
    for (const Case& c : cases) {
        const auto rec = decodeEditRecord(c.bytes);
        if (c.positions < 0) {
            EXPECT_FALSE(rec) << c.what;
            continue;
        }
        ASSERT_TRUE(rec) << c.what;
        EXPECT_EQ(int(rec->positions.size()), c.positions) << c.what;
        EXPECT_EQ(decodeEditRecordPath(c.bytes), rec->path) << c.what;
    }
    // The writer refuses what the reader would not take back.
    EXPECT_FALSE(encodeEditRecord(QString(), std::vector<int64_t>{Second, 2 * Second}));
    EXPECT_FALSE(encodeEditRecord(QString(1001, 'a'), std::vector<int64_t>{}));
    EXPECT_TRUE(encodeEditRecord(QString(1000, 'a'), full));
    EXPECT_FALSE(encodeEditRecord("a", over));
}

TEST(EditRecord, LoadClearsTheWholeListAndADamagedRecordLoadsNothing) {
    ResetState();
    PlayerState& s = State();
    s.CutPositions.fill(99);
    bool damaged = true;
    EXPECT_EQ(loadEditRecord(s, record("x", {Second, 2 * Second}), &damaged), 2);
    EXPECT_FALSE(damaged);
    EXPECT_EQ(s.CutPositions[1], Second);
    EXPECT_EQ(s.CutPositions[2], 2 * Second);
    for (size_t i = 3; i < s.CutPositions.size(); ++i)
        ASSERT_EQ(s.CutPositions[i], 0) << i;
    s.CutPositions.fill(99);
    EXPECT_EQ(loadEditRecord(s, raw(4, 2, {3, 2}), &damaged), 0);
    EXPECT_TRUE(damaged);
    for (size_t i = 1; i < s.CutPositions.size(); ++i)
        ASSERT_EQ(s.CutPositions[i], 0) << i;
}

TEST(EditRecord, WrittenUnderTheFilmFileNameOnly) {
    ResetState();
    fixtures::ProgramFolder folder;
    PlayerState& s = State();
    s.ProgramDir = folder.path();
    QDir(folder.path()).mkdir("Kavelo_video");
    s.OpenFileName = folder.file("Films/Season 1/movie.avi");
    // The film's record in another letter case is the one replaced; a record
    // that cannot be read, and one of a film of the same name elsewhere, stay.
    const QByteArray elsewhere = *encodeEditRecord("/elsewhere/Movie.mkv", {});
    fixtures::writeFile(folder.file("Kavelo_video/movie (2).ini"), "old");
    fixtures::writeFile(folder.file("Kavelo_video/Movie (3).ini"), elsewhere);
    fixtures::writeFile(
        folder.file("Kavelo_video/MOVIE (4).INI"),
        *encodeEditRecord(s.OpenFileName, std::vector<int64_t>{Second, 2 * Second}));
    s.CutCount = 2;
    s.CutPositions[1] = Second;
    s.CutPositions[2] = 3 * Second;
    ASSERT_TRUE(WriteEditRecord(s));
    EXPECT_EQ(s.CutCount, 0);
    EXPECT_EQ(s.EditRecordPath, folder.file("Kavelo_video/MOVIE (4).INI"));
    EXPECT_EQ(decodeEditRecord(fixtures::readFile(s.EditRecordPath)),
              (EditRecord{s.OpenFileName, {Second, 3 * Second}}));
    EXPECT_EQ(fixtures::readFile(folder.file("Kavelo_video/movie (2).ini")), "old");
    EXPECT_EQ(fixtures::readFile(folder.file("Kavelo_video/Movie (3).ini")), elsewhere);
    EXPECT_TRUE(hasEditRecord(s.ProgramDir, s.OpenFileName));
    EXPECT_TRUE(hasEditRecord(s.ProgramDir, "/elsewhere/Movie.mkv"));
    EXPECT_FALSE(hasEditRecord(s.ProgramDir, "/elsewhere/movie.mp4")) << "only the name is alike";
    EXPECT_FALSE(hasEditRecord(s.ProgramDir, "/elsewhere/other.mkv"));
    // The first record of another film of that name takes the lowest free name.
    EXPECT_EQ(editRecordPath(s.ProgramDir, "/elsewhere/movie.mp4"),
              folder.file("Kavelo_video/movie.ini"));

    // A path over 1000 code units writes nothing and keeps the count.
    s.OpenFileName = "/" + QString(1000, 'b') + ".avi";
    s.CutCount = 2;
    EXPECT_TRUE(WriteEditRecord(s));
    EXPECT_EQ(s.CutCount, 2);
    EXPECT_FALSE(hasEditRecord(s.ProgramDir, s.OpenFileName));

    // A failed write comes back with the platform's error, the count kept.
    QDir(folder.file("Kavelo_video")).removeRecursively();
    fixtures::writeFile(folder.file("Kavelo_video"), "not a folder");
    s.OpenFileName = folder.file("film.avi");
    const records::IoStatus st = WriteEditRecord(s);
    EXPECT_FALSE(st);
    EXPECT_FALSE(st.message.isEmpty());
    EXPECT_EQ(s.CutCount, 2);
}

TEST(CutDecisions, MarkSequences) {
    struct Step {
        int64_t position;
        std::vector<int64_t> cuts; // the list afterwards
        bool blinking;
        std::optional<int64_t> seekTo;
    };
    struct Case {
        const char* what;
        std::vector<int64_t> start;
        std::vector<Step> steps;
    } cases[] = {
        {"open and close a fragment", {}, {{10, {10}, true, {}}, {20, {10, 20}, false, {}}}},
        {"two fragments",
         {},
         {{10, {10}, true, {}},
          {20, {10, 20}, false, {}},
          {30, {10, 20, 30}, true, {}},
          {40, {10, 20, 30, 40}, false, {}}}},
        {"back before an open start, no fragment before",
         {},
         {{10, {10}, true, {}}, {5, {5}, true, {}}}},
        {"back to an open start itself", {}, {{10, {10}, true, {}}, {10, {10}, true, {}}}},
        {"back before an open start after a fragment",
         {10, 20},
         {{30, {10, 20, 30}, true, {}}, {25, {10, 20}, false, 20}}},
        {"back inside a closed fragment", {10, 20}, {{15, {10, 20}, false, 20}}},
        {"continue at the last mark sets none", {10, 20}, {{20, {10, 20}, false, 20}}},
        {"start at position 0", {}, {{0, {0}, true, {}}, {7, {0, 7}, false, {}}}},
    };
    for (const Case& c : cases) {
        CutArray cuts = cutsOf(c.start);
        int count = int(c.start.size());
        bool blinking = count % 2 == 1;
        int n = 0;
        for (const Step& st : c.steps) {
            const MarkOutcome o = markAt(cuts, count, blinking, st.position);
            count = o.count;
            blinking = o.blinking;
            EXPECT_FALSE(o.full);
            EXPECT_EQ(std::vector<int64_t>(cuts.begin() + 1, cuts.begin() + 1 + count), st.cuts)
                << c.what << " step " << n;
            EXPECT_EQ(o.blinking, st.blinking) << c.what << " step " << n;
            EXPECT_EQ(o.seekTo, st.seekTo) << c.what << " step " << n;
            ++n;
        }
    }
}

TEST(CutDecisions, TheList1024thMarkIsTheLast) {
    CutArray cuts{};
    for (int i = 1; i <= 1023; ++i)
        cuts[size_t(i)] = i;
    MarkOutcome o = markAt(cuts, 1023, true, 5000);
    EXPECT_EQ(o.count, 1024);
    EXPECT_FALSE(o.blinking);
    const CutArray before = cuts;
    o = markAt(cuts, 1024, false, 6000);
    EXPECT_TRUE(o.full);
    EXPECT_EQ(o.count, 1024);
    EXPECT_EQ(cuts, before);
}

TEST(CutDecisions, StopClosesAnOpenFragmentOnlyAfterItsStart) {
    struct Case {
        const char* what;
        std::vector<int64_t> before;
        int64_t duration;
        std::vector<int64_t> after;
    } cases[] = {
        {"closed at the length", {10, 20, 30}, 60, {10, 20, 30, 60}},
        {"start at the length: dropped", {10, 20, 60}, 60, {10, 20}},
        {"start past the length: dropped", {10, 20, 70}, 60, {10, 20}},
        {"the only fragment, empty: nothing left", {60}, 60, {}},
        {"no length known", {5}, 0, {}},
        {"nothing open", {10, 20}, 60, {10, 20}},
    };
    for (const Case& c : cases) {
        CutArray cuts = cutsOf(c.before);
        const int count = closeAtFilmEnd(cuts, int(c.before.size()), c.duration);
        const std::vector<int64_t> got(cuts.begin() + 1, cuts.begin() + 1 + count);
        EXPECT_EQ(got, c.after) << c.what;
        // Whatever is left, the reader takes it back.
        if (count > 0) {
            EXPECT_TRUE(decodeEditRecord(record("/f.mp4", got))) << c.what;
        }
    }
    // The 1023rd position open: the 1024th closes it.
    CutArray full{};
    for (int i = 1; i <= 1023; ++i)
        full[size_t(i)] = i;
    EXPECT_EQ(closeAtFilmEnd(full, 1023, 5000), 1024);
    EXPECT_EQ(full[1024], 5000);
}

TEST(CutDecisions, CancelSequences) {
    const CutArray cuts = cutsOf({10, 20, 30});
    // An open fragment loses its start only; the film does not move.
    CancelOutcome o = cancelLast(cuts, 3, true);
    EXPECT_EQ(o.count, 2);
    EXPECT_FALSE(o.blinking);
    EXPECT_FALSE(o.pauseAndSeek);
    // A closed fragment opens again: pause at its start, blink.
    o = cancelLast(cuts, o.count, o.blinking);
    EXPECT_EQ(o.count, 1);
    EXPECT_TRUE(o.blinking);
    EXPECT_TRUE(o.pauseAndSeek);
    EXPECT_EQ(o.seekTo, 10);
    // The second cancel removes the whole fragment.
    o = cancelLast(cuts, o.count, o.blinking);
    EXPECT_EQ(o.count, 0);
    EXPECT_FALSE(o.blinking);
    // Nothing to take back.
    o = cancelLast(cuts, 0, false);
    EXPECT_EQ(o.count, 0);
    EXPECT_FALSE(o.pauseAndSeek);
}

TEST(CutDecisions, ResumeScan) {
    const CutArray cuts = cutsOf({10, 20, 50, 60});
    struct Case {
        int64_t r;
        int index;
        std::optional<int64_t> seekTo;
        bool ticking;
    } cases[] = {
        {5, 1, {}, true},   // before the first fragment
        {10, 1, {}, true},  // at a start: still before it
        {15, 3, 20, true},  // inside the first: from its end
        {20, 3, 20, true},  // at an end
        {30, 3, {}, true},  // between the two
        {55, 5, 60, false}, // inside the last: nothing more to skip
        {70, 4, {}, true},  // after every mark: an even index, the tick finds nothing
    };
    for (const Case& c : cases) {
        const ScanOutcome o = resumeScan(cuts, 4, c.r);
        EXPECT_EQ(o.cutIndex, c.index) << c.r;
        EXPECT_EQ(o.seekTo, c.seekTo) << c.r;
        EXPECT_EQ(o.ticking, c.ticking) << c.r;
    }
    // A fragment from 0: a resume at 0 stands at its start, and the first tick skips it.
    const ScanOutcome z = resumeScan(cutsOf({0, 5}), 2, 0);
    EXPECT_EQ(z.cutIndex, 1);
    EXPECT_FALSE(z.seekTo);
    EXPECT_TRUE(z.ticking);
}

TEST(CutDecisions, EditedSeek) {
    const CutArray cuts = cutsOf({10, 20, 50, 60});
    struct Case {
        int64_t target;
        int64_t seekTo;
        int index;
        bool ticking;
    } cases[] = {
        {5, 5, 1, true},    // before the first fragment
        {15, 20, 3, true},  // inside the first: its end, then watch the second
        {10, 20, 3, true},  // at a start: inside
        {20, 20, 3, true},  // at an end: plays on from there
        {30, 30, 3, true},  // between
        {55, 60, 4, false}, // inside the last: its end, skipping stops
        {70, 70, 9, false}, // after the last mark: index unchanged
    };
    for (const Case& c : cases) {
        const SeekOutcome o = editedSeek(cuts, 4, 9, c.target);
        EXPECT_EQ(o.seekTo, c.seekTo) << c.target;
        EXPECT_EQ(o.cutIndex, c.index) << c.target;
        EXPECT_EQ(o.ticking, c.ticking) << c.target;
    }
}

TEST(CutDecisions, FrameStepsNeverLandInsideAFragment) {
    const CutArray cuts = cutsOf({0, 5, 10, 20, 50});
    struct Case {
        int64_t position;
        bool forward;
        int64_t landing;
    } cases[] = {
        {7, true, 7},    {7, false, 7},   // between fragments: where the step went
        {10, true, 20},  {15, true, 20},  // into the second: on to its end
        {15, false, 9},  {10, false, 9},  // back into it: the frame before its start
        {20, false, 20}, {20, true, 20},  // at an end: outside
        {3, false, 5},   {3, true, 5},    // the film's first fragment has nothing before it
        {60, true, 100}, {60, false, 49}, // a start without an end runs to the film's end
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameStepLanding(cuts, 5, c.position, c.forward, 100), c.landing)
            << c.position << (c.forward ? " forward" : " back");
}

TEST(CutDecisions, SkipTick) {
    const CutArray cuts = cutsOf({0, 5, 10, 100});
    // A fragment from 0 is skipped by the first tick.
    TickOutcome o = skipTick(cuts, 4, 1, 1, 100);
    EXPECT_EQ(o.seekTo, 5);
    EXPECT_EQ(o.cutIndex, 3);
    EXPECT_TRUE(o.ticking);
    // Before the next start nothing happens.
    o = skipTick(cuts, 4, 3, 10, 100);
    EXPECT_FALSE(o.seekTo);
    EXPECT_EQ(o.cutIndex, 3);
    // The last fragment ends at the film's length: the tick stops and says so.
    o = skipTick(cuts, 4, 3, 11, 100);
    EXPECT_EQ(o.seekTo, 100);
    EXPECT_FALSE(o.ticking);
    EXPECT_TRUE(o.endsFilm);
    // An even index (after every mark) and one past the list do nothing.
    EXPECT_FALSE(skipTick(cuts, 4, 4, 1000, 100).seekTo);
    EXPECT_FALSE(skipTick(cuts, 4, 5, 1000, 100).seekTo);
    // A start without its end runs to the film's length, never backwards.
    o = skipTick(cutsOf({10, 20, 30}), 3, 3, 31, 100);
    EXPECT_EQ(o.seekTo, 100);
    EXPECT_FALSE(o.ticking);
}
