// Writes the fuzz seeds with the program's own writers, so the harnesses
// start from well-formed records: make_seeds <seeds folder>.
#include "app/cover_file.h"
#include "lists/list_file.h"
#include "lists/video_list_window.h"
#include "records/record_io.h"
#include "records/stop_records.h"
#include "resume/track_choice.h"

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

    seed("track_choice", 1,
         *resume::encodeTrackChoice({QStringLiteral("/films/Rain.mkv"), 2, 0, {}}));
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
    return 0;
}
