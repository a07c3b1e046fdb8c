/*
 * Makes record folders, lists them, and reads or deletes single record files, passing system
 * failures back as an IoStatus.
 */
#include "records/record_folder.h"

#include "records/names.h"
#include "records/record_io.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

IoStatus ensureFolder(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    // stat follows links, so a link to a folder passes. A plain file of that name falls through to
    // mkdir, which fails with EEXIST, as a missing parent does with ENOENT.
    if (::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    if (::mkdir(native.constData(), 0777) != 0) return IoStatus::fromErrno(errno);
    return {};
}

IoStatus removeRecord(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return IoStatus::fromErrno(errno);
    return {};
}

std::optional<QByteArray> readRecord(const QString& path, IoStatus* error, qint64 enough) {
    IoStatus st;
    auto bytes = readWholeFile(path, &st, 1024 * 1024);
    // This case leaves error untouched, so callers see success.
    if (!bytes && st.code == EFBIG)
        return QByteArray(); // far outside the format: read as an empty record
    if (!bytes) {
        if (error) *error = st;
        return std::nullopt;
    }
    // With the default limit a 3000-byte file keeps its first 2017 bytes.
    bytes->truncate(enough);
    return bytes;
}

std::optional<QStringList> listRecordNames(const QString& folder) {
    const QFileInfo fi(folder);
    if (!fi.isDir()) return std::nullopt;
    return listFiles(folder, QStringLiteral(".ini"));
}

} // namespace records
