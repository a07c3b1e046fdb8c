// What a film tells of itself through the engine (its track list and its
// chapter list, as JSON text) and the names in its folder (the subtitle files
// that load with it). The input: the track list, a NUL, the chapter list, a
// NUL, the film's name and the folder's names, one a line, a NUL, then the
// text of a subtitle file.
// Oracles: ids are whole numbers from 1; K and T go to a listed track (or
// off); every caption and message has text; chapters start at a finite time
// from 0 and their captions carry their number; the subtitle files are names
// of the folder that belong to the film, at most the kept number, the
// untagged one first; the cues shown at once are no more than the file's
// lines.
#include "playback/tracks.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <cmath>
#include <cstdlib>

namespace {

using tracks::Kind;

void checkTracks(const QList<tracks::Track>& all) {
    for (const tracks::Track& t : all) {
        if (t.id < 1 || t.id > 1000000000) std::abort();
        if (!tracks::trackCaption(t).startsWith(QString::number(t.id))) std::abort();
    }
    for (const Kind kind : {Kind::Audio, Kind::Subtitle}) {
        const QList<tracks::Track> some = tracks::ofKind(all, kind);
        const int64_t selected = tracks::selectedId(all, kind);
        if (selected != 0 && !tracks::findTrack(all, kind, selected)) std::abort();
        for (const int64_t current : {int64_t(0), selected, int64_t(-1)}) {
            const int64_t next = kind == Kind::Audio ? tracks::nextAudio(all, current)
                                                     : tracks::nextSubtitle(all, current);
            if (next == 0 ? kind == Kind::Audio && !some.isEmpty()
                          : !tracks::findTrack(all, kind, next))
                std::abort();
        }
    }
    const int64_t any = all.isEmpty() ? 0 : all.first().id;
    if (tracks::audioMessage(all, any).isEmpty() || tracks::subtitleMessage(all, any).isEmpty())
        std::abort();
}

void checkChapters(const QList<tracks::Chapter>& chapters) {
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const tracks::Chapter& c = chapters[i];
        if (!std::isfinite(c.start) || c.start < 0) std::abort();
        const QString caption = tracks::chapterCaption(int(i + 1), c);
        if (!caption.startsWith(QString::number(i + 1) + u'.')) std::abort();
        if (!caption.endsWith(tracks::clockText(c.start))) std::abort();
    }
}

void checkSideNames(const QString& film, const QStringList& names) {
    const QStringList side = tracks::sideSubtitleNames(film, names);
    if (side.size() > tracks::SideSubtitleFilesKept) std::abort();
    const qsizetype dot = film.lastIndexOf(u'.');
    const QString stem = dot > 0 ? film.left(dot) : film;
    QSet<QString> seen;
    for (const QString& s : side) {
        if (!names.contains(s) || seen.contains(s)) std::abort();
        seen.insert(s);
        if (!s.startsWith(stem + u'.', Qt::CaseInsensitive)) std::abort();
        const QString ext = s.section(u'.', -1).toLower();
        if (ext != u"srt" && ext != u"ass" && ext != u"vtt") std::abort();
    }
    // An untagged file is the one shown first.
    for (const QString& n : names)
        if (n.size() > stem.size() + 1 && n.startsWith(stem + u'.', Qt::CaseInsensitive) &&
            !n.mid(stem.size() + 1).contains(u'.') && side.contains(n) && !side.isEmpty() &&
            side.first().mid(stem.size() + 1).contains(u'.'))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0; // a list of a few hundred tracks with long titles
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype a = bytes.indexOf('\0');
    const qsizetype b = a < 0 ? -1 : bytes.indexOf('\0', a + 1);
    const QByteArray trackJson = a < 0 ? bytes : bytes.left(a);
    const QByteArray chapterJson = a < 0 ? QByteArray() : bytes.mid(a + 1, b < 0 ? -1 : b - a - 1);
    checkTracks(tracks::parseTrackList(trackJson));
    checkChapters(tracks::parseChapterList(chapterJson));
    if (b < 0) return 0;
    const qsizetype c = bytes.indexOf('\0', b + 1);
    if (c >= 0) {
        const QByteArray subtitles = bytes.mid(c + 1);
        const int atOnce = tracks::cuesAtOnce(subtitles);
        if (atOnce < 0 || atOnce > subtitles.count('\n') + 1) std::abort();
    }
    QStringList lines = QString::fromUtf8(bytes.mid(b + 1, c < 0 ? -1 : c - b - 1)).split(u'\n');
    const QString film = lines.takeFirst();
    if (film.contains(u'/')) return 0;
    lines.removeAll(QString()); // the names of one folder: none empty, none twice
    lines.removeDuplicates();
    checkSideNames(film, lines);
    return 0;
}
