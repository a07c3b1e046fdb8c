// The program's own names: matching without regard to letter case, the name
// order of every listing, the lookup of an existing entry, the listing of a
// data folder and the numbered names of films' records, against real folders.
#include "records/film_records.h"
#include "records/names.h"
#include "records/record_io.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace records;

namespace {
void touch(const QString& path) {
    fixtures::writeFile(path, "x");
}
} // namespace

TEST(Names, SameNameIgnoresLetterCaseWithFullFolding) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Evening.ini", "evening.ini", true},
        {"SHOUT.INI", "shout.ini", true},
        {"Kavelo_stop_list", "Kavelo_stop_List", true},
        {"STRASSE.ini", "straße.ini", true},
        {"Straẞe.ini", "strasse.ini", true}, // capital sharp s
        {"ΣΊΣΥΦΟΣ", "σίσυφος", true},
        {"ÉTÉ", "été", true},
        {"a.ini", "a.ini ", false},
        {"a.ini", "b.ini", false},
        {"é", "e\u0301", false}, // different code points stay different names
        {"", "", true},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(sameName(a, b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(sameName(b, a), c.same) << c.b << " / " << c.a;
    }
}

TEST(Names, OrderIgnoresCaseFirstThenCodeUnits) {
    QStringList names{"b.ini", "B.ini",  "a.ini",  "C.ini", "A.ini",
                      "ä.ini", "_x.ini", "10.ini", "9.ini"};
    sortNames(names);
    EXPECT_EQ(names, (QStringList{"10.ini", "9.ini", "A.ini", "a.ini", "B.ini", "b.ini", "C.ini",
                                  "_x.ini", "ä.ini"}));
    EXPECT_FALSE(nameLess("a", "a"));
    EXPECT_TRUE(nameLess("A", "a"));
    EXPECT_FALSE(nameLess("a", "A"));
}

// The sort makes each name's upper-cased key once; its order is the one the
// comparison gives, names that are prefixes of others, differ only in case,
// hold characters beyond the BMP or raw bytes of names that are not UTF-8.
TEST(Names, SortGivesTheComparisonsOrder) {
    QStringList names;
    for (const char16_t* n : {u"a",
                              u"A",
                              u"ab",
                              u"aB",
                              u"Ab",
                              u"a.jpg",
                              u"A.JPG",
                              u"a.jpgx",
                              u"",
                              u"\u00df.png",
                              u"SS.png",
                              u"ss.png",
                              u"\u017f.png",
                              u"S.png",
                              u"\u0130x",
                              u"ix",
                              u"Ix",
                              u"\u00e9t\u00e9",
                              u"\u00c9T\u00c9",
                              u"\U0001F600.png",
                              u"\U0001F601.png",
                              u"z\U0001F600",
                              u"Z\uFFFD"})
        names << QString::fromUtf16(n);
    // Raw bytes of names that are not UTF-8 stand as lone low surrogates.
    const QString ff(QChar(0xDCFF)), x80(QChar(0xDC80)), e9(QChar(0xDCE9));
    names << ff + QStringLiteral(".jpg") << x80 + QStringLiteral(".jpg") << QStringLiteral("x") + e9
          << QStringLiteral("X") + e9;
    QStringList byComparison = names;
    std::sort(byComparison.begin(), byComparison.end(), nameLess);
    for (int shift = 0; shift < names.size(); ++shift) {
        QStringList sorted = names.mid(shift) + names.mid(0, shift);
        sortNames(sorted);
        EXPECT_EQ(sorted, byComparison) << shift;
    }
}

