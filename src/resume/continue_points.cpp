/*
 * Keeps the list of left-off positions by reading, editing and rewriting it as a whole. A store
 * loads the file, lets withPoint change a copy of the list, encodes that copy and replaces the
 * file. The encoder and the decoder check the same limits, and one bad entry makes either give up
 * the whole list, so a partial list is neither written nor returned.
 */
#include "resume/continue_points.h"

#include "platform/file_names.h"
#include "records/record_io.h"

#include <cerrno>

namespace resume {

namespace {
constexpr char Magic[] = "KVCP";
constexpr uint8_t Version = 1;
// A full list: MaxContinuePoints paths of 2000 bytes and their fields.
constexpr qint64 MaxFileBytes = 9 + MaxContinuePoints * (4 + 2000 + 8);
} // namespace

std::optional<QByteArray> encodeContinuePoints(const QList<ContinuePoint>& points) {
    if (points.size() > MaxContinuePoints) return std::nullopt;
    records::RecordWriter w;
    // The length is given because the array also ends in a zero byte, which is not part of the
    // layout.
    w.writeBytes(QByteArrayView(Magic, 4));
    w.writeUInt8(Version);
    w.writeUInt32(uint32_t(points.size()));
    for (const ContinuePoint& p : points) {
        if (p.film.isEmpty() || p.position < 0 || !w.writePath(p.film)) return std::nullopt;
        w.writeInt64(p.position);
    }
    return w.take();
}

std::optional<QList<ContinuePoint>> decodeContinuePoints(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
    const auto magic = rd.readBytes(4);
    const auto version = rd.readUInt8();
    const auto count = rd.readUInt32();
    // The count is checked before the loop, so damaged bytes cannot ask for more than 200 rounds.
    if (!magic || *magic != QByteArrayView(Magic, 4) || !version || *version != Version || !count ||
        *count > uint32_t(MaxContinuePoints))
        return std::nullopt;
    QList<ContinuePoint> points;
    for (uint32_t i = 0; i < *count; ++i) {
        const auto film = rd.readPath();
        const auto position = rd.readInt64();
        if (!film || film->isEmpty() || !position || *position < 0) return std::nullopt;
        points.append({*film, *position});
    }
    return points;
}

QList<ContinuePoint> withPoint(QList<ContinuePoint> points, const QString& film,
                               std::optional<int64_t> position) {
    // Taking the old entry out first keeps one entry per film and moves a film that is left again
    // to the front.
    points.removeIf([&](const ContinuePoint& p) { return p.film == film; });
    if (position) points.prepend({film, *position});
    // With 200 entries and a new film the list grows to 201, and the last one, left longest ago,
    // goes.
    while (points.size() > MaxContinuePoints)
        points.removeLast();
    return points;
}

std::optional<int64_t> findPoint(const QList<ContinuePoint>& points, const QString& film) {
    for (const ContinuePoint& p : points)
        if (p.film == film) return p.position;
    return std::nullopt;
}

QList<ContinuePoint> ContinueFile::load(bool* foreign) const {
    if (foreign) *foreign = false;
    // A missing file is not foreign, so the first store can create it.
    if (!platform::isRegularFile(path)) return {};
    // The limit is 9 + 200 * 2012 = 402409 bytes. A failed read and undecodable bytes both end up
    // as foreign.
    const auto bytes = records::readWholeFile(path, nullptr, MaxFileBytes);
    const auto points = bytes ? decodeContinuePoints(*bytes) : std::nullopt;
    if (!points) {
        if (foreign) *foreign = true;
        return {};
    }
    return *points;
}

records::IoStatus ContinueFile::store(const QString& film, std::optional<int64_t> position) const {
    bool foreign = false;
    const QList<ContinuePoint> before = load(&foreign);
    if (foreign) return records::IoStatus::fromErrno(EINVAL);
    const bool had = findPoint(before, film).has_value();
    // Nothing to take out, so the file is neither rewritten nor created.
    if (!position && !had) return {};
    const auto bytes = encodeContinuePoints(withPoint(before, film, position));
    if (!bytes) return records::IoStatus::fromErrno(ENAMETOOLONG);
    return records::replaceFile(path, *bytes);
}

} // namespace resume
