// Other players' playlists read into locations, and the M3U8 a list exports
// as: tables of real playlists, broken ones, and names that are not UTF-8.
#include "app/open_plan.h"
#include "lists/foreign_playlists.h"
#include "platform/file_names.h"
#include "support/fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace lists;

namespace {
// Relative entries in the reader tests resolve against this folder. The expected locations are
// worked out from the text of the path, so nothing has to exist there.
const QString Dir = QStringLiteral("/music/lists");
}

TEST(ForeignPlaylists, KindsByName) {
    // The kind follows the suffix of the last path component, in either letter case. In "/a.m3u/b"
    // the suffix belongs to the folder, and "/a/m3u" has no dot, so both give None. M3U and M3U8
    // share one kind, which is why a single reader has to cope with both.
    const std::pair<const char*, PlaylistKind> cases[] = {
        {"/a/b.m3u", PlaylistKind::M3u},  {"/a/b.M3U8", PlaylistKind::M3u},
        {"/a/b.pls", PlaylistKind::Pls},  {"/a/b.XSPF", PlaylistKind::Xspf},
        {"/a/b.mp4", PlaylistKind::None}, {"/a.m3u/b", PlaylistKind::None},
        {"/a/m3u", PlaylistKind::None},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(playlistKindOf(QString::fromLatin1(path)), kind) << path;
}

TEST(ForeignPlaylists, LocationsOfEntries) {
    // An empty string on the right means the entry is refused. "  sub/../b.mkv  " is trimmed,
    // joined to the folder as /music/lists/sub/../b.mkv and cleaned to /music/lists/b.mkv. A web
    // address comes back unchanged, with the case of its scheme and its query kept, while a file
    // address is accepted with no host or with localhost and refused with another host.
    const std::pair<const char*, const char*> cases[] = {
        {"a.mp4", "/music/lists/a.mp4"},
        {"  sub/../b.mkv  ", "/music/lists/b.mkv"},
        {"../c.ogg", "/music/c.ogg"},
        {"/films/d.avi", "/films/d.avi"},
        {"file:///films/a%20b.mp4", "/films/a b.mp4"},
        {"FILE://localhost/films/x.mp4", "/films/x.mp4"},
        {"file://server/share/x.mp4", ""},
        {"http://host/v.mp4", "http://host/v.mp4"},
        {"HTTPS://host/live?x=1", "HTTPS://host/live?x=1"},
        {"rtsp://cam/stream", ""},
        {"C:\\Music\\a.mp3", ""},
        {"", ""},
        {"   ", ""},
    };
    // Qt treats a null and an empty QString as equal, so this comparison accepts either form for a
    // refused entry.
    for (const auto& [entry, location] : cases)
        EXPECT_EQ(locationOf(QString::fromUtf8(entry), Dir), QString::fromUtf8(location)) << entry;
    // Escapes are the name's bytes, also where they are not UTF-8.
    EXPECT_EQ(platform::encodeFileName(locationOf("file:///f/caf%E9.mp3", Dir)),
              QByteArray("/f/caf\xe9.mp3"));
}

TEST(ForeignPlaylists, M3uAndM3u8) {
    // Twelve lines in, six locations out. The byte order mark must not hide the first '#', both
    // kinds of line ending may be mixed in one file, and the blank line, the comments and the
    // unsupported rtmp address drop out without spoiling their neighbours.
    const QByteArray m3u8 = "\xEF\xBB\xBF#EXTM3U\r\n"
                            "#EXTINF:12,First\r\n"
                            "one.mp4\r\n"
                            "\r\n"
                            "# a comment\n"
                            "#EXTINF:-1,Radio\n"
                            "https://radio.example/stream\n"
                            "/abs/two.mkv\n"
                            "file:///abs/three%23.webm\n"
                            "rtmp://left/out\n"
                            "f\xc3\xbcnf.mp3\n"
                            "raw\xff.mp3"; // no final line break, a byte that is not UTF-8
    const auto got = readM3u(m3u8, Dir);
    ASSERT_TRUE(got);
    // An assertion rather than an expectation, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(got->size(), 6);
    EXPECT_EQ((*got)[0], "/music/lists/one.mp4");
    EXPECT_EQ((*got)[1], "https://radio.example/stream");
    EXPECT_EQ((*got)[2], "/abs/two.mkv");
    // The %23 turns into '#' after the line has been told apart from a comment, so a decoded '#'
    // cannot make the entry vanish.
    EXPECT_EQ((*got)[3], "/abs/three#.webm");
    EXPECT_EQ((*got)[4], QString::fromUtf8("/music/lists/fünf.mp3"));
    // The FF byte is compared in encoded form, as the file system would see it. This line also
    // proves that the last entry counts without a line break after it.
    EXPECT_EQ(platform::encodeFileName((*got)[5]), QByteArray("/music/lists/raw\xff.mp3"));
    // Only comments, or nothing: an empty list, not a refusal.
    for (const QByteArray& empty : {QByteArray(), QByteArray("#EXTM3U\n"), QByteArray("\n\n\r\n")})
        EXPECT_EQ(readM3u(empty, Dir), QStringList{}) << empty.toStdString();
}

TEST(ForeignPlaylists, Pls) {
    // Entries are ordered by their number, not by their place in the text: File3 is written first
    // and comes out last. The key's case and the spaces around '=' do not matter, the first of two
    // File2 lines wins, FileX has no number, and File4 belongs to another section.
    const QByteArray pls = "[playlist]\n"
                           "NumberOfEntries=3\n"
                           "File3=c.mp4\n"
                           "Title3=Third\n"
                           "file1 = http://h/a\n"
                           "File2=/abs/b.mkv\n"
                           "File2=/abs/duplicate.mkv\n"
                           "FileX=/not/a/number\n"
                           "Length1=-1\n"
                           "Version=2\n"
                           "[other]\n"
                           "File4=/other/section.mp4\n";
    EXPECT_EQ(readPls(pls, Dir), (QStringList{"http://h/a", "/abs/b.mkv", "/music/lists/c.mp4"}));
    // The section name is matched in either letter case. A playlist that holds no entries is still
    // a playlist, so the result is an empty list and not the refusal that the cases below expect.
    EXPECT_EQ(readPls("[Playlist]\r\nNumberOfEntries=0\r\n", Dir), QStringList{});
    struct Broken {
        const char* why;
        QByteArray bytes;
    };
    // The binary case gives its length, 9, because it starts with a zero byte. Without the length
    // QByteArray would stop there and the case would merely repeat the empty one.
    for (const Broken& b : {Broken{"empty", ""}, Broken{"no section", "File1=a.mp4\n"},
                            Broken{"another section", "[list]\nFile1=a.mp4\n"},
                            Broken{"binary", QByteArray("\0\x01\x02[playl", 9)}})
        EXPECT_FALSE(readPls(b.bytes, Dir)) << b.why;
}

TEST(ForeignPlaylists, Xspf) {
    // Each track yields at most one location, the first it has, so alternative.mkv is passed over.
    // A track without a location or with an unsupported scheme is skipped. File names have their
    // percent escapes decoded, whereas &amp; is undone by XML itself.
    const QByteArray xspf = R"(<?xml version="1.0" encoding="UTF-8"?>
<playlist version="1" xmlns="http://xspf.org/ns/0/">
  <title>Evening</title>
  <trackList>
    <track><location>file:///abs/one%20film.mp4</location><title>One</title></track>
    <track><title>No location</title></track>
    <track><location>two.mkv</location><location>alternative.mkv</location></track>
    <track><location>sub/f%C3%BCnf.webm</location></track>
    <track><location>https://host/v?a=1&amp;b=2</location></track>
    <track><location>rtsp://cam/x</location></track>
  </trackList>
</playlist>)";
    EXPECT_EQ(readXspf(xspf, Dir), (QStringList{"/abs/one film.mp4", "/music/lists/two.mkv",
                                                QString::fromUtf8("/music/lists/sub/fünf.webm"),
                                                "https://host/v?a=1&b=2"}));
    // Neither the XML declaration nor the namespace is required, and an empty track list is a
    // valid, empty playlist.
    EXPECT_EQ(readXspf(R"(<playlist version="1"><trackList/></playlist>)", Dir), QStringList{});
    struct Broken {
        const char* why;
        QByteArray bytes;
    };
    // Refusal is all or nothing. The truncated case still holds a complete first track before the
    // cut, yet no partial list may come back. The rss case has well-formed tracks and locations,
    // but its root element is not a playlist.
    for (const Broken& b :
         {Broken{"empty", ""}, Broken{"not XML", "one.mp4\n"},
          Broken{"unclosed", "<playlist><trackList><track><location>a.mp4</location>"},
          Broken{"no playlist element", "<rss><track><location>a.mp4</location></track></rss>"},
          Broken{"bad entity", "<playlist><trackList><track><location>&nope;</location></track>"
                               "</trackList></playlist>"},
          Broken{"truncated", QByteArray(xspf).left(xspf.size() / 2)}})
        EXPECT_FALSE(readXspf(b.bytes, Dir)) << b.why;
}

