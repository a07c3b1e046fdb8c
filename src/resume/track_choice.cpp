#include "resume/track_choice.h"

#include "app/player_state.h"
#include "records/record_io.h"

namespace resume {

namespace {
constexpr char Magic[] = "KVTC";
constexpr uint8_t Version = 2;
constexpr uint8_t FirstVersion = 1; // without the delays

bool validId(int64_t id) {
    return id >= 0 && id <= MaxTrackId;
}

bool validDelay(int32_t ms) {
    return ms >= -MaxDelayMs && ms <= MaxDelayMs;
}

// Past the magic word and the version; false for another kind of file. The
// version read is given back (the first one had no delays).
bool readHeader(records::RecordReader& rd, uint8_t* version = nullptr) {
    const auto magic = rd.readBytes(4);
    const auto v = rd.readUInt8();
    if (version && v) *version = *v;
    return magic && *magic == QByteArrayView(Magic, 4) && v &&
           (*v == Version || *v == FirstVersion);
}
} // namespace

std::optional<QByteArray> encodeTrackChoice(const TrackChoice& c) {
    if (c.film.isEmpty() || !validId(c.audio) || !validId(c.subtitle) ||
        !validDelay(c.subtitleDelayMs) || !validDelay(c.audioDelayMs))
        return std::nullopt;
    records::RecordWriter w;
    w.writeBytes(QByteArrayView(Magic, 4));
    w.writeUInt8(Version);
    if (!w.writePath(c.film)) return std::nullopt;
    w.writeInt64(c.audio);
    w.writeInt64(c.subtitle);
    if (!w.writePath(c.subtitleFile)) return std::nullopt;
    w.writeInt32(c.subtitleDelayMs);
    w.writeInt32(c.audioDelayMs);
    return w.take();
}

std::optional<TrackChoice> decodeTrackChoice(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
    uint8_t version = 0;
    if (!readHeader(rd, &version)) return std::nullopt;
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
    if (version == FirstVersion) return c;
    const auto subDelay = rd.readInt32();
    const auto audioDelay = rd.readInt32();
    if (!subDelay || !audioDelay || !validDelay(*subDelay) || !validDelay(*audioDelay))
        return std::nullopt;
    c.subtitleDelayMs = *subDelay;
    c.audioDelayMs = *audioDelay;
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
