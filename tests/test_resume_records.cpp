// The film and list stop records: exact layouts, refusals of bytes outside
// the format, the loudness arithmetic and the order of a record folder.
#include "playback/loudness.h"
#include "records/record_folder.h"
#include "records/stop_records.h"
#include "support/fixtures.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace records;

namespace {
// Builds the expected bytes apart from the encoders under test, lowest byte first on any host.
// Negative values are two's complement, so -50 becomes CE FF FF FF.
QByteArray le32(int32_t v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le64(int64_t v) {
    QByteArray b(8, 0);
    qToLittleEndian(v, b.data());
    return b;
}
// Two bytes per code unit, low byte first, with no byte order mark or terminator; a surrogate pair
// takes four bytes.
QByteArray utf16(const QString& s) {
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}
// n counts the leading slash and must be at least 1: units(1000) is 1000 code units, or 2000 bytes
// in a record.
QString units(int n) {
    return QLatin1Char('/') + QString(n - 1, QLatin1Char('a'));
}
} // namespace

TEST(FilmStopRecord, RainAt12AndAHalfSecondsIs51Bytes) {
    const QString path = "/Films/x/Rain.avi"; // 17 code units
    const auto bytes = encodeFilmStop({path, 125'000'000, -50, 0});
    ASSERT_TRUE(bytes);
    // 4 for the byte count, 34 for the path, 8 for the position, 4 for the loudness and 1 for the
    // last byte. 12.5 s stored as 125,000,000 makes the position's unit 100 ns.
    EXPECT_EQ(bytes->size(), 51);
    EXPECT_EQ(*bytes, le32(34) + utf16(path) + le64(125'000'000) + le32(-50) + QByteArray(1, 0));
    const auto back = decodeFilmStop(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (FilmStopRecord{path, 125'000'000, -50, 0}));
    EXPECT_EQ(decodeFilmStopPosition(*bytes), 125'000'000);
}

TEST(ListStopRecord, FlagComesBeforeThePosition) {
    const QString path = QString::fromUtf8("/Видео/Évening ☂.mkv");
    const QByteArray bytes = encodeListStop({path, 1, 987'654'321'000LL, -2500});
    // The count is in bytes, twice the code units. The one-byte flag sits right after the path
    // here, whereas the film record ends with its single byte.
    EXPECT_EQ(bytes, le32(2 * path.size()) + utf16(path) + QByteArray(1, 1) +
                         le64(987'654'321'000LL) + le32(-2500));
    EXPECT_EQ(decodeListStop(bytes), (ListStopRecord{path, 1, 987'654'321'000LL, -2500}));
}

TEST(StopRecords, PathLengthLimits) {
    EXPECT_EQ(encodeFilmStop({units(1000), 1, 0, 0})->left(4), le32(2000));
    EXPECT_EQ(encodeFilmStop({units(1000), 1, 0, 0})->size(), 2017);
    // 1001 units would need 2002 bytes, over the limit of 2000. The film encoder refuses with an
    // empty optional, the list encoder with an empty byte array.
    EXPECT_FALSE(encodeFilmStop({units(1001), 1, 0, 0}));
    EXPECT_FALSE(encodeFilmStop({QString(), 1, 0, 0}));
    EXPECT_EQ(encodeListStop({units(1000), 0, 1, 0}).size(), 2017);
    EXPECT_TRUE(encodeListStop({units(1001), 0, 1, 0}).isEmpty());
    EXPECT_TRUE(encodeListStop({QString(), 0, 1, 0}).isEmpty());
    // A 1000-unit path reads back whole.
    EXPECT_EQ(decodeFilmStop(*encodeFilmStop({units(1000), 1, 0, 0}))->path, units(1000));
}

TEST(StopRecords, BytesOutsideTheFormatAreRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Enough bytes after the count that only the count itself is at fault.
    const QByteArray tail = le64(5) + le32(-7) + QByteArray(1, 1) + QByteArray(2100, 'x');
    // Both records start with the count and the path and then need 13 more bytes, so one table
    // serves both decoders.
    const Case cases[] = {
        {"empty file", {}},
        {"three bytes", QByteArray(3, 0)},
        {"odd NameBytes", le32(3) + QByteArray(3, 'a') + tail},
        {"negative NameBytes", le32(-2) + tail},
        {"NameBytes over 2000", le32(2002) + QByteArray(2002, 'a') + tail},
        {"huge NameBytes", le32(0x7FFFFFFE) + tail},
        {"path cut short", le32(16) + QByteArray(10, 'a')},
        {"fields cut short", le32(2) + "a" + QByteArray(1, 0) + le64(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decodeFilmStop(c.bytes));
        EXPECT_FALSE(decodeListStop(c.bytes));
    }
    // Each record one byte short of its fields.
    const QByteArray film = *encodeFilmStop({"/v/a.mp4", 5, -7, 1});
    const QByteArray list = encodeListStop({"/v/a.mp4", 1, 5, -7});
    EXPECT_FALSE(decodeFilmStop(film.chopped(1)));
    EXPECT_FALSE(decodeListStop(list.chopped(1)));
    // After the 16 path bytes only 4 remain, too few for the 8-byte position.
    EXPECT_FALSE(decodeFilmStopPosition(le32(16) + QByteArray(20, 'a')));
    // Extra bytes after the fields are ignored; an empty path is in the format.
    EXPECT_EQ(decodeFilmStop(film + "junk")->loudness, -7);
    // The decoder accepts a zero count although the encoders refuse to write an empty path.
    EXPECT_EQ(decodeFilmStop(le32(0) + le64(1) + le32(0) + QByteArray(1, 0))->path, QString());
}

TEST(StopRecords, LoudnessArithmetic) {
    EXPECT_EQ(StoredLoudness(-50), -50);
    // Rounding halves away from zero would give -51 here; the next case gives -52 under either
    // rule.
    EXPECT_EQ(StoredLoudness(-50.5), -50); // halves to even
    EXPECT_EQ(StoredLoudness(-51.5), -52);
    EXPECT_EQ(StoredLoudness(-2469.1358), -2469);
    EXPECT_EQ(LoudnessFillWidth(0), 81);
    EXPECT_EQ(LoudnessFillWidth(-2500), 41); // 81 - round(40.5)
    // The offset is 81 * 50 / 5000 = 0.81, which rounds to 1.
    EXPECT_EQ(LoudnessFillWidth(-50), 80);
    EXPECT_EQ(LoudnessFillWidth(-30), 81); // 81 - round(0.486)
    // 81 * 4938 / 5000 = 79.9956 rounds to 80, leaving one pixel.
    EXPECT_EQ(LoudnessFillWidth(-4938), 1);
}

TEST(StopRecords, FolderListingAndHousekeeping) {
    fixtures::ProgramFolder folder;
    const QString dir = folder.file("Kavelo_stop");
    // A missing folder gives no list at all, which differs from the empty list of an existing
    // folder checked below.
    EXPECT_FALSE(listRecordNames(dir));
    ASSERT_TRUE(ensureFolder(dir));
    EXPECT_TRUE(ensureFolder(dir)); // already there
    EXPECT_EQ(listRecordNames(dir), QStringList{});
    // b.ini and B.ini are separate files only on a case-sensitive file system; elsewhere the
    // listing would come out one name short.
    for (const char* n : {"b.ini", "B.ini", "a.ini", "C.ini", "notes.txt", "x.INI"})
        fixtures::writeFile(dir + "/" + n, "1");
    QDir().mkdir(dir + "/folder.ini");
    // The suffix in any letter case; folders are no records.
    EXPECT_EQ(listRecordNames(dir), (QStringList{"a.ini", "B.ini", "b.ini", "C.ini", "x.INI"}));

    EXPECT_TRUE(removeRecord(dir + "/a.ini"));
    EXPECT_TRUE(removeRecord(dir + "/a.ini")); // already gone
    EXPECT_FALSE(QFile::exists(dir + "/a.ini"));

    // A file in the folder's place: the platform's error.
    fixtures::writeFile(folder.file("Kavelo_stop_List"), "x");
    const records::IoStatus st = ensureFolder(folder.file("Kavelo_stop_List"));
    EXPECT_FALSE(st);
    EXPECT_FALSE(st.message.isEmpty());
}
