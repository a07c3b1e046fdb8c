#include "photo/folder_scan.h"

#include "photo/imaging.h"
#include "records/names.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace photo {

QString folderOf(const QString& path) {
    const qsizetype sep = path.lastIndexOf(u'/');
    return sep < 0 ? QString() : path.left(sep);
}

QStringList scanPictureFolder(const QString& folder) {
    QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
    QStringList names = dir.entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    records::sortNames(names);
    QStringList files;
    for (const QString& name : names) {
        const QString full = folder + u'/' + name;
        if (QFileInfo(full).isFile() && isPictureExtension(lowerExtension(name))) files << full;
    }
    return files;
}

int indexOfPath(const QStringList& files, const QString& path) {
    const qsizetype i = files.indexOf(path);
    return i < 0 ? int(files.size()) : int(i);
}

int stepForward(int index, int last) {
    return index + 1 > last ? 0 : index + 1;
}

int stepBack(int index, int last) {
    return index == 0 ? last : index - 1;
}

} // namespace photo
