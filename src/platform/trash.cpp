#include "platform/trash.h"

#include "platform/data_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/file_names.h"

#include <QDateTime>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// The trash move for a name Qt cannot reach (bytes that are not UTF-8), by
// the shared trash's own rules: an info file made first, exclusively, under
// a free name, then the file renamed beside it; the home trash only, so on
// another file system nothing is moved.
bool moveRawNameToHomeTrash(const QString& path, const QString& trash) {
    const QByteArray source = encodeFileName(path);
    const QByteArray name = source.mid(source.lastIndexOf('/') + 1);
    const QByteArray files = encodeFileName(trash + QStringLiteral("/files/"));
    const QByteArray info = encodeFileName(trash + QStringLiteral("/info/"));
    const QByteArray text = "[Trash Info]\nPath=" + escapeForUri(source) + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\n";
    for (int n = 1; n < 10000; ++n) {
        QByteArray stored = name;
        if (n > 1) {
            const qsizetype dot = name.lastIndexOf('.');
            const QByteArray tail = "." + QByteArray::number(n);
            stored = dot > 0 ? name.left(dot) + tail + name.mid(dot) : name + tail;
        }
        const QByteArray infoFile = info + stored + ".trashinfo";
        const int fd = ::open(infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
        const bool closed = ::close(fd) == 0;
        struct stat st {};
        if (written && closed && ::lstat((files + stored).constData(), &st) != 0 &&
            ::rename(source.constData(), (files + stored).constData()) == 0)
            return true;
        ::unlink(infoFile.constData()); // the info file is ours, made just now
        return false;
    }
    return false;
}
} // namespace

QString homeTrashPath() {
    return dataHomePath() + QStringLiteral("/Trash");
}

bool moveToTrash(const QString& path) {
    const QString trash = homeTrashPath();
    // Qt looks for the home trash under its own idea of XDG_DATA_HOME; where
    // that differs from ours (a relative XDG_DATA_HOME) its move is not trusted.
    const QString qtHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::cleanPath(qtHome) != QDir::cleanPath(dataHomePath())) return false;
    if (!prepareDataFolder(trash + QStringLiteral("/files")).isEmpty() ||
        !prepareDataFolder(trash + QStringLiteral("/info")).isEmpty())
        return false;
    if (holdsRawBytes(path)) return moveRawNameToHomeTrash(path, trash);
    return QFile::moveToTrash(path);
}

} // namespace platform
