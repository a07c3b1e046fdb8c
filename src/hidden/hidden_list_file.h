#pragma once
// The hidden list file and its lines.
//
// File, little-endian: a signed 32-bit width (pixels of the widest line at
// 10 points), then the text as UTF-16LE code units, every line followed by
// CR LF, no terminator. Readers split at CR LF, lone CR and lone LF and stop
// at the first NUL. A file of 5 bytes or less counts as absent; one over
// MaxListFileBytes is damaged. The width is read as the signed value stored.
//
// Line: the item's full path followed by one of four 18-character endings,
// which give its kind (file or folder) and the state the list keeps for it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace hidden {

inline constexpr qint64 MaxListFileBytes = 16 * 1024 * 1024;
inline constexpr int EndingChars = 18;
// A listed path never has more characters than this.
inline constexpr int MaxListedPathChars = 1000;

enum class Kind { Unknown, File, Folder };

struct ListLine {
    QString path;
    Kind kind = Kind::Unknown;
    bool hidden = false; // the state the line asks for
};

// "  FOLDER          ", "  FILE            ", "  FOLDER IS LATENT", "  FILE IS LATENT  ".
QString ending(Kind kind, bool hidden);
QString makeLine(const QString& path, Kind kind, bool hidden);
// Parses a line by its last 18 characters: the 4th gives the kind ('I' file,
// 'O' folder, else unknown), the 16th the state ('T' in a file line, 'E' in a
// folder line: hidden). A line shorter than an ending has no known kind.
ListLine parseLine(const QString& line);

// The lines of a list text: split at CR LF, lone CR and lone LF, stopping at
// the first NUL; a last line break does not start another line.
QStringList splitListText(const QString& text);
// Every line followed by CR LF.
QString joinListText(const QStringList& lines);

enum class ReadState { Loaded, Absent, Damaged };

struct ListFile {
    ReadState state = ReadState::Absent;
    int32_t width = 0;
    QString text; // the text up to the first NUL
    QStringList lines;
};

// Reads the bytes of a list file.
ListFile decodeListFile(QByteArrayView bytes);
QByteArray encodeListFile(int32_t width, const QStringList& lines);

} // namespace hidden
