#pragma once
// The viewer's folder list: the pictures of one folder and the stepping
// through them with wrap-around at both ends.

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThreadPool;

namespace photo {

// Directory part of a path, before its last separator.
QString folderOf(const QString& path);
// True when name (the last part of a path) has a picture extension, in any case.
bool isPictureName(const QString& name);
// Whether a folder entry is a regular file (or a link to one), by the type
// readdir gives: a regular file needs no look-up; a link, or a type the file
// system does not give (DT_UNKNOWN), asks followRegular (a stat that follows
// links); anything else (folder, FIFO, device, socket) is not.
bool isRegularEntry(unsigned char type, const std::function<bool()>& followRegular);
// Every file of the folder (hidden ones included, subfolders not entered) whose
// lower-cased extension is a picture extension, as full paths, in name order:
// case-insensitively, then by code unit.
QStringList scanPictureFolder(const QString& folder);
// Position of the first entry equal to path (letter case counts), else the
// number of entries.
int indexOfPath(const QStringList& files, const QString& path);

// scanPictureFolder in a job of its own, so that the window paints and the
// picture asked for decodes while a large folder is listed.
class FolderScan {
public:
    static std::shared_ptr<FolderScan> start(QThreadPool* pool, const QString& folder);
    const QString& folder() const { return m_folder; }
    // Waits at most ms milliseconds; true when the list is made.
    bool waitFor(int ms);
    // Calls f once, on the worker as the list is made, or here at once when it
    // is; f must only post (a WaitFor's finisher, a queued call).
    void whenDone(std::function<void()> f);
    // Blocks until the list is made.
    QStringList files();

private:
    QString m_folder;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    QStringList m_files;
    std::vector<std::function<void()>> m_whenDone;
};

// One step with wrap-around over the entries 0..last.
int stepForward(int index, int last);
int stepBack(int index, int last);

} // namespace photo
