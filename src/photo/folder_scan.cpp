#include "photo/folder_scan.h"

#include "photo/imaging.h"
#include "platform/file_names.h"
#include "records/names.h"

#include <algorithm>
#include <dirent.h>

namespace photo {

QString folderOf(const QString& path) {
    const qsizetype sep = path.lastIndexOf(u'/');
    return sep < 0 ? QString() : path.left(sep);
}

QStringList scanPictureFolder(const QString& folder) {
    // readdir, not QDir: Qt decodes a name that is not UTF-8 lossily, and the
    // picture could then be neither listed nor opened.
    QStringList names;
    if (DIR* dir =
            ::opendir(platform::encodeFileName(folder.isEmpty() ? QStringLiteral("/") : folder)
                          .constData())) {
        while (const dirent* e = ::readdir(dir)) {
            const QString name = platform::decodeFileName(e->d_name);
            if (name != u"." && name != u"..") names << name;
        }
        ::closedir(dir);
    }
    records::sortNames(names);
    QStringList files;
    for (const QString& name : names) {
        const QString full = folder + u'/' + name;
        if (isPictureExtension(lowerExtension(name)) && platform::isRegularFile(full))
            files << full;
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
