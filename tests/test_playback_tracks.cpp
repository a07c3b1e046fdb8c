// The plain pieces of tracks, subtitles and chapters: the engine's lists read,
// the K and T cycling order, captions, the bars' time and loudness texts, the
// film's own subtitle files, and the record that keeps a stopped film's tracks.
#include "playback/tracks.h"
#include "resume/track_choice.h"
#include "support/fixtures.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

using namespace tracks;

namespace {
Track track(int64_t id, Kind kind, bool selected = false) {
    Track t;
    t.id = id;
    t.kind = kind;
    t.selected = selected;
    return t;
}
} // namespace

TEST(TrackList, ReadsTheEnginesList) {
    const QByteArray json = R"([
        {"id":1,"type":"video","albumart":false,"selected":true},
        {"id":1,"type":"audio","lang":"eng","title":"Low","selected":false},
        {"id":2,"type":"audio","lang":"ger","title":"High","selected":true},
        {"id":1,"type":"sub","lang":"eng","selected":false},
        {"id":2,"type":"sub","external":true,"external-filename":"/f/Film.en.srt","selected":true},
        {"type":"audio"}, {"id":"3","type":"audio"}, {"id":-1,"type":"sub"}, {"id":1.5,"type":"sub"},
        7, "text"
    ])";
    const QList<Track> all = parseTrackList(json);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[1].language, "eng");
    EXPECT_EQ(all[1].title, "Low");
    EXPECT_TRUE(all[4].external);
    EXPECT_EQ(all[4].file, "/f/Film.en.srt");
    EXPECT_EQ(ofKind(all, Kind::Audio).size(), 2);
    EXPECT_EQ(selectedId(all, Kind::Audio), 2);
    EXPECT_EQ(selectedId(all, Kind::Subtitle), 2);
    EXPECT_TRUE(hasVideo(all));

    struct Case {
        const char* json;
        int tracks;
    } cases[] = {{"", 0},     {"{}", 0}, {"[", 0},
                 {"null", 0}, {"[]", 0}, {R"([{"id":1,"type":"video","albumart":true}])", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(parseTrackList(c.json).size(), c.tracks) << c.json;
    EXPECT_FALSE(hasVideo(parseTrackList(R"([{"id":1,"type":"video","albumart":true}])")));
}

TEST(TrackList, ReadsChapters) {
    const QList<Chapter> c = parseChapterList(
        R"([{"title":"Opening","time":0},{"time":2.5},{"title":"x"},{"title":"End","time":-1}])");
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0], (Chapter{"Opening", 0}));
    EXPECT_EQ(c[1], (Chapter{"", 2.5}));
    EXPECT_EQ(c[2].start, 0); // a start before the film is its start
    EXPECT_TRUE(parseChapterList("{}").isEmpty());
}

