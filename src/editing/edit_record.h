#pragma once
// Edit records: the cut list of one film, Kavelo_video/<film>.ini below the
// program folder. The film file itself is never touched.
//
// Layout (little-endian, no signature, no count): int32 NameBytes = N, the
// film's path as N bytes of UTF-16LE code units, then int64 positions up to
// the end of the file (a trailing part shorter than 8 bytes is ignored). The
// positions are media positions in 100-ns units, read in pairs: start and end
// of each fragment that edited playback skips.

#include "records/film_records.h"
#include "records/safe_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace editing {

inline const QString EditFolderName = QStringLiteral("Kavelo_video");
inline constexpr int MaxPositions = 1024;
inline constexpr int MaxPathUnits = 1000;
// The largest record the reader accepts, trailing bytes included.
inline constexpr qsizetype MaxRecordBytes = 4 + 2 * MaxPathUnits + 8 * MaxPositions + 7;

struct EditRecord {
    QString path;
    std::vector<int64_t> positions;
    bool operator==(const EditRecord&) const = default;
};

// The record's bytes; nullopt for an empty path, a path over 1000 code units
// or more than 1024 positions (nothing is then written).
std::optional<QByteArray> encodeEditRecord(const QString& path, std::span<const int64_t> positions);

// nullopt for a damaged record: fewer bytes than 4 + N, an N that is odd,
// negative or above 2000, more than 1024 positions, or positions that are not
// strictly increasing.
std::optional<EditRecord> decodeEditRecord(QByteArrayView bytes);

// Only the stored film path: nullopt when N or the bytes for it are missing or
// out of range (the positions are not looked at).
std::optional<QString> decodeEditRecordPath(QByteArrayView bytes);

// ProgramDir + "/Kavelo_video" (the folder's existing spelling, whatever its case).
QString editFolder(const QString& programDir);
// The edit record of a film in the edit folder below programDir, named after
// the film's file name with ".ini" for its extension: the one that holds the
// film's path, or where its first one goes (records/film_records.h), so a
// film of the same name elsewhere keeps its own.
records::FilmRecord findEditRecord(const QString& programDir, const QString& filmPath);
// findEditRecord(...).path(): the record to read, or to write.
QString editRecordPath(const QString& programDir, const QString& filmPath);
// A film has an edit record when a record holding its path exists.
bool hasEditRecord(const QString& programDir, const QString& filmPath);

// What a read of a record file gave.
struct ReadOutcome {
    records::IoStatus status; // the failed file operation, if any
    bool damaged = false;     // read, but outside the format: no fragments
};

// Clears all of cuts, then loads the positions of a record's bytes from
// entry 1 (cuts[0] is unused) and returns their number; a damaged record, or
// one with more positions than cuts holds, loads nothing.
int loadCutPositions(std::span<int64_t> cuts, QByteArrayView bytes, bool* damaged = nullptr);

// The bytes of the record at path; nullopt with *outcome set when the file
// cannot be read (status) or is too large to be a record (damaged).
std::optional<QByteArray> readEditRecordBytes(const QString& path, ReadOutcome* outcome);

// The film path stored in the record at path; nullopt with *outcome set when
// the file cannot be read or holds no readable path.
std::optional<QString> ReadEditRecordPath(const QString& path, ReadOutcome* outcome = nullptr);

// "This edit record is damaged: <name>".
QString damagedText(const QString& recordPath);

} // namespace editing
