#include "editing/edit_record.h"
#include <QCoreApplication>

#include "app/player_state.h"
#include "records/names.h"
#include "records/record_io.h"

#include <QFileInfo>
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

records::IoStatus WriteEditRecord(PlayerState& s) {
    const int count = qBound(0, s.CutCount, MaxPositions);
    const auto bytes = encodeEditRecord(
        s.OpenFileName, std::span<const int64_t>(s.CutPositions.data() + 1, size_t(count)));
    if (!bytes) return {}; // no path, or one too long to record: nothing is written
    s.EditRecordPath = editRecordPath(s.ProgramDir, s.OpenFileName);
    const records::IoStatus st = records::replaceFile(s.EditRecordPath, *bytes);
    if (st) s.CutCount = 0;
    return st;
}

namespace {
// The record's bytes; a file too large to be a record reads as damaged.
std::optional<QByteArray> readRecordBytes(const QString& path, ReadOutcome* outcome) {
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
} // namespace

int loadEditRecord(PlayerState& s, QByteArrayView bytes, bool* damaged) {
    s.CutPositions.fill(0);
    const auto rec = decodeEditRecord(bytes);
    if (damaged) *damaged = !rec;
    if (!rec) return 0;
    for (size_t i = 0; i < rec->positions.size(); ++i)
        s.CutPositions[i + 1] = rec->positions[i];
    return int(rec->positions.size());
}

int ReadEditRecord(PlayerState& s, const QString& path, ReadOutcome* outcome) {
    s.CutPositions.fill(0);
    if (outcome) *outcome = {};
    const auto bytes = readRecordBytes(path, outcome);
    if (!bytes) return 0;
    bool damaged = false;
    const int count = loadEditRecord(s, *bytes, &damaged);
    if (damaged && outcome) outcome->damaged = true;
    return count;
}

std::optional<QString> ReadEditRecordPath(const QString& path, ReadOutcome* outcome) {
    if (outcome) *outcome = {};
    const auto bytes = readRecordBytes(path, outcome);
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