TEST(TrackCycle, KAndTGoRound) {
    const QList<Track> all = {track(1, Kind::Video),    track(1, Kind::Audio),
                              track(2, Kind::Audio),    track(3, Kind::Audio),
                              track(4, Kind::Subtitle), track(7, Kind::Subtitle)};
    struct Case {
        const char* what;
        bool subtitles;
        int64_t current, next;
    } cases[] = {
        {"audio: the next", false, 1, 2},
        {"audio: after the last, the first", false, 3, 1},
        {"audio: none playing starts at the first", false, 0, 1},
        {"audio: a track that is gone starts at the first", false, 9, 1},
        {"subtitles: off goes to the first", true, 0, 4},
        {"subtitles: the next", true, 4, 7},
        {"subtitles: after the last comes off", true, 7, 0},
        {"subtitles: a track that is gone starts at the first", true, 5, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.subtitles ? nextSubtitle(all, c.current) : nextAudio(all, c.current), c.next)
            << c.what;
    const QList<Track> none = {track(1, Kind::Video)};
    EXPECT_EQ(nextAudio(none, 0), 0);
    EXPECT_EQ(nextSubtitle(none, 0), 0);
    const QList<Track> one = {track(5, Kind::Audio)};
    EXPECT_EQ(nextAudio(one, 5), 5);
}

TEST(TrackCaptions, MenuAndMessages) {
    Track t = track(2, Kind::Audio);
    EXPECT_EQ(trackCaption(t), "2");
    t.language = "ger";
    EXPECT_EQ(trackCaption(t), "2: ger");
    t.title = "High";
    EXPECT_EQ(trackCaption(t), "2: ger - High");
    t.language.clear();
    t.external = true;
    EXPECT_EQ(trackCaption(t), "2: High (file)");
    EXPECT_EQ(chapterCaption(2, {"Middle", 120.9}), "2. Middle - 0:02:00");
    EXPECT_EQ(chapterCaption(3, {"  ", 3725}), "3. Chapter 3 - 1:02:05");
    const QList<Track> all = {track(1, Kind::Audio), track(1, Kind::Subtitle)};
    EXPECT_EQ(audioMessage(all, 1), "Audio track 1");
    EXPECT_EQ(audioMessage(all, 0), "No audio track");
    EXPECT_EQ(subtitleMessage(all, 1), "Subtitles 1");
    EXPECT_EQ(subtitleMessage(all, 0), "Subtitles off");
}

TEST(BarTexts, TimeAndLoudness) {
    struct Clock {
        double seconds;
        const char* text;
    } clocks[] = {{0, "0:00:00"},           {754, "0:12:34"},    {754.99, "0:12:34"},
                  {6300, "1:45:00"},        {36000, "10:00:00"}, {-5, "0:00:00"},
                  {std::nan(""), "0:00:00"}};
    for (const Clock& c : clocks)
        EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;

    constexpr int64_t S = 10'000'000;
    struct Tip {
        int x, width;
        int64_t duration;
        const char* text;
    } tips[] = {
        {188, 377, 6300 * S, "0:52:21 / 1:45:00"}, // where a press at 188 would seek to
        {0, 377, 6300 * S, "0:00:00 / 1:45:00"},
        {377, 377, 6300 * S, "1:45:00 / 1:45:00"},
        {500, 377, 6300 * S, "1:45:00 / 1:45:00"}, // past the end of the bar
        {-3, 377, 6300 * S, "0:00:00 / 1:45:00"},
        {100, 377, 0, ""}, // nothing loaded
        {100, 0, 60 * S, ""},
    };
    for (const Tip& t : tips)
        EXPECT_EQ(seekTip(t.x, t.width, t.duration), t.text) << t.x;

    struct Loud {
        int width;
        const char* text;
    } louds[] = {{81, "Loudness 100%"}, {76, "Loudness 94%"}, {41, "Loudness 51%"},
                 {1, "Loudness 1%"},    {0, "Loudness 1%"},   {90, "Loudness 100%"}};
    for (const Loud& l : louds)
        EXPECT_EQ(loudnessTip(l.width), l.text) << l.width;
}

TEST(SideSubtitles, SameNameTaggedOrNot) {
    const QStringList folder = {"Film.mkv",     "Film.srt",  "Film.en.srt",  "film.DE.ASS",
                                "Film.fr.vtt",  "Film.sub",  "Film.en.txt",  "Film2.srt",
                                "Film.srt.bak", "Film..srt", "Film.a.b.srt", "Other.srt",
                                "Film.ass",     "Film"};
    EXPECT_EQ(sideSubtitleNames("Film.mkv", folder),
              (QStringList{"Film.srt", "Film.ass", "Film.en.srt", "Film.fr.vtt", "film.DE.ASS"}));
    EXPECT_EQ(sideSubtitleNames("Film.mkv", {"Film.en.srt"}), (QStringList{"Film.en.srt"}));
    EXPECT_TRUE(sideSubtitleNames("Film.mkv", {"Film.mkv", "F.srt"}).isEmpty());
    // A name with dots keeps all but its extension as its stem.
    EXPECT_EQ(sideSubtitleNames("My.Film.2020.mp4", {"My.Film.2020.srt", "My.Film.srt"}),
              (QStringList{"My.Film.2020.srt"}));

    // A folder of thousands of them: the untagged one and the first in name order.
    QStringList many;
    for (int i = 1999; i >= 0; --i)
        many << QStringLiteral("Film.%1.srt").arg(i, 4, 10, QLatin1Char('0'));
    many << "Film.vtt";
    const QStringList kept = sideSubtitleNames("Film.mkv", many);
    ASSERT_EQ(kept.size(), tracks::SideSubtitleFilesKept);
    EXPECT_EQ(kept.first(), "Film.vtt");
    EXPECT_EQ(kept[1], "Film.0000.srt");
    EXPECT_EQ(kept.last(),
              QStringLiteral("Film.%1.srt").arg(kept.size() - 2, 4, 10, QLatin1Char('0')));
}

TEST(SideSubtitles, CuesShownAtOnce) {
    const QByteArray ass = "[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                           "[Events]\nFormat: Layer, Start, End, Style, Text\n";
    struct Case {
        const char* what;
        QByteArray text;
        int atOnce;
    } cases[] = {
        {"nothing", "", 0},
        {"SRT one after the other",
         "1\n00:00:01,000 --> 00:00:02,000\na\n\n2\n00:00:02,000 --> 00:00:03,500\nb\n", 1},
        {"SRT overlapping",
         "1\n00:00:01,000 --> 00:00:05,000\na\n\n2\n00:00:02,000 --> 00:00:03,000\nb\n\n"
         "3\n01:00:00,000 --> 01:00:01,000\nc\n",
         2},
        {"WebVTT with settings",
         "WEBVTT\n\n00:01.000 --> 00:04.000 line:0\na\n\n00:02.000 --> 00:03.000\nb\n", 2},
        {"ASS in its own field order",
         ass + "Dialogue: 0,0:00:01.00,0:00:09.00,Default,a, with, commas\n"
               "Dialogue: 1,0:00:02.00,0:00:03.00,Default,b\n"
               "Dialogue: 1,0:00:02.50,0:00:03.00,Default,c\n",
         3},
        {"ASS fields reordered",
         "Format: Start, End, Layer, Text\nDialogue: 0:00:01.00,0:00:02.00,0,a\n"
         "Dialogue: 0:00:01.50,0:00:02.00,0,b\n",
         2},
        {"times that are no times",
         "00:00:0x,000 --> 00:00:02,000\n00:00:05,000 --> 00:00:04,000\n--> 00:00:01,000\n"
         "1:2:3:4.5 --> 1:2:3:4.6\n" +
             ass + "Dialogue: 0,a,b,Default,c\nDialogue: 0\n",
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cuesAtOnce(c.text), c.atOnce) << c.what;
    QByteArray many = ass;
    for (int i = 0; i < 3000; ++i)
        many += "Dialogue: 0,0:00:00.00,0:01:00.00,Default,{\\blur40\\fs160}Heavy\n";
    EXPECT_EQ(cuesAtOnce(many), 3000);
}

TEST(TrackChoiceRecord, WritesAndReadsItsLayout) {
    const resume::TrackChoice c{"/films/Rain.mkv", 2, 0, "/films/Rain.en.srt", -300, 1200};
    const auto bytes = resume::encodeTrackChoice(c);
    ASSERT_TRUE(bytes);
    // "KVTC", version 2, the film's path, audio, subtitles, the subtitle file's
    // path, the subtitle and audio delays.
    ASSERT_EQ(bytes->size(), 4 + 1 + 4 + 30 + 8 + 8 + 4 + 36 + 4 + 4);
    EXPECT_EQ(bytes->left(5), QByteArray("KVTC\x02", 5));
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes->constData() + 5), 30);
    EXPECT_EQ(qFromLittleEndian<int64_t>(bytes->constData() + 39), 2);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes->constData() + 95), -300);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes->constData() + 99), 1200);
    EXPECT_EQ(resume::decodeTrackChoice(*bytes), c);
    // A record of the first version, without delays, still reads.
    QByteArray first = bytes->left(95);
    first[4] = 1;
    EXPECT_EQ(resume::decodeTrackChoice(first),
              (resume::TrackChoice{"/films/Rain.mkv", 2, 0, "/films/Rain.en.srt"}));
    const resume::TrackChoice muxed{"/a.mkv", 1, 3, {}};
    EXPECT_EQ(resume::decodeTrackChoice(*resume::encodeTrackChoice(muxed)), muxed);
    EXPECT_EQ(resume::decodeTrackChoice(*bytes + "more"), c); // later additions are passed over

    struct Unwritable {
        const char* what;
        resume::TrackChoice c;
    } unwritable[] = {
        {"no film", {"", 1, 1, {}}},
        {"film path too long", {QString(1001, 'p'), 1, 1, {}}},
        {"subtitle path too long", {"/a", 1, 1, QString(1001, 's')}},
        {"negative id", {"/a", -1, 0, {}}},
        {"id too big", {"/a", 0, resume::MaxTrackId + 1, {}}},
        {"subtitle delay too long", {"/a", 0, 0, {}, resume::MaxDelayMs + 1, 0}},
        {"audio delay too long", {"/a", 0, 0, {}, 0, -resume::MaxDelayMs - 1}},
    };
    for (const Unwritable& u : unwritable)
        EXPECT_FALSE(resume::encodeTrackChoice(u.c)) << u.what;
}