TEST(Names, ExistingNameFindsTheEntryInAnyCase) {
    QTemporaryDir dir;
    touch(dir.filePath("evening.ini"));
    touch(dir.filePath("Rain.ini"));
    touch(dir.filePath("rain.ini"));
    touch(dir.filePath("STRASSE.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("kavelo_stop_list"));

    EXPECT_EQ(existingName(dir.path(), "Evening.ini"), "evening.ini");
    EXPECT_EQ(existingName(dir.path(), "EVENING.INI"), "evening.ini");
    EXPECT_EQ(existingName(dir.path(), "straße.ini"), "STRASSE.ini");
    EXPECT_EQ(existingName(dir.path(), "Kavelo_stop_List"), "kavelo_stop_list");
    // An exact match wins over a case variant; among variants the first in name order.
    EXPECT_EQ(existingName(dir.path(), "rain.ini"), "rain.ini");
    EXPECT_EQ(existingName(dir.path(), "RAIN.ini"), "Rain.ini");
    // None: the wanted name, to be created as typed.
    EXPECT_EQ(existingName(dir.path(), "Morning.ini"), "Morning.ini");
    EXPECT_EQ(existingName(dir.filePath("no such folder"), "a.ini"), "a.ini");

    EXPECT_EQ(dataPath(dir.path(), "EVENING.ini"), dir.path() + "/evening.ini");
    EXPECT_EQ(dataPath(dir.path(), "new.ini"), dir.path() + "/new.ini");
}

TEST(Names, ListFilesSkipsEverythingButRegularFiles) {
    QTemporaryDir dir;
    const auto at = [&](const char* n) { return QFile::encodeName(dir.filePath(n)); };
    touch(dir.filePath("b.ini"));
    touch(dir.filePath("A.INI"));
    touch(dir.filePath(".hidden.ini"));
    touch(dir.filePath("notes.txt"));
    ASSERT_EQ(::mkfifo(at("fifo.ini").constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    ASSERT_EQ(::symlink("/nowhere/at/all", at("dangling.ini").constData()), 0);
    ASSERT_EQ(::symlink(at("b.ini").constData(), at("link.ini").constData()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = at("socket.ini");
    if (sockPath.size() < qsizetype(sizeof addr.sun_path)) {
        std::memcpy(addr.sun_path, sockPath.constData(), size_t(sockPath.size()));
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }

    EXPECT_EQ(listFiles(dir.path(), ".ini"),
              (QStringList{".hidden.ini", "A.INI", "b.ini", "link.ini"}));
    EXPECT_EQ(listFiles(dir.path()).size(), 5); // notes.txt too
    EXPECT_TRUE(listFiles(dir.filePath("none"), ".ini").isEmpty());
    ::close(sock);
}

TEST(FilmRecordNames, NumberedNamesAndTheirNumbers) {
    EXPECT_EQ(numberedRecordName("Episode 01.ini", 1), "Episode 01.ini");
    EXPECT_EQ(numberedRecordName("Episode 01.ini", 2), "Episode 01 (2).ini");
    EXPECT_EQ(numberedRecordName("Episode 01.ini", 17), "Episode 01 (17).ini");
    struct Case {
        const char* record;
        const char* name;
        int number;
    } cases[] = {
        {"x.ini", "x.ini", 1},
        {"x.ini", "X.INI", 1},
        {"x.ini", "x (2).ini", 2},
        {"x.ini", "X (12).INI", 12},
        {"Straße.ini", "STRASSE (3).ini", 3},
        {"x (2).ini", "x (2).ini", 1}, // a film of that very name
        {"x (2).ini", "x (2) (2).ini", 2},
        {"x.ini", "x (1).ini", 0},
        {"x.ini", "x (0).ini", 0},
        {"x.ini", "x (02).ini", 0},
        {"x.ini", "x (-2).ini", 0},
        {"x.ini", "x (2a).ini", 0},
        {"x.ini", "x ().ini", 0},
        {"x.ini", "x(2).ini", 0},
        {"x.ini", "x  (2).ini", 0},
        {"x.ini", "x (2)", 0},
        {"x.ini", "x (2).ini.ini", 0},
        {"x.ini", "x (9999999999).ini", 0},
        {"x.ini", "y (2).ini", 0},
        {"x.ini", "xx (2).ini", 0},
        {"x.ini", "(2).ini", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordNameNumber(QString::fromUtf8(c.record), QString::fromUtf8(c.name)),
                  c.number)
            << c.record << " / " << c.name;
        if (c.number > 0) {
            EXPECT_TRUE(sameName(numberedRecordName(QString::fromUtf8(c.record), c.number),
                                 QString::fromUtf8(c.name)));
        }
    }
}

TEST(FilmRecordNames, EachFilmFindsItsOwnRecordAndNoOther) {
    const QTemporaryDir dir;
    const QString d = dir.path();
    const auto pathRecord = [](const QString& film) {
        RecordWriter w;
        w.writePath(film);
        w.writeInt64(0);
        return w.take();
    };
    const FilmRecordRule rule{[](QByteArrayView head) { return RecordReader(head).readPath(); },
                              4 + 2 * MaxPathUnits};
    const QString a = "/series/x.mp4", b = "/season2/x.mp4", c = "/other/X.avi";
    // An earlier build's record under the plain name, a record that cannot be
    // read, something else of a record's name, and a record after a gap.
    fixtures::writeFile(d + "/X.ini", pathRecord(a));
    fixtures::writeFile(d + "/x (2).ini", "abc");
    QDir(d).mkdir("x (3).ini");
    fixtures::writeFile(d + "/x (5).INI", pathRecord(b));
    fixtures::writeFile(d + "/y.ini", pathRecord(c));

    EXPECT_EQ(findFilmRecord(d, "x.ini", a, rule).own, d + "/X.ini");
    EXPECT_EQ(findFilmRecord(d, "x.ini", b, rule).own, d + "/x (5).INI");
    const FilmRecord none = findFilmRecord(d, "X.ini", c, rule);
    EXPECT_TRUE(none.own.isEmpty());
    EXPECT_EQ(none.newPath, d + "/X (4).ini") << "the lowest number nothing takes";
    EXPECT_EQ(none.path(), none.newPath);
    EXPECT_TRUE(findFilmRecord(d, "x.ini", QString(), rule).own.isEmpty());

    // A record gone leaves a gap that hides no later record and takes the next new one.
    QFile::remove(d + "/X.ini");
    EXPECT_TRUE(findFilmRecord(d, "x.ini", a, rule).own.isEmpty());
    EXPECT_EQ(findFilmRecord(d, "x.ini", a, rule).newPath, d + "/x.ini");
    EXPECT_EQ(findFilmRecord(d, "x.ini", b, rule).own, d + "/x (5).INI");
    EXPECT_EQ(findFilmRecord(d + "/missing", "x.ini", a, rule).newPath, d + "/missing/x.ini");
}