TEST(ForeignPlaylists, AtMostAListOfEntries) {
    // PLS text needs its section line before any entry counts, whereas M3U entries can start at
    // once.
    QByteArray m3u, pls = "[playlist]\n";
    // Five entries more than the limit. Both readers are expected to stop at the limit and keep
    // what they have, rather than refuse the whole file.
    for (int i = 1; i <= MaxPlaylistEntries + 5; ++i) {
        m3u += "/f/" + QByteArray::number(i) + ".mp4\n";
        pls += "File" + QByteArray::number(i) + "=/f/" + QByteArray::number(i) + ".mp4\n";
    }
    EXPECT_EQ(readM3u(m3u, Dir)->size(), MaxPlaylistEntries);
    EXPECT_EQ(readPls(pls, Dir)->size(), MaxPlaylistEntries);
}

// What is written is read back as the same locations, by this reader (mpv's
// reading is checked by the window test).
TEST(ForeignPlaylists, ExportedM3u8ReadsBackTheSameLocations) {
    fixtures::ProgramFolder folder;
    fixtures::RawNames names;
    const QString base = folder.path();
    // The location must be the decoded form of the name, because the test later looks for the
    // original FE byte in the exported text.
    const QString raw = platform::decodeFileName(names.write(base, "raw\xfe.mp4", "x"));
    // Several of these names would change meaning if written as they are: "#hash.mp4" would read
    // as a comment, the line break would split one entry in two, the leading space would be
    // trimmed away, and "a:b.mp4" looks like an address with a scheme. A length of -1 is written
    // out as -1.
    const QList<ExportEntry> entries = {
        {base + "/one.mp4", 61},
        {base + "/sub/two.mkv", -1},
        {"/elsewhere/three.webm", 5},
        {"https://host/live.m3u8", -1},
        {base + "/#hash.mp4", -1},
        {base + "/line\nbreak.mp4", -1},
        {base + "/ lead.mp4", -1},
        {base + "/a:b.mp4", -1},
        {raw, 2},
    };
    const QByteArray m3u8 = writeM3u8(entries, base);
    // The title after the comma is the bare file name, while the entry line is relative to the
    // base folder. For /sub/two.mkv that gives the title two.mkv above the line sub/two.mkv.
    EXPECT_TRUE(m3u8.startsWith("#EXTM3U\n#EXTINF:61,one.mp4\none.mp4\n")) << m3u8.toStdString();
    EXPECT_TRUE(m3u8.contains("\n#EXTINF:-1,two.mkv\nsub/two.mkv\n"));
    EXPECT_TRUE(m3u8.contains("\n/elsewhere/three.webm\n"));
    EXPECT_TRUE(m3u8.contains("\nhttps://host/live.m3u8\n"));
    // The "./" in front keeps the colon from being taken for the end of a scheme, and cleaning the
    // path on reading removes it again.
    EXPECT_TRUE(m3u8.contains("\n./a:b.mp4\n"));
    EXPECT_TRUE(m3u8.contains("\nraw\xfe.mp4\n"));
    QStringList expected;
    for (const ExportEntry& e : entries)
        expected << e.location;
    // The reader must get the same base folder as the writer, or the relative lines would resolve
    // elsewhere. Comparing the optional with a plain list also fails if the text is refused.
    EXPECT_EQ(readM3u(m3u8, base), expected);
}

