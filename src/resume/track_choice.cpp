#include "resume/track_choice.h"

#include "app/player_state.h"
#include "records/record_io.h"

namespace resume {

namespace {
constexpr char Magic[] = "KVTC";
constexpr uint8_t Version = 1;

bool validId(int64_t id) {
    return id >= 0 && id <= MaxTrackId;
}

// Past the magic word and the version; false for another kind of file.
bool readHeader(records::RecordReader& rd) {
    const auto magic = rd.readBytes(4);
    const auto version = rd.readUInt8();
    return magic && *magic == QByteArrayView(Magic, 4) && version && *version == Version;
}
} // namespace

std::optional<QByteArray> encodeTrackChoice(const TrackChoice& c) {
    if (c.film.isEmpty() || !validId(c.audio) || !validId(c.subtitle)) return std::nullopt;
    records::RecordWriter w;
    w.writeBytes(QByteArrayView(Magic, 4));
    w.writeUInt8(Version);
    if (!w.writePath(c.film)) return std::nullopt;
    w.writeInt64(c.audio);
    w.writeInt64(c.subtitle);
    if (!w.writePath(c.subtitleFile)) return std::nullopt;
    return w.take();
}

std::optional<TrackChoice> decodeTrackChoice(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
    if (!readHeader(rd)) return std::nullopt;
    TrackChoice c;
    const auto film = rd.readPath();
    const auto audio = rd.readInt64();
    const auto subtitle = rd.readInt64();
    const auto file = rd.readPath();
    if (!film || film->isEmpty() || !audio || !subtitle || !file || !validId(*audio) ||
        !validId(*subtitle))
        return std::nullopt;
    c.film = *film;
    c.audio = *audio;
    c.subtitle = *subtitle;
    c.subtitleFile = *file;
    return c;
}

std::optional<QString> decodeTrackChoiceFilm(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
    if (!readHeader(rd)) return std::nullopt;
    auto film = rd.readPath();
    if (!film || film->isEmpty()) return std::nullopt;
    return film;
}

records::FilmRecord findTrackChoice(const QString& folder, const QString& film) {
    return records::findFilmRecord(folder, RecordNameOf(film), film,
                                   {decodeTrackChoiceFilm, 4 + 1 + 4 + 2 * records::MaxPathUnits});
}

} // namespace resume
