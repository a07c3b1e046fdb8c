#include "photo/cache/folder_scan.h"

#include "photo/codecs/imaging.h"
#include "platform/file_names.h"
#include "records/names.h"

#include <QThreadPool>
#include <chrono>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace photo {

QString folderOf(const QString& path) {
    const qsizetype sep = path.lastIndexOf(u'/');
    return sep < 0 ? QString() : path.left(sep);
}

bool isPictureName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && isPictureExtension(name.mid(dot).toLower());
}

bool isRegularEntry(unsigned char type, const std::function<bool()>& followRegular) {
    switch (type) {
    case DT_REG:
        return true;
    case DT_LNK:
    case DT_UNKNOWN:
        return followRegular();
    default:
        return false;
    }
}

QStringList scanPictureFolder(const QString& folder) {
    // readdir, not QDir: Qt decodes a name that is not UTF-8 lossily, and the
    // picture could then be neither listed nor opened. The extension is
    // looked at first, so the other entries cost no more than their name.
    QStringList names;
    const QByteArray encoded =
        platform::encodeFileName(folder.isEmpty() ? QStringLiteral("/") : folder);
    if (DIR* dir = ::opendir(encoded.constData())) {
        const int fd = ::dirfd(dir);
        const qsizetype prefix = platform::encodeFileName(folder).size() + 1;
        while (const dirent* e = ::readdir(dir)) {
            const QString name = platform::decodeFileName(e->d_name);
            if (!isPictureName(name)) continue; // "." and ".." too
            // A whole path too long to open is not listed, as a stat of it fails.
            if (prefix + qsizetype(std::strlen(e->d_name)) >= PATH_MAX) continue;
            const auto follow = [&] {
                struct stat st {};
                return ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
            };
            if (isRegularEntry(e->d_type, follow)) names << name;
        }
        ::closedir(dir);
    }
    records::sortNames(names);
    QStringList files;
    files.reserve(names.size());
    for (const QString& name : names)
        files << folder + u'/' + name;
    return files;
}

int indexOfPath(const QStringList& files, const QString& path) {
    const qsizetype i = files.indexOf(path);
    return i < 0 ? int(files.size()) : int(i);
}

std::shared_ptr<FolderScan> FolderScan::start(QThreadPool* pool, const QString& folder) {
    auto scan = std::make_shared<FolderScan>();
    scan->m_folder = folder;
    // Ahead of queued decodes: the list decides what is shown next.
    pool->start(
        [scan] {
            QStringList files = scanPictureFolder(scan->m_folder);
            std::vector<std::function<void()>> notify;
            {
                std::lock_guard lock(scan->m_mutex);
                scan->m_files = std::move(files);
                scan->m_finished = true;
                scan->m_done.notify_all();
                notify.swap(scan->m_whenDone);
            }
            for (const auto& f : notify)
                f();
        },
        1);
    return scan;
}

bool FolderScan::waitFor(int ms) {
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_finished; });
}

void FolderScan::whenDone(std::function<void()> f) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_finished) {
            m_whenDone.push_back(std::move(f));
            return;
        }
    }
    f();
}

QStringList FolderScan::files() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished; });
    return m_files;
}

int stepForward(int index, int last) {
    return index + 1 > last ? 0 : index + 1;
}

int stepBack(int index, int last) {
    return index == 0 ? last : index - 1;
}

} // namespace photo
