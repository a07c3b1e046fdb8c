#pragma once
// Which audio track and subtitles a stopped film was playing with, kept beside
// its stop record (Kavelo_tracks/<film>.ini) so that the stop record keeps the
// one layout every build reads. Written by the film-stop command, used and
// deleted when the film is resumed.
//
// Layout: "KVTC", uint8 version (2), film path (int32 byte count, UTF-16LE),
// int64 audio track id, int64 subtitle track id, subtitle file path (byte
// count 0 when the subtitles were not loaded from a file of their own), then
// int32 subtitle delay and int32 audio delay in milliseconds. Version 1, the
// same without the delays, still reads (with no delays).

#include "records/film_records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace resume {

inline const QString TrackChoiceFolder = QStringLiteral("Kavelo_tracks");

struct TrackChoice {
    QString film;         // full path of the film, so a same-named film elsewhere is not touched
    int64_t audio = 0;    // 0: no audio track
    int64_t subtitle = 0; // 0: subtitles off
    QString subtitleFile; // set when the subtitles came from this file; subtitle is then unused
    int32_t subtitleDelayMs = 0;
    int32_t audioDelayMs = 0;
    bool operator==(const TrackChoice&) const = default;
};

// Track ids above this are not ids of any film.
inline constexpr int64_t MaxTrackId = 1000000;
// Delays beyond this many milliseconds either way are not kept.
inline constexpr int32_t MaxDelayMs = 600000;
// The longest record: its fixed fields and two paths of 1000 code units.
inline constexpr qint64 MaxTrackChoiceBytes = 4 + 1 + 4 + 2000 + 8 + 8 + 4 + 2000 + 4 + 4;

// nullopt when the film path is empty or longer than 1000 code units, the
// subtitle file's path is longer, an id is outside 0..MaxTrackId or a delay
// outside -MaxDelayMs..MaxDelayMs.
std::optional<QByteArray> encodeTrackChoice(const TrackChoice& c);
// nullopt for bytes outside the layout: another magic word or version, a path
// field out of range, an empty film path, an id or delay out of range, or too
// few bytes. Bytes after the last field are ignored.
std::optional<TrackChoice> decodeTrackChoice(QByteArrayView bytes);
// Only the film path, from the record's first 4 + 1 + 4 + 2000 bytes or more.
std::optional<QString> decodeTrackChoiceFilm(QByteArrayView bytes);

// The track choice of film in folder (the track-choice folder): the one that
// holds its path, or where its first one goes (records/film_records.h).
records::FilmRecord findTrackChoice(const QString& folder, const QString& film);

} // namespace resume
