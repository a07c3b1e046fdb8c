// Writes the fuzz seeds with the program's own writers, so the harnesses
// start from well-formed records: make_seeds <seeds folder>.
#include "metafile_seeds.h"
#include "picture_seeds.h"

#include "app/cover_file.h"
#include "app/desktop/single_instance.h"
#include "lists/list_file.h"
#include "lists/video_list_window.h"
#include "platform/file_names.h"
#include "records/record_io.h"
#include "records/stop_records.h"
#include "resume/continue_points.h"
#include "resume/track_choice.h"
// The camera notes as cameras write them, the tests' writer.
#include "../tests/support/exif_writer.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstring>

namespace {
QString g_root;

void seed(const char* harness, int n, const QByteArray& bytes) {
    const QString dir = g_root + u'/' + QString::fromUtf8(harness);
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/seed%1").arg(n));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    QCoreApplication app(argc, argv); // image plugins (WebP) are found through it
    g_root = QString::fromLocal8Bit(argv[1]);
    const QString longPath = u'/' + QString(999, u'p');

    lists::ListContents one;
    one.entries = {{QStringLiteral("C:\\V\\a.avi"), 0, '0'}};
    lists::ListContents three;
    three.entries = {{QStringLiteral("/films/Rain.mkv"), -2500, '0'},
                     {QStringLiteral("/films/Straße ünd Ölbaum.mp4"), 0, '1'},
                     {longPath, -1, '0'}};
    seed("playlist", 1, lists::encodeList(one));
    seed("playlist", 2, lists::encodeList(three));

    seed("stop_records", 1,
         *records::encodeFilmStop({QStringLiteral("C:\\Films\\Rain.avi"), 125000000, -50, 0}));
    seed("stop_records", 2, *records::encodeFilmStop({longPath, 1, 0, 1}));
    seed("stop_records", 3,
         records::encodeListStop({QStringLiteral("/films/x.mkv"), 1, 400000000, -3000}));

    // Fields: a script of reads (int32, path, int64, uint8, bytes) then a record.
    records::RecordWriter w;
    w.writeInt32(-7);
    w.writePath(QStringLiteral("/a/b.avi"));
    w.writeInt64(1234567890123);
    w.writeUInt8(1);
    w.writeBytes("xyz");
    seed("fields", 1, QByteArray("\x05\x00\x04\x02\x03\x1a", 6) + w.data());

    for (bool le : {true, false}) {
        const QByteArray tiff = exifw::Block(le).tiff({});
        seed("exif", le ? 1 : 2, tiff);
        seed("exif", le ? 3 : 4, exifw::withExif(QByteArray("\xFF\xD8\xFF\xD9", 4), tiff));
    }

    seed("track_choice", 1,
         *resume::encodeTrackChoice({QStringLiteral("/films/Rain.mkv"), 2, 0, {}}));
    seed("continue_points", 1,
         *resume::encodeContinuePoints({{QStringLiteral("/films/Rain.mkv"), 25'000'000'000},
                                        {QStringLiteral("/old/Rain.mkv"), 10'000'000}}));
    seed("continue_points", 2, *resume::encodeContinuePoints({{longPath, 1}}));
    seed("track_choice", 3,
         *resume::encodeTrackChoice({QStringLiteral("/films/Rain.mkv"), 2, 0, {}, -300, 1200}));
    seed("track_choice", 2,
         *resume::encodeTrackChoice({longPath, 1, 3, QStringLiteral("/films/Rain.en.srt")}));

    seed("cover", 1, cover::encodePath(QStringLiteral("/home/me/Pictures/cover.jpg")));
    seed("cover", 2, cover::encodePath(QString(2000, u'c')));

    seed("video_list", 1,
         lists::encodeVideoList({QStringLiteral("/films/a.mkv"), QStringLiteral("/films/б.mp4")}));
    seed("video_list", 2, lists::encodeVideoList({QString(QChar(0xFEFF)) + QStringLiteral("x")}));
    seed("video_list", 3, QByteArray("\xEF\xBB\xBF/films/a.mkv\n/films/b.mkv"));

    seed("names", 1, "Evening|evening");
    seed("names", 2, "STRASSE.ini|straße.ini");
    seed("names", 3, "../x|Kavelo_stop_List");

    // Arguments split at NUL bytes; the addresses as a later start makes them.
    const QString odd = platform::decodeFileName("/films/caf\xe9 \xff.mkv"); // not UTF-8
    const auto args = [](std::initializer_list<QByteArray> parts) {
        QByteArray out;
        for (const QByteArray& p : parts)
            out += (out.isEmpty() ? "" : QByteArray(1, '\0')) + p;
        return out;
    };
    seed("command_line", 1, args({"--new-instance", "/films/Rain.mkv"}));
    seed("command_line", 2, session::fileAddress(QStringLiteral("/films/Straße #1?.mp4")).toUtf8());
    seed("command_line", 3, session::fileAddress(odd).toLatin1());
    seed("command_line", 4, args({"-platform", "xcb", "pics/../a.JPG"}));
    seed("command_line", 5, args({"file://localhost/x/a%20b.png?q#f", "--help"}));
    seed("command_line", 6, args({"http://example.com/a.mp4"}));
    seed("command_line", 7, args({"--version", "--bogus", "-style=x", "a:b.mp4"}));

    // The engine's lists, in mpv's shape; then the film's name and its folder.
    const auto track = [](int id, const char* type, const char* lang, const char* title,
                          bool selected, const char* file) {
        QJsonObject o{{"id", id}, {"type", type}, {"selected", selected}};
        if (lang) o["lang"] = lang;
        if (title) o["title"] = title;
        if (file) {
            o["external"] = true;
            o["external-filename"] = file;
        }
        return o;
    };
    const QByteArray trackList =
        QJsonDocument(QJsonArray{track(1, "video", nullptr, nullptr, true, nullptr),
                                 track(1, "audio", "eng", "Low", true, nullptr),
                                 track(2, "audio", "ger", "High", false, nullptr),
                                 track(1, "sub", "eng", "Muxed", false, nullptr),
                                 track(2, "sub", nullptr, nullptr, true, "/films/Film.en.srt")})
            .toJson(QJsonDocument::Compact);
    const QByteArray chapterList =
        QJsonDocument(QJsonArray{QJsonObject{{"title", "Opening"}, {"time", 0}},
                                 QJsonObject{{"title", "%s\u202e"}, {"time", 2.5}},
                                 QJsonObject{{"time", 1e300}}})
            .toJson(QJsonDocument::Compact);
    const QByteArray folder = "Film.mkv\nFilm.srt\nFilm.en.ass\nfilm.EN.SRT\nFilm.vtt\nOther.srt\n"
                              "Film..srt\nFilm.a.b.srt\nFilm.mkv";
    seed("tracks", 1, trackList + '\0' + chapterList + '\0' + folder);
    seed("tracks", 3,
         QByteArray(1, '\0') + '\0' + "Film.mkv\nFilm.ass" + '\0' +
             "[Events]\nFormat: Layer, Start, End, Style, Text\n"
             "Dialogue: 0,0:00:01.00,0:00:09.00,Default,a, b\n"
             "Dialogue: 1,0:00:02.00,0:00:03.00,Default,c\n\n"
             "1\n00:00:01,000 --> 00:00:05,000\nd\n\n00:02.000 --> 00:03.000 line:0\ne\n");
    seed("tracks", 2,
         QByteArray("[{\"id\":1.5},{\"id\":-1,\"type\":\"audio\"},7]") + '\0' + "[{\"time\":-3}]");

    // Position, offset, duration (100 ns, microseconds, 100 ns), volume, then addresses.
    const auto numbers = [](long long position, long long offset, long long duration,
                            double volume) {
        QByteArray out(32, '\0');
        std::memcpy(out.data(), &position, 8);
        std::memcpy(out.data() + 8, &offset, 8);
        std::memcpy(out.data() + 16, &duration, 8);
        std::memcpy(out.data() + 24, &volume, 8);
        return out;
    };
    seed("desktop_calls", 1,
         numbers(300000000, 60000000, 600000000, 0.5) +
             session::fileAddress(QStringLiteral("/films/a b.mkv")).toUtf8());
    seed("desktop_calls", 2,
         numbers(1, -9000000000000000000LL, 10, 2.0) + "http://x/y.mp4" + '\0' + "/pics/a.png");
    seed("desktop_calls", 3, numbers(0, 9000000000000000000LL, -1, -0.0) + "file:///%FF%2F..");

    seed("metafile", 1, seeds::wmfRecords());
    seed("metafile", 2, seeds::emfRecords());
    seed("metafile_device", 1, seeds::wmfRecords());
    seed("metafile_device", 2, seeds::emfRecords());

    seed("thumbnail", 1, seeds::wideJpeg());
    seed("thumbnail", 2, seeds::dcRamp(8192, 8256));
    seed("thumbnail_file", 1, seeds::thumbnailFile(false));
    seed("thumbnail_file", 2, seeds::thumbnailFile(true));
    QByteArray small;
    photo::jpeg::encode(seeds::stripes(QSize(64, 48)), 80, &small);
    seed("jpeg_turns", 1, photo::jpeg::withMarkers(small, seeds::exifOrientation(6)));
    // A Display P3 profile as Qt writes it, and the same in two chunks, the second first.
    {
        QImage p3 = seeds::stripes(QSize(64, 48));
        p3.setColorSpace(QColorSpace::DisplayP3);
        QByteArray written;
        QBuffer buf(&written);
        if (buf.open(QIODevice::WriteOnly) && QImageWriter(&buf, "jpeg").write(p3))
            seed("jpeg_markers", 1, written);
        const QByteArray icc = p3.colorSpace().iccProfile();
        auto chunk = [&](int n, const QByteArray& part) {
            const qsizetype len = 2 + 14 + part.size();
            return QByteArray("\xFF\xE2", 2) + char(len >> 8) + char(len & 0xFF) +
                   QByteArray("ICC_PROFILE\0", 12) + char(n) + char(2) + part;
        };
        const qsizetype half = icc.size() / 2;
        seed("jpeg_markers", 2,
             photo::jpeg::withMarkers(small, chunk(2, icc.mid(half)) + chunk(1, icc.left(half))));
    }
    seed("animation", 1, seeds::animatedGif());
    seed("animation", 2, seeds::webp());
    if (const QByteArray t = seeds::tiledHeic(); !t.isEmpty()) {
        seed("picture_formats", 1, t);
        seed("iso_boxes", 1, t.mid(1));
    }
    return 0;
}
