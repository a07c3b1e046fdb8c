#pragma once
// The folders of record files below the program folder: made on demand,
// listed by name, their files read and removed. Shared by every kind of
// record (stop records, edit records, track choices).

#include "records/safe_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace records {

// Creates folder unless a folder is already there; the platform's error on failure.
IoStatus ensureFolder(const QString& folder);
// Deletes a record file; a file already gone is not an error.
IoStatus removeRecord(const QString& path);
// The longest stop record: 17 bytes of fields and a path of 2000.
inline constexpr qint64 StopRecordBytes = 17 + 2 * 1000;
// Reads a record file of at most enough bytes of fields (each kind of record
// has its own limit): a longer file is read only that far and then judged by
// its fields like any other; one far outside any format (over 1 MiB) reads
// as empty.
std::optional<QByteArray> readRecord(const QString& path, IoStatus* error,
                                     qint64 enough = StopRecordBytes);

// The "*.ini" file names (the suffix in any letter case) of a record folder in
// name order, regular files only. nullopt when the folder does not exist.
std::optional<QStringList> listRecordNames(const QString& folder);

} // namespace records
