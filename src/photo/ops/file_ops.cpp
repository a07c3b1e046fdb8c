#include "photo/ops/file_ops.h"
#include <QCoreApplication>

#include "photo/cache/folder_scan.h"
#include "photo/codecs/imaging.h"
#include "photo/photo_state.h"
#include "platform/dialogs.h"
#include "platform/error_text.h"
#include "platform/file_names.h"
#include "platform/trash.h"
#include "records/safe_file.h"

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
    if (platform::makeFolders(folder)) return true;
    platform::showError(
        parent, QCoreApplication::translate("file_ops", "Cannot create the folder %1").arg(folder));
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
    return platform::nameTaken(path);
}

bool blockCopy(const QString& source, const QString& destination, QString* error) {
    auto fail = [&](const QString& what, const QString& path, const QString& why) {
        if (error) *error = QStringLiteral("%1 %2: %3").arg(what, path, why);
        return false;
    };
    const int in = platform::openForReading(source, O_NONBLOCK);
    if (in < 0)
        return fail(QCoreApplication::translate("file_ops", "Cannot open"), source,
                    platform::errorText(errno));
    struct InGuard {
        int fd;
        ~InGuard() { ::close(fd); }
    } guard{in};
    records::NewFile out(destination, 0666);
    if (!out.isOpen())
        return fail(QCoreApplication::translate("file_ops", "Cannot create"), destination,
                    out.status().message);
    char block[12288];
    for (;;) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            return fail(QCoreApplication::translate("file_ops", "Cannot read"), source,
                        platform::errorText(errno));
        if (n == 0) break;
        if (!out.write(QByteArrayView(block, n)))
            return fail(QCoreApplication::translate("file_ops", "Cannot write"), destination,
                        out.status().message);
    }
    if (const records::IoStatus st = out.commit(records::Durability::Flushed); !st)
        return fail(QCoreApplication::translate("file_ops", "Cannot write"), destination,
                    st.message);
    return true;
}

bool removePictureFile(const QString& path, QString* error) {
    if (platform::moveToTrash(path)) return true;
    // No trash could be found or made for this file: delete, as asked.
    if (platform::removeFile(path)) return true;
    if (error)
        *error = QCoreApplication::translate("file_ops", "Cannot remove %1: %2")
                     .arg(path, platform::errorText(errno));
    return false;
}

bool movePictureFile(const QString& source, const QString& destination) {
    if (platform::renameFile(source, destination)) return true;
    if (errno != EXDEV || nameTaken(destination)) return false;
    // Another file system: a whole copy first, then the source goes.
    if (!blockCopy(source, destination)) return false;
    if (platform::removeFile(source)) return true;
    platform::removeFile(destination); // the copy is ours: the source stays as it was
    return false;
}

bool copyFromViewer(QWidget* parent, const QString& source) {
    if (!platform::isRegularFile(source)) {
        platform::showMessage(parent, NoFileText());
        return false;
    }
    const QString& last = Photo().LastCopyFolder;
    QString& dialogDir = Photo().CopyDialogFolder;
    dialogDir = !last.isEmpty() && platform::isFolder(last) ? last : folderOf(source);
    const QString chosen =
        platform::saveFileName(parent, QCoreApplication::translate("file_ops", "To copy a file"),
                               dialogDir + u'/' + fileNameOf(source), {}, false);
    if (parent) parent->activateWindow();
    if (chosen.isEmpty()) return false;
    const QString named = applyExtensionRule(chosen, source);
    const QString chosenFolder = folderOf(named);
    const QString target = chosenFolder + u'/' + CopiedFolderName;
    if (!ensureFolder(parent, target)) return false;
    const QString destination = target + u'/' + fileNameOf(named);
    if (nameTaken(destination)) {
        platform::showMessage(parent, NameClashCopyText());
        return false;
    }
    Photo().LastCopyFolder = chosenFolder;
    return copyReporting(parent, source, destination);
}

bool moveFromViewer(QWidget* parent, const QString& source) {
    if (!platform::isRegularFile(source)) {
        platform::showMessage(parent, NoFileText());
        return false;
    }
    // A new viewer's move dialog has no start folder until its first copy.
    const QString& dir = Photo().CopyDialogFolder;
    const QString chosen = platform::saveFileName(
        parent, QCoreApplication::translate("file_ops", "To move a file"),
        dir.isEmpty() ? fileNameOf(source) : dir + u'/' + fileNameOf(source), {}, false);
    if (parent) parent->activateWindow();
    if (chosen.isEmpty()) return false;
    const QString destination = applyExtensionRule(chosen, source);
    if (nameTaken(destination)) {
        platform::showMessage(parent, NameClashText());
        return false;
    }
    return movePictureFile(source, destination); // a failed move is not reported
}

bool copyFromPreview(QWidget* parent, const QString& source) {
    if (!platform::isRegularFile(source)) {
        platform::showMessage(parent, NoFileText());
        return false;
    }
    const QString chosen = platform::saveFileName(
        parent, QCoreApplication::translate("file_ops", "To copy a file"), source, {}, false);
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
        platform::showMessage(parent, NameClashText());
        return false;
    }
    return copyReporting(parent, source, destination);
}

} // namespace photo
