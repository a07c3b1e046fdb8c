#pragma once
// The two resume records: where a single film (Kavelo_stop/<film>.ini) or a
// playing list (Kavelo_stop_List/<list>.ini) was stopped. Both are written
// whole by their stop command and deleted by the window that resumes them.
//
// Film record:  int32 NameBytes, Path (UTF-16LE), int64 Position,
//               int32 Loudness, uint8 Edited.
// List record:  int32 NameBytes, Path (UTF-16LE), uint8 AutoLoudness,
//               int64 Position, int32 Loudness.
// The flag sits before the position in the list record, after the loudness
// in the film record.

#include "records/film_records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace records {

inline const QString FilmStopFolder = QStringLiteral("Kavelo_stop");
inline const QString ListStopFolder = QStringLiteral("Kavelo_stop_List");

struct FilmStopRecord {
    QString path;
    int64_t position = 0;
    int32_t loudness = 0;
    uint8_t edited = 0; // 1 edited; any other value reads as not edited
    bool operator==(const FilmStopRecord&) const = default;
};

struct ListStopRecord {
    QString path;
    uint8_t autoLoudness = 0;
    int64_t position = 0;
    int32_t loudness = 0;
    bool operator==(const ListStopRecord&) const = default;
};

// The record's bytes. nullopt when the path is empty or longer than 1000 code
// units (the film command then writes nothing).
std::optional<QByteArray> encodeFilmStop(const FilmStopRecord& r);
// The record's bytes; an empty array when the path is empty or longer than
// 1000 code units (the list command then leaves an empty file).
QByteArray encodeListStop(const ListStopRecord& r);

// nullopt for bytes outside the format: a NameBytes that is odd, negative or
// above 2000, or fewer bytes than the fields need (an empty file included).
// Extra bytes after the last field are ignored.
std::optional<FilmStopRecord> decodeFilmStop(QByteArrayView bytes);
std::optional<ListStopRecord> decodeListStop(QByteArrayView bytes);
// Only the position of a film record (what the edited-films window needs).
std::optional<int64_t> decodeFilmStopPosition(QByteArrayView bytes);
// Only the path of a film record, from its first 4 + 2000 bytes or more.
std::optional<QString> decodeFilmStopPath(QByteArrayView bytes);

// The film record of film in folder (the film-stop folder), whose record
// name is recordName (the film's file name with ".ini"): the one that holds
// its path, or where its first one goes (records/film_records.h).
FilmRecord findFilmStop(const QString& folder, const QString& recordName, const QString& film);

} // namespace records
