#pragma once
// File writes for the program's own record files. Every failure comes back
// with the platform's error text (strerror), ready for the caller's error box.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace records {

struct IoStatus {
    int code = 0;    // errno of the failed step; 0 on success
    QString message; // the platform's text for code
    bool ok() const { return code == 0; }
    explicit operator bool() const { return ok(); }
    static IoStatus fromErrno(int err);
};

// Replaces the whole file at path with bytes: a new temporary file in the same
// folder (created exclusively), written and flushed to disk, then renamed over
// the target, then the folder flushed. On any failure the old file (or its
// absence) is left as it was and the temporary file is removed. A new file
// gets mode 0644 less the umask; an existing file keeps its mode.
IoStatus replaceFile(const QString& path, QByteArrayView bytes);

// Writes bytes at offset inside an existing file without truncating it (the
// rest of the file is untouched) and flushes it. The file is not created.
IoStatus writeAt(const QString& path, qint64 offset, QByteArrayView bytes);

// Reads a whole file of at most maxBytes. nullopt with *error set on failure;
// a file over the limit fails with EFBIG.
std::optional<QByteArray> readWholeFile(const QString& path, IoStatus* error = nullptr,
                                        qint64 maxBytes = 64 * 1024 * 1024);

} // namespace records
