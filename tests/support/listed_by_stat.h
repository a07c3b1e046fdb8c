#pragma once
// The viewer's folder list as it was made with a stat per entry: every name
// sorted by the comparison that upper-cases at each step, then each picture
// name whose whole path stat (following links) finds a regular file. The
// tests hold the list made from readdir's entry types to it; the viewer
// benchmark times both.
#include "photo/codecs/imaging.h"
#include "platform/file_names.h"
#include "records/names.h"

#include <QStringList>
#include <algorithm>
#include <dirent.h>

namespace fixtures {

inline QStringList listedByStat(const QString& folder) {
    QStringList names;
    if (DIR* dir = ::opendir(platform::encodeFileName(folder).constData())) {
        while (const dirent* e = ::readdir(dir)) {
            const QString name = platform::decodeFileName(e->d_name);
            if (name != u"." && name != u"..") names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end(), records::nameLess);
    QStringList files;
    for (const QString& name : names) {
        const QString full = folder + u'/' + name;
        if (photo::isPictureExtension(photo::lowerExtension(name)) && platform::isRegularFile(full))
            files << full;
    }
    return files;
}

} // namespace fixtures
