#pragma once
// Audio tracks, subtitles and chapters of the loaded film as plain data: read
// from the engine's lists, cycled by the K and T keys, captioned for the
// popup menu; the subtitle files that load with a film; the time texts of the
// seek bar and the loudness bar.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tracks {

enum class Kind { Video, Audio, Subtitle, Other };

struct Track {
    int64_t id = 0; // the engine's track number, 1 and up within its kind
    Kind kind = Kind::Other;
    QString language; // "eng", or empty
    QString title;    // empty when the file names none
    bool selected = false;
    bool external = false; // loaded from a file of its own
    QString file;          // that file, as the engine names it
    bool albumArt = false; // a picture in a sound file, not a film
    bool operator==(const Track&) const = default;
};

struct Chapter {
    QString title;
    double start = 0; // seconds
    bool operator==(const Chapter&) const = default;
};

// The engine's track list (a JSON array of objects). Entries without an id or
// of another shape are left out; text that is no JSON array gives no tracks.
QList<Track> parseTrackList(const QByteArray& json);
// The engine's chapter list, in the engine's order (ascending start times).
QList<Chapter> parseChapterList(const QByteArray& json);

QList<Track> ofKind(const QList<Track>& all, Kind kind);
// The track of a kind with this id, or null.
const Track* findTrack(const QList<Track>& all, Kind kind, int64_t id);
// The selected track of a kind; 0 when none is.
int64_t selectedId(const QList<Track>& all, Kind kind);
// The film has a picture (album art in a sound file does not count).
bool hasVideo(const QList<Track>& all);

// The track K or T goes to after `current` (0: none), in list order.
// Audio goes round the tracks: after the last comes the first. Subtitles go
// round with "off" (0) after the last track, then the first again. A current
// id that is not listed starts from the first. No tracks: 0.
int64_t nextAudio(const QList<Track>& all, int64_t current);
int64_t nextSubtitle(const QList<Track>& all, int64_t current);

// "2: eng - Commentary", "1: eng", "3: Commentary", "4" (external files add
// " (file)").
QString trackCaption(const Track& t);
// "2. Middle - 0:02:00"; an untitled chapter is "Chapter 2".
QString chapterCaption(int number, const Chapter& c);
// The brief text shown after K or T: "Audio track 2: ger - High" or "Subtitles off".
QString audioMessage(const QList<Track>& all, int64_t id);
QString subtitleMessage(const QList<Track>& all, int64_t id);

// H:MM:SS of whole seconds (rounded down, never negative): 754 s -> "0:12:34".
QString clockText(double seconds);
// The seek bar's tooltip for the pointer x pixels into a bar `width` wide and a
// film of `duration` (100-ns units): "0:12:34 / 1:45:00"; empty without a film.
QString seekTip(int x, int width, int64_t duration);
// The loudness bar's tooltip for a fill `width` of 81: "Loudness 62%".
QString loudnessTip(int width);

// At most this many subtitle files load with a film: a folder of thousands
// of them (any program may write there) is not thousands of tracks to read.
inline constexpr int SideSubtitleFilesKept = 40;
// The engine holds a subtitle file whole in memory, parsed, several times its
// size, and takes none over 50 MB (a film's subtitles are a few hundred
// kilobytes, heavily typeset ones a few megabytes); the files that load with
// a film stop at twice that in all.
inline constexpr qint64 SideSubtitleBytesKept = qint64(100) << 20;

// Which of the names in a film's folder are its subtitle files: the film's
// name without its extension, optionally a tag of its own ("en", "forced"),
// then .srt, .ass or .vtt, letters in any case (Film.srt, film.EN.ass). The
// untagged file comes first, then the rest in name order, the first
// SideSubtitleFilesKept of them.
QStringList sideSubtitleNames(const QString& filmFileName, const QStringList& namesInFolder);

// The most cues of a subtitle file (ASS or SSA events, SRT or WebVTT cues)
// that are shown at one moment. mpv draws every one of them for each frame,
// at a cost (time and memory) that grows with their number; a file of more
// than CuesAtOnceKept at once is not loaded (real files stay far below it).
int cuesAtOnce(QByteArrayView text);
inline constexpr int CuesAtOnceKept = 250;

} // namespace tracks
