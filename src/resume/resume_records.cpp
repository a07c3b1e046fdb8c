#include "resume/resume_records.h"

#include "app/player_state.h"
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

namespace resume {

namespace {
bool storable(const QString& path) {
    return !path.isEmpty() && path.size() <= records::MaxPathUnits;
}
} // namespace

std::optional<QByteArray> encodeFilmStop(const FilmStopRecord& r) {
    if (!storable(r.path)) return std::nullopt;
    records::RecordWriter w;
    w.writePath(r.path);
    w.writeInt64(r.position);
    w.writeInt32(r.loudness);
    w.writeUInt8(r.edited);
    return w.take();
}

QByteArray encodeListStop(const ListStopRecord& r) {
    if (!storable(r.path)) return {};
    records::RecordWriter w;
    w.writePath(r.path);
    w.writeUInt8(r.autoLoudness);
    w.writeInt64(r.position);
    w.writeInt32(r.loudness);
    return w.take();
}

std::optional<FilmStopRecord> decodeFilmStop(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
    FilmStopRecord r;
    const auto path = rd.readPath();
    if (!path) return std::nullopt;
    r.path = *path;
    const auto position = rd.readInt64();
    const auto loudness = rd.readInt32();
    const auto edited = rd.readUInt8();
    if (!position || !loudness || !edited) return std::nullopt;
    r.position = *position;
    r.loudness = *loudness;
    r.edited = *edited;
    return r;
}

std::optional<ListStopRecord> decodeListStop(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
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
    records::RecordReader rd(bytes);
    const auto count = rd.readInt32();
    if (!count || !records::validPathBytes(*count) || !rd.seek(4 + *count)) return std::nullopt;
    return rd.readInt64();
}

std::optional<QString> decodeFilmStopPath(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
    return rd.readPath();
}

records::FilmRecord findFilmStop(const QString& folder, const QString& film) {
    return records::findFilmRecord(folder, RecordNameOf(film), film,
                                   {decodeFilmStopPath, 4 + 2 * records::MaxPathUnits});
}

int32_t storedLoudness(double loudness) {
    const double r = std::nearbyint(loudness);
    if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}

int loudnessFillWidth(int32_t loudness) {
    if (loudness >= 0) return 81;
    return 81 - int(std::nearbyint(81.0 / (-5000.0 / double(loudness))));
}

records::IoStatus ensureFolder(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    if (::mkdir(native.constData(), 0777) != 0) return records::IoStatus::fromErrno(errno);
    return {};
}

records::IoStatus removeRecord(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return records::IoStatus::fromErrno(errno);
    return {};
}

std::optional<QByteArray> readRecord(const QString& path, records::IoStatus* error, qint64 enough) {
    records::IoStatus st;
    auto bytes = records::readWholeFile(path, &st, 1024 * 1024);
    if (!bytes && st.code == EFBIG)
        return QByteArray(); // far outside the format: read as an empty record
    if (!bytes) {
        if (error) *error = st;
        return std::nullopt;
    }
    bytes->truncate(enough);
    return bytes;
}

std::optional<QStringList> listRecordNames(const QString& folder) {
    const QFileInfo fi(folder);
    if (!fi.isDir()) return std::nullopt;
    return records::listFiles(folder, QStringLiteral(".ini"));
}

} // namespace resume