TEST(TrackChoiceRecord, RefusesBrokenBytes) {
    const QByteArray good = *resume::encodeTrackChoice({"/films/Rain.mkv", 2, 1, {}});
    auto patched = [&](int at, QByteArray with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    auto le32 = [](int32_t v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le64 = [](int64_t v) {
        QByteArray b(8, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"a film stop record", QByteArray("\x04\x00\x00\x00/\x00a\x00", 8) + QByteArray(13, 0)},
        {"another magic word", patched(0, "KVTX")},
        {"another version", patched(4, "\x03")},
        {"odd path bytes", patched(5, le32(29))},
        {"negative path bytes", patched(5, le32(-2))},
        {"path bytes over 2000", patched(5, le32(2002))},
        {"empty film path", patched(5, le32(0))},
        {"negative audio id", patched(39, le64(-1))},
        {"subtitle id too big", patched(47, le64(resume::MaxTrackId + 1))},
        {"subtitle path bytes odd", patched(55, le32(3))},
        {"cut in the ids", good.left(50)},
        {"cut before the subtitle path", good.left(56)},
        {"cut in the delays", good.left(good.size() - 2)},
        {"subtitle delay too long", patched(59, le32(resume::MaxDelayMs + 1))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(resume::decodeTrackChoice(c.bytes)) << c.what;
}
