#include "editing/edit_record.h"
#include <QCoreApplication>

#include "platform/file_names.h"
#include "records/names.h"
#include "records/record_io.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace editing {

std::optional<QByteArray> encodeEditRecord(const QString& path,
                                           std::span<const int64_t> positions) {
    if (path.isEmpty() || path.size() > MaxPathUnits || positions.size() > size_t(MaxPositions))
        return std::nullopt;
    records::RecordWriter w;
    w.writePath(path, MaxPathUnits);
    for (int64_t p : positions)
        w.writeInt64(p);
    return w.take();
}

namespace {
// The path part; the reader stands after it on success.
std::optional<QString> readPathPart(records::RecordReader& rd) {
    const auto n = rd.readInt32();
    if (!n || !records::validPathBytes(*n, MaxPathUnits)) return std::nullopt;
    return rd.readPathBytes(*n, MaxPathUnits);
}
} // namespace

std::optional<EditRecord> decodeEditRecord(QByteArrayView bytes) {
    if (bytes.size() > MaxRecordBytes) return std::nullopt;
    records::RecordReader rd(bytes);
    auto path = readPathPart(rd);
    if (!path) return std::nullopt;
    const qsizetype count = rd.remaining() / 8;
    if (count > MaxPositions) return std::nullopt;
    EditRecord r;
    r.path = std::move(*path);
    r.positions.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const int64_t p = *rd.readInt64();
        // Strictly increasing, as the mark command stores them; anything else
        // could send the skip tick backwards.
        if (!r.positions.empty() && p <= r.positions.back()) return std::nullopt;
        r.positions.push_back(p);
    }
    return r;
}

std::optional<QString> decodeEditRecordPath(QByteArrayView bytes) {
    records::RecordReader rd(bytes);
    return readPathPart(rd);
}

QString editFolder(const QString& programDir) {
    return records::dataPath(programDir, EditFolderName);
}

records::FilmRecord findEditRecord(const QString& programDir, const QString& filmPath) {
    return records::findFilmRecord(editFolder(programDir), RecordNameOf(filmPath), filmPath,
                                   {decodeEditRecordPath, 4 + 2 * MaxPathUnits});
}

QString editRecordPath(const QString& programDir, const QString& filmPath) {
    return findEditRecord(programDir, filmPath).path();
}

bool hasEditRecord(const QString& programDir, const QString& filmPath) {
    return !findEditRecord(programDir, filmPath).own.isEmpty();
}

std::optional<QByteArray> readEditRecordBytes(const QString& path, ReadOutcome* outcome) {
    records::IoStatus err;
    auto bytes = records::readWholeFile(path, &err, MaxRecordBytes);
    if (bytes) return bytes;
    if (err.code == EFBIG) {
        if (outcome) outcome->damaged = true;
    } else if (outcome) {
        outcome->status = err;
    }
    return std::nullopt;
}

int loadCutPositions(std::span<int64_t> cuts, QByteArrayView bytes, bool* damaged) {
    std::fill(cuts.begin(), cuts.end(), 0);
    auto rec = decodeEditRecord(bytes);
    if (rec && rec->positions.size() + 1 > cuts.size()) rec.reset();
    if (damaged) *damaged = !rec;
    if (!rec) return 0;
    for (size_t i = 0; i < rec->positions.size(); ++i)
        cuts[i + 1] = rec->positions[i];
    return int(rec->positions.size());
}

std::optional<QString> ReadEditRecordPath(const QString& path, ReadOutcome* outcome) {
    if (outcome) *outcome = {};
    const auto bytes = readEditRecordBytes(path, outcome);
    if (!bytes) return std::nullopt;
    auto p = decodeEditRecordPath(*bytes);
    if (!p && outcome) outcome->damaged = true;
    return p;
}

QString damagedText(const QString& recordPath) {
    return QCoreApplication::translate("edit_record", "This edit record is damaged: ") +
           QFileInfo(recordPath).fileName();
}

} // namespace editing
