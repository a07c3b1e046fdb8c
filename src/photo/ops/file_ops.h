#pragma once
// Copying, moving and removing the picture under view.

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace photo {

inline QString NoFileText() {
    return QCoreApplication::translate("photo", "There is no file.");
}
// The viewer's copy has a blank after the line break; move and the preview's copy do not.
inline QString NameClashCopyText() {
    return QCoreApplication::translate(
        "photo",
        "The file with such name already exists.\n\r REPLACE the FOLDER or the NAME of the FILE.");
}
inline QString NameClashText() {
    return QCoreApplication::translate(
        "photo",
        "The file with such name already exists.\n\rREPLACE the FOLDER or the NAME of the FILE.");
}
inline const QString CopiedFolderName = QStringLiteral("The copied files");

// The chosen path keeps its extension when it equals the source's exactly
// (letter case counts); otherwise the source's extension is appended to it.
QString applyExtensionRule(const QString& chosen, const QString& source);

// Copies a whole file in blocks of 12288 bytes; the destination is created or
// replaced. The copy is written to a new file of its own beside the destination
// (never through a link planted there) and renamed into place when complete;
// on failure *error says why and the destination is untouched.
bool blockCopy(const QString& source, const QString& destination, QString* error = nullptr);

// True when something, a dangling link included, has the name.
bool nameTaken(const QString& path);

// Moves a file to the desktop's trash; where its file system has no trash it is
// deleted. On failure *error gives the platform's reason and the file stays.
bool removePictureFile(const QString& path, QString* error = nullptr);

// A rename, or copy and delete across file systems; false when nothing moved.
bool movePictureFile(const QString& source, const QString& destination);

// The dialog flows; each shows its messages through the dialogs seam.
// Copy of the viewer's current entry into "The copied files" of a chosen folder;
// true when a copy was written.
bool copyFromViewer(QWidget* parent, const QString& source);
// Move of the viewer's current entry to a chosen path.
bool moveFromViewer(QWidget* parent, const QString& source);
// Copy of the preview's picked entry to a chosen path ("The copied files"
// beside the source when the proposed path is kept).
bool copyFromPreview(QWidget* parent, const QString& source);

} // namespace photo
