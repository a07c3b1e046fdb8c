#include "photo/file_ops.h"

#include "photo/folder_scan.h"
#include "photo/imaging.h"
#include "photo/photo_state.h"
#include "platform/dialogs.h"
#include "platform/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace photo {

namespace {
QString fileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool ensureFolder(QWidget* parent, const QString& folder) {
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) return true;
    platform::showError(parent, QStringLiteral("Cannot create the folder %1").arg(folder));
    return false;
}

bool copyReporting(QWidget* parent, const QString& source, const QString& destination) {
    QString error;
    if (blockCopy(source, destination, &error)) return true;
    platform::showError(parent, error);
    return false;
}
} // namespace

QString applyExtensionRule(const QString& chosen, const QString& source) {
    const QString ext = extensionOf(source);
    return extensionOf(chosen) == ext ? chosen : chosen + ext;
}

bool nameTaken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

namespace {
QString errnoText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// Renames without replacing a name that appeared meanwhile where the file
// system allows it; otherwise replaces (a link there is replaced, not followed).
int renameInto(const QByteArray& from, const QByteArray& to, bool replace) {
#ifdef RENAME_NOREPLACE
    if (!replace) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS) return -1;
    }
#endif
    return std::rename(from.constData(), to.constData());
}
} // namespace

bool blockCopy(const QString& source, const QString& destination, QString* error) {
    auto fail = [&](const QString& what, const QString& path, int err) {
        if (error) *error = QStringLiteral("%1 %2: %3").arg(what, path, errnoText(err));
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open %1: %2").arg(source, in.errorString());
        return false;
    }
    // A new file of our own beside the destination: O_EXCL and O_NOFOLLOW refuse
    // whatever already has the name, a link included.
    const QString folder = folderOf(destination);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp =
            QFile::encodeName(folder + QStringLiteral("/.kavelo-copy-%1.tmp")
                                           .arg(QRandomGenerator::global()->generate64(), 0, 36));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(QStringLiteral("Cannot create"), destination, errno);
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(QStringLiteral("Cannot write"), destination, err);
    };
    char block[12288];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0) {
            ::close(fd);
            ::unlink(temp.constData());
            if (error) *error = QStringLiteral("Cannot read %1: %2").arg(source, in.errorString());
            return false;
        }
        if (n == 0) break;
        for (qint64 done = 0; done < n;) {
            const ssize_t w = ::write(fd, block + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return abandon(w < 0 ? errno : ENOSPC);
            done += w;
        }
    }
    if (::fsync(fd) != 0 && errno != EINVAL) return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(QStringLiteral("Cannot write"), destination, err);
    }
    if (renameInto(temp, QFile::encodeName(destination), true) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(QStringLiteral("Cannot write"), destination, err);
    }
    return true;
}

bool removePictureFile(const QString& path, QString* error) {
    if (platform::moveToTrash(path)) return true;
    // No trash could be found or made for this file: delete, as asked.
    if (::unlink(QFile::encodeName(path).constData()) == 0) return true;
    if (error) *error = QStringLiteral("Cannot remove %1: %2").arg(path, errnoText(errno));
    return false;
}

bool movePictureFile(const QString& source, const QString& destination) {
    // QFile::rename falls back to copy and delete when a rename cannot cross file systems.
    return QFile::rename(source, destination);
}

bool copyFromViewer(QWidget* parent, const QString& source) {
    if (!QFileInfo(source).isFile()) {
        platform::showMessage(parent, NoFileText);
        return false;
    }
    const QString& last = Photo().LastCopyFolder;
    QString& dialogDir = Photo().CopyDialogFolder;
    dialogDir = !last.isEmpty() && QFileInfo(last).isDir() ? last : folderOf(source);
    const QString chosen = platform::saveFileName(parent, QStringLiteral("To copy a file"),
                                                  dialogDir + u'/' + fileNameOf(source), {}, false);
    if (parent) parent->activateWindow();
    if (chosen.isEmpty()) return false;
    const QString named = applyExtensionRule(chosen, source);
    const QString chosenFolder = folderOf(named);
    const QString target = chosenFolder + u'/' + CopiedFolderName;
    if (!ensureFolder(parent, target)) return false;
    const QString destination = target + u'/' + fileNameOf(named);
    if (nameTaken(destination)) {
        platform::showMessage(parent, NameClashCopyText);
        return false;
    }
    Photo().LastCopyFolder = chosenFolder;
    return copyReporting(parent, source, destination);
}

bool moveFromViewer(QWidget* parent, const QString& source) {
    if (!QFileInfo(source).isFile()) {
        platform::showMessage(parent, NoFileText);
        return false;
    }
    // A new viewer's move dialog has no start folder until its first copy.
    const QString& dir = Photo().CopyDialogFolder;
    const QString chosen = platform::saveFileName(
        parent, QStringLiteral("To move a file"),
        dir.isEmpty() ? fileNameOf(source) : dir + u'/' + fileNameOf(source), {}, false);
    if (parent) parent->activateWindow();
    if (chosen.isEmpty()) return false;
    const QString destination = applyExtensionRule(chosen, source);
    if (nameTaken(destination)) {
        platform::showMessage(parent, NameClashText);
        return false;
    }
    return movePictureFile(source, destination); // a failed move is not reported
}

bool copyFromPreview(QWidget* parent, const QString& source) {
    if (!QFileInfo(source).isFile()) {
        platform::showMessage(parent, NoFileText);
        return false;
    }
    const QString chosen =
        platform::saveFileName(parent, QStringLiteral("To copy a file"), source, {}, false);
    if (parent) parent->activateWindow();
    if (chosen.isEmpty()) return false;
    const QString named = applyExtensionRule(chosen, source);
    QString destination = named;
    if (named == source) {
        const QString target = folderOf(named) + u'/' + CopiedFolderName;
        if (!ensureFolder(parent, target)) return false;
        destination = target + u'/' + fileNameOf(named);
    }
    if (nameTaken(destination)) {
        platform::showMessage(parent, NameClashText);
        return false;
    }
    return copyReporting(parent, source, destination);
}

} // namespace photo
