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
// Reads a record file (at most a few kilobytes are ever needed).
std::optional<QByteArray> readRecord(const QString& path, IoStatus* error);

// The "*.ini" file names (the suffix in any letter case) of a record folder in
// name order, regular files only. nullopt when the folder does not exist.
std::optional<QStringList> listRecordNames(const QString& folder);

} // namespace records
