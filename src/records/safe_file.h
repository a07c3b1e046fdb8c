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
// gets mode 0644 less the umask; an existing file keeps its mode. A target the
// user may not write (a write-protected list) is refused with EACCES, as an
// in-place write would be. Temporary files that an interrupted earlier replace
// left in the folder are removed first.
IoStatus replaceFile(const QString& path, QByteArrayView bytes);

// Writes bytes at offset inside an existing regular file without truncating
// it (the rest of the file is untouched) and flushes it. The file is not created.
IoStatus writeAt(const QString& path, qint64 offset, QByteArrayView bytes);

// Reads a whole regular file of at most maxBytes. nullopt with *error set on
// failure; a file over the limit fails with EFBIG, a folder with EISDIR and
// any other kind of file (a FIFO, a device, a socket) with EINVAL, without
// ever blocking on it.
std::optional<QByteArray> readWholeFile(const QString& path, IoStatus* error = nullptr,
                                        qint64 maxBytes = 64 * 1024 * 1024);

// The first maxBytes bytes of a regular file (all of a shorter one), with the
// same refusals as readWholeFile.
std::optional<QByteArray> readFileHead(const QString& path, qint64 maxBytes,
                                       IoStatus* error = nullptr);

// True when path names a regular file (a link to one included). Never opens
// it, so a FIFO cannot block the test.
bool isRegularFile(const QString& path);

// True for the names replaceFile gives its temporary files (and the longer
// names earlier builds used): ".kvt" + a random suffix, or "." + a file name +
// ".tmp" + a random suffix; and the photo tools' outputs in the making, "." + a
// file name + ".part" + a random suffix.
bool isTemporaryName(const QByteArray& name);

// Removes the temporary files that interrupted replaces left in folder: files
// of the temporary naming pattern that no running replace holds (each holds
// an exclusive lock on its file until it is renamed). Returns how many went.
int removeStaleTemporaries(const QString& folder);

} // namespace records
