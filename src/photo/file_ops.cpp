#include "photo/file_ops.h"

#include "photo/folder_scan.h"
#include "photo/imaging.h"
#include "photo/photo_state.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace photo {

namespace {
// The folder the viewer's save dialog was last opened in; move reuses it.
QString g_viewerDialogDir;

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

bool blockCopy(const QString& source, const QString& destination, QString* error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open %1: %2").arg(source, in.errorString());
        return false;
    }
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("Cannot create %1: %2").arg(destination, out.errorString());
        return false;
    }
    char block[12288];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0) {
            if (error) *error = QStringLiteral("Cannot read %1: %2").arg(source, in.errorString());
            return false;
        }
        if (n == 0) break;
        if (out.write(block, n) != n) {
            if (error)
                *error = QStringLiteral("Cannot write %1: %2").arg(destination, out.errorString());
            return false;
        }
    }
    if (!out.flush()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(destination, out.errorString());
        return false;
    }
    return true;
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
    g_viewerDialogDir = !last.isEmpty() && QFileInfo(last).isDir() ? last : folderOf(source);
    const QString chosen =
        platform::saveFileName(parent, QStringLiteral("To copy a file"),
                               g_viewerDialogDir + u'/' + fileNameOf(source), {}, false);
    if (parent) parent->activateWindow();
    if (chosen.isEmpty()) return false;
    const QString named = applyExtensionRule(chosen, source);
    const QString chosenFolder = folderOf(named);
    const QString target = chosenFolder + u'/' + CopiedFolderName;
    if (!ensureFolder(parent, target)) return false;
    const QString destination = target + u'/' + fileNameOf(named);
    if (QFileInfo::exists(destination)) {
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
    const QString dir = g_viewerDialogDir.isEmpty() ? folderOf(source) : g_viewerDialogDir;
    const QString chosen = platform::saveFileName(parent, QStringLiteral("To move a file"),
                                                  dir + u'/' + fileNameOf(source), {}, false);
    if (parent) parent->activateWindow();
    if (chosen.isEmpty()) return false;
    const QString destination = applyExtensionRule(chosen, source);
    if (QFileInfo::exists(destination)) {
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
    if (QFileInfo::exists(destination)) {
        platform::showMessage(parent, NameClashText);
        return false;
    }
    return copyReporting(parent, source, destination);
}

} // namespace photo
