// Writes the fuzz seeds with the program's own writers, so the harnesses
// start from well-formed records: make_seeds <seeds folder>.
#include "metafile_seeds.h"
#include "picture_seeds.h"

#include "app/cover_file.h"
#include "lists/list_file.h"
#include "lists/video_list_window.h"
#include "records/record_io.h"
#include "records/stop_records.h"
#include "resume/continue_points.h"
#include "resume/track_choice.h"
// The camera notes as cameras write them, the tests' writer.
#include "../tests/support/exif_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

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
    seed("animation", 1, seeds::animatedGif());
    seed("animation", 2, seeds::webp());
    return 0;
}
