/*
 * Turns the two kinds of stop record into bytes and back through RecordWriter and RecordReader.
 * Fields carry no tags, so each decoder must read them in exactly the order its encoder writes
 * them. Two narrower decoders fetch just the position or the path, and the path one also serves
 * the search for a film's record.
 */
#include "records/stop_records.h"

#include "records/names.h"
#include "records/record_io.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {
bool storable(const QString& path) {
    return !path.isEmpty() && path.size() <= MaxPathUnits;
}
} // namespace

std::optional<QByteArray> encodeFilmStop(const FilmStopRecord& r) {
    if (!storable(r.path)) return std::nullopt;
    RecordWriter w;
    // storable has already applied writePath's limit, so the result needs no check. A path of 10
    // units makes 4 + 20 + 8 + 4 + 1 = 37 bytes.
    w.writePath(r.path);
    w.writeInt64(r.position);
    w.writeInt32(r.loudness);
    w.writeUInt8(r.edited);
    return w.take();
}

QByteArray encodeListStop(const ListStopRecord& r) {
    if (!storable(r.path)) return {};
    RecordWriter w;
    w.writePath(r.path);
    w.writeUInt8(r.autoLoudness);
    w.writeInt64(r.position);
    w.writeInt32(r.loudness);
    return w.take();
}

std::optional<FilmStopRecord> decodeFilmStop(QByteArrayView bytes) {
    RecordReader rd(bytes);
    FilmStopRecord r;
    const auto path = rd.readPath();
    if (!path) return std::nullopt;
    r.path = *path;
    const auto position = rd.readInt64();
    const auto loudness = rd.readInt32();
    const auto edited = rd.readUInt8();
    // All three need the check: a failed read does not advance, so with one byte left position and
    // loudness fail but edited still succeeds.
    if (!position || !loudness || !edited) return std::nullopt;
    r.position = *position;
    r.loudness = *loudness;
    r.edited = *edited;
    return r;
}

std::optional<ListStopRecord> decodeListStop(QByteArrayView bytes) {
    RecordReader rd(bytes);
    ListStopRecord r;
    const auto path = rd.readPath();
    if (!path) return std::nullopt;
    r.path = *path;
    const auto autoLoudness = rd.readUInt8();
    const auto position = rd.readInt64();
    const auto loudness = rd.readInt32();
    if (!autoLoudness || !position || !loudness) return std::nullopt;
    r.autoLoudness = *autoLoudness;
    r.position = *position;
    r.loudness = *loudness;
    return r;
}

std::optional<int64_t> decodeFilmStopPosition(QByteArrayView bytes) {
    RecordReader rd(bytes);
    const auto count = rd.readInt32();
    // The count is validated before it is used as an offset: 20 puts the position at byte 24.
    // Later fields are not checked.
    if (!count || !validPathBytes(*count) || !rd.seek(4 + *count)) return std::nullopt;
    return rd.readInt64();
}

std::optional<QString> decodeFilmStopPath(QByteArrayView bytes) {
    RecordReader rd(bytes);
    return rd.readPath();
}

FilmRecord findFilmStop(const QString& folder, const QString& recordName, const QString& film) {
    // 2004 bytes hold the count and the longest path, all that decodeFilmStopPath reads.
    return findFilmRecord(folder, recordName, film, {decodeFilmStopPath, 4 + 2 * MaxPathUnits});
}

} // namespace records
