#include "platform/trash.h"

#include "platform/data_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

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
    return QFile::moveToTrash(path);
}

} // namespace platform