TEST(OpenPlan, FoldersPlaylistsAndWhatCannotOpen) {
    using namespace opening;
    fixtures::ProgramFolder folder;
    const QString f = folder.path();
    // These files hold three bytes including a zero, so they do not look like text. That separates
    // them from text.mp4 below, which has a film's suffix but is turned down for its contents.
    for (const char* name :
         {"films/b.mp4", "films/A.mkv", "films/c.jpg", "films/notes.txt", "films/sub/deep.mp4",
          "pics/x.png", "pics/y.jpg", "one.mp4", "empty/readme"})
        fixtures::writeFile(f + "/" + name, QByteArray("\0\x01\x02", 3));
    fixtures::writeFile(f + "/notes.mp4.txt", "Just some words.\n");
    fixtures::writeFile(f + "/text.mp4", "Not a film at all, only words.\n");
    fixtures::writeFile(f + "/list.m3u", "one.mp4\nfilms/b.mp4\nnested.pls\n");
    fixtures::writeFile(f + "/broken.xspf", "<playlist><trackList>");
    // A folder whose name ends like a film's, to check that it is treated as a folder.
    QDir().mkpath(f + "/film.mkv");

    // The arguments are expanded in place and in order. The folder gives its own films by name
    // without entering films/sub, and the playlist adds films/b.mp4 a second time because
    // duplicates are kept. The nested playlist is dropped without a line. The address and the
    // missing file pass through untouched, so a missing film is not reported at this stage.
    const OpenPlan plan =
        planOpen({f + "/films", f + "/list.m3u", "https://h/v", f + "/missing.mp4"});
    EXPECT_TRUE(plan.listed);
    EXPECT_EQ(plan.films, (QStringList{f + "/films/A.mkv", f + "/films/b.mp4", f + "/one.mp4",
                                       f + "/films/b.mp4", "https://h/v", f + "/missing.mp4"}));
    EXPECT_EQ(plan.pictures, QStringList{f + "/films/c.jpg"});
    EXPECT_TRUE(plan.lines.isEmpty()) << plan.lines.join('|').toStdString();

    const OpenPlan pics = planOpen({f + "/pics"});
    EXPECT_TRUE(pics.films.isEmpty());
    EXPECT_EQ(pics.pictures, (QStringList{f + "/pics/x.png", f + "/pics/y.jpg"}));

    // Each argument that yields nothing adds one line, in the order given, and one bad argument
    // does not stop the next from being examined.
    const OpenPlan bad = planOpen(
        {f + "/empty", f + "/film.mkv", f + "/text.mp4", f + "/notes.mp4.txt", f + "/broken.xspf"});
    EXPECT_TRUE(bad.films.isEmpty());
    EXPECT_EQ(bad.lines,
              (QStringList{f + "/empty is a folder with no films or pictures",
                           f + "/film.mkv is a folder with no films or pictures",
                           f + "/text.mp4 is not a film, a sound or a picture",
                           f + "/notes.mp4.txt is not a film, a sound or a picture",
                           f + "/broken.xspf cannot be read as a playlist: it is not a playlist "
                               "that can be read"}));
    // One plain film is no list: it opens as it always did.
    const OpenPlan one = planOpen({f + "/one.mp4"});
    EXPECT_FALSE(one.listed);
    EXPECT_EQ(one.films, QStringList{f + "/one.mp4"});
}
