#pragma once
// Where films were left when they were closed before their end (stopped with
// S, replaced, or the program quit), so that opening one again can offer to
// go on there. A record of the program's own, beside the stop records that N
// writes: one small file, Kavelo_continue.dat, with one entry per film keyed
// by the film's full path, so that two films of one name in different
// folders never share a place.
//
// Layout: "KVCP", uint8 version (1), uint32 entry count, then per entry the
// film path (int32 byte count, UTF-16LE) and int64 position (100 ns units).
// The most recently left film comes first; at most MaxContinuePoints entries.

#include "records/safe_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace resume {

inline const QString ContinueFileName = QStringLiteral("Kavelo_continue.dat");
inline constexpr int MaxContinuePoints = 200;

struct ContinuePoint {
    QString film; // full path
    int64_t position = 0;
    bool operator==(const ContinuePoint&) const = default;
};

// nullopt when an entry has an empty path or one over 1000 code units, a
// negative position, or there are more than MaxContinuePoints entries.
std::optional<QByteArray> encodeContinuePoints(const QList<ContinuePoint>& points);
// nullopt for bytes outside the layout: another magic word or version, a
// count over MaxContinuePoints, a path field out of range or empty, a
// negative position, or too few bytes. Bytes after the last entry are ignored.
std::optional<QList<ContinuePoint>> decodeContinuePoints(QByteArrayView bytes);

// The list with film's entry put first at position (or taken out when
// position is nullopt); the oldest entries beyond the limit fall off.
QList<ContinuePoint> withPoint(QList<ContinuePoint> points, const QString& film,
                               std::optional<int64_t> position);
// The position kept for film (exact path), if any.
std::optional<int64_t> findPoint(const QList<ContinuePoint>& points, const QString& film);

// The file in the data folder. A file that does not read as the layout
// counts as an empty list but is never overwritten: store() then refuses
// with EINVAL, so that a file this program did not make is kept.
struct ContinueFile {
    QString path;
    // Empty list when the file is missing or unreadable; *foreign set when
    // it exists but is not of this layout.
    QList<ContinuePoint> load(bool* foreign = nullptr) const;
    records::IoStatus store(const QString& film, std::optional<int64_t> position) const;
};

} // namespace resume
