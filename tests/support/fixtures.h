#pragma once
// Fixtures for the tests: the media files made by make_media.sh, and a
// temporary program folder that a test makes its data folder.

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace fixtures {

// Path of a generated media file: "video720.mp4" (720x576 with sound, 3 s),
// "video320.mp4" (320x240, 2 s), "portrait.mp4" (480x854, 2 s), "Song.MP3" (audio, 2 s),
// "silent.mp4" (video without sound, 2 s), "short1.mp4" (320x240 with sound, 1 s),
// "broken.mp4" (random bytes), "tracks.mkv" (320x240, 6 s, audio tracks "Low" eng 440 Hz
// and "High" ger 1000 Hz, muxed subtitles "Muxed" eng, chapters Opening 0 s, Middle 2 s,
// Ending 4 s), "extra.srt" (a subtitle file), "hues.mp4" (160x120, 150 s at 10 frames
// a second, one colour per second, a keyframe each second, with sound).
QString media(const QString& name);

// A fresh temporary folder made the current directory and the data folder
// (KAVELO_DATA_DIR) for the test's life; both come back on destruction.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QByteArray m_previousData;
    bool m_hadData;
};

// Writes bytes to a file, creating folders on the way; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Copies a generated medium to path (folders made on the way); returns path.
QString copyMedia(const QString& name, const QString& path);

// A path of exactly n code units below base, ending in fileName: folders of
// at most 200 units are added until the file name fits exactly.
QString pathOfLength(const QString& base, int n, const QString& fileName);

// A small picture file whose header claims width x height pixels: "jpeg" (a
// real small JPEG with its frame header changed; the data runs out early),
// "tiff" (grey, deflated strips that all share the same bytes, so it decodes
// whole at full size), "png" (1-bit, one black row repeated, deflated: a
// complete picture of tens of kilobytes) or "gif" (GifBombFrames frames on a
// canvas of that size). Returns path.
constexpr int GifBombFrames = 10000;
QString bombPicture(const QString& path, const char* format, int width = 30000, int height = 30000);

// Makes a named pipe at path (no writer ever opens it). Returns path.
QString makeFifo(const QString& path);

// Files named by the file system's bytes (names that are not UTF-8, which Qt's
// file classes can neither make nor remove), made with POSIX calls and removed
// when this goes: declare it after the temporary folder that holds them.
class RawNames {
public:
    RawNames() = default;
    RawNames(const RawNames&) = delete;
    RawNames& operator=(const RawNames&) = delete;
    ~RawNames();
    // Writes bytes to folder/name; returns the whole path as bytes.
    QByteArray write(const QString& folder, const QByteArray& name, const QByteArray& bytes);
    // Makes a named pipe folder/name; returns the whole path as bytes.
    QByteArray fifo(const QString& folder, const QByteArray& name);

private:
    QList<QByteArray> m_paths;
};

} // namespace fixtures

#include <ostream>
// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
