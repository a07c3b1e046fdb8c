#include "records/safe_file.h"

#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

IoStatus IoStatus::fromErrno(int err) {
    return {err, QString::fromLocal8Bit(std::strerror(err))};
}

namespace {

// Writes all of bytes at the current position (or at offset when >= 0).
int writeAll(int fd, QByteArrayView bytes, off_t offset = -1) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t n =
            offset >= 0 ? ::pwrite(fd, p, size_t(left), offset) : ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        p += n;
        left -= n;
        if (offset >= 0) offset += n;
    }
    return 0;
}

} // namespace

bool isTemporaryName(const QByteArray& name) {
    auto suffixOk = [](const QByteArray& tail) {
        if (tail.isEmpty() || tail.size() > 13) return false;
        for (char c : tail)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
        return true;
    };
    if (name.startsWith(".kvt")) return suffixOk(name.mid(4));
    // The pattern of earlier builds, "." + the target's name + ".tmp" + suffix,
    // and that of the photo tools' outputs, "." + name + ".part" + suffix.
    if (!name.startsWith(".")) return false;
    for (const QByteArrayView mark : {QByteArrayView(".tmp"), QByteArrayView(".part")}) {
        const qsizetype at = name.lastIndexOf(mark);
        if (at > 1 && suffixOk(name.mid(at + mark.size()))) return true;
    }
    return false;
}

int removeStaleTemporaries(const QString& folder) {
    const QByteArray dir = QFile::encodeName(folder);
    DIR* d = ::opendir(dir.constData());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (!isTemporaryName(name)) continue;
        const QByteArray path = dir + '/' + name;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A replace in progress holds its file locked until the rename.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0) ++removed;
        ::close(fd);
    }
    ::closedir(d);
    return removed;
}

IoStatus replaceFile(const QString& path, QByteArrayView bytes) {
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray dir = QFile::encodeName(info.absolutePath());

    mode_t mode = 0644;
    struct stat st;
    if (::stat(target.constData(), &st) == 0) {
        mode = st.st_mode & 07777;
        // The rename would go through, but a write-protected file is the
        // user's "do not change this"; an in-place write is refused too.
        if (S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return IoStatus::fromErrno(errno);
    }

    removeStaleTemporaries(info.absolutePath());

    // A short name, so that any name the file system takes for the target
    // also fits as a temporary name beside it.
    int fd = -1;
    QByteArray temp;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir + "/.kvt" +
               QByteArray::number(QRandomGenerator::global()->generate64() & 0xffffffffffffull, 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return IoStatus::fromErrno(errno);
    }
    if (fd < 0) return IoStatus::fromErrno(EEXIST);
    // Held until the file is renamed, so no other replace takes it for stale.
    ::flock(fd, LOCK_EX | LOCK_NB);

    auto fail = [&](int err) {
        ::unlink(temp.constData());
        ::close(fd);
        return IoStatus::fromErrno(err);
    };

    if (int err = writeAll(fd, bytes)) return fail(err);
    if (::fsync(fd) != 0) return fail(errno);
    if (::rename(temp.constData(), target.constData()) != 0) return fail(errno);
    ::close(fd); // the data were flushed by fsync; a late close error changes nothing

    // The new contents are in place; flushing the folder makes the rename
    // durable. A folder that cannot be flushed does not undo the replace.
    int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

IoStatus writeAt(const QString& path, qint64 offset, QByteArrayView bytes) {
    if (offset < 0) return IoStatus::fromErrno(EINVAL);
    const QByteArray target = QFile::encodeName(path);
    // Non-blocking, so a FIFO put in the file's place cannot stop the program.
    int fd = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return IoStatus::fromErrno(errno);
    struct stat st;
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (err) {
        ::close(fd);
        return IoStatus::fromErrno(err);
    }
    err = writeAll(fd, bytes, off_t(offset));
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    return err ? IoStatus::fromErrno(err) : IoStatus{};
}

namespace {
// Reads a regular file: the whole of it (EFBIG past maxBytes) or, with
// headOnly, its first maxBytes bytes.
std::optional<QByteArray> readRegular(const QString& path, IoStatus* error, qint64 maxBytes,
                                      bool headOnly) {
    auto failed = [&](int err) -> std::optional<QByteArray> {
        if (error) *error = IoStatus::fromErrno(err);
        return std::nullopt;
    };
    const QByteArray target = QFile::encodeName(path);
    // Opened without blocking and judged by the opened descriptor, so a FIFO
    // (or a file swapped for one) is refused instead of waiting for a writer.
    int fd = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    struct stat st;
    int err = ::fstat(fd, &st) != 0                ? errno
              : S_ISDIR(st.st_mode)                ? EISDIR
              : !S_ISREG(st.st_mode)               ? EINVAL
              : !headOnly && st.st_size > maxBytes ? EFBIG
                                                   : 0;
    QByteArray out;
    char buf[65536];
    while (!err) {
        const qint64 want =
            headOnly ? qMin<qint64>(sizeof buf, maxBytes - out.size()) : qint64(sizeof buf);
        if (want <= 0) break;
        const ssize_t n = ::read(fd, buf, size_t(want));
        if (n < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        if (n == 0) break;
        if (out.size() + n > maxBytes) // grew while being read
            err = EFBIG;
        else
            out.append(buf, n);
    }
    ::close(fd);
    if (err) return failed(err);
    if (error) *error = {};
    return out;
}
} // namespace

std::optional<QByteArray> readWholeFile(const QString& path, IoStatus* error, qint64 maxBytes) {
    return readRegular(path, error, maxBytes, false);
}

std::optional<QByteArray> readFileHead(const QString& path, qint64 maxBytes, IoStatus* error) {
    return readRegular(path, error, maxBytes, true);
}

bool isRegularFile(const QString& path) {
    struct stat st;
    // By the file system's bytes: a user's film whose name is not UTF-8 is
    // found again from the path a record keeps.
    return !path.isEmpty() && ::stat(platform::encodeFileName(path).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

} // namespace records
