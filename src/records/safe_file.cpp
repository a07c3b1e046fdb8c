#include "records/safe_file.h"

#include "platform/error_text.h"
#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <atomic>
#include <mutex>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

IoStatus IoStatus::fromErrno(int err) {
    return {err, platform::errorText(err)};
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

namespace {

constexpr QByteArrayView OwnMark = ".kavelo-new-";
std::atomic<bool> namedOnly{false};

QByteArray folderOfName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

void flushFolder(const QByteArray& folder) {
    // A folder that cannot be flushed does not undo what was written.
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

QByteArray randomTail() {
    return QByteArray::number(QRandomGenerator::global()->generate64() & 0xffffffffffffull, 36);
}

// Once per folder and run: a killed earlier run's named temporaries go
// before the first new file there.
void sweepOnce(const QByteArray& folder) {
    static std::mutex mutex;
    static QSet<QByteArray> swept;
    {
        std::lock_guard lock(mutex);
        if (swept.contains(folder)) return;
        swept.insert(folder);
    }
    removeOwnLeftovers(platform::decodeFileName(folder));
}

// Links the unnamed file behind fd at name; fails with EEXIST when the name is taken.
int linkUnnamed(int fd, const QByteArray& name) {
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

// Renames from to to without replacing a name that appeared meanwhile.
int renameKeeping(const QByteArray& from, const QByteArray& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A hard link never replaces; the temporary name then goes.
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

void setNamedTemporariesOnly(bool on) {
    namedOnly = on;
}

bool isOwnTemporaryName(const QByteArray& name) {
    if (!name.startsWith(OwnMark) || !name.endsWith('~')) return false;
    const QByteArray tail = name.mid(OwnMark.size(), name.size() - OwnMark.size() - 1);
    if (tail.isEmpty() || tail.size() > 13) return false;
    for (char c : tail)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

int removeOwnLeftovers(const QString& folder) {
    const QByteArray dir = platform::encodeFileName(folder);
    DIR* d = ::opendir(dir.constData());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (!isOwnTemporaryName(name)) continue;
        const QByteArray path = dir + '/' + name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        // A living NewFile holds its file locked until it is in place.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(d);
    return removed;
}

NewFile::NewFile(const QString& target, unsigned mode)
    : target_(platform::encodeFileName(target)), folder_(folderOfName(target_)) {
    if (target_.isEmpty() || target_.endsWith('/')) {
        status_ = IoStatus::fromErrno(EISDIR);
        return;
    }
    if (!namedOnly) {
        fd_ = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(mode));
        if (fd_ >= 0) return;
    }
    // Only a file system without unnamed files gets a named temporary; a
    // missing or read-only folder fails here as it would below.
    if (!namedOnly && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        status_ = IoStatus::fromErrno(errno);
        return;
    }
    sweepOnce(folder_);
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        named_ = folder_ + '/' + OwnMark.toByteArray() + randomTail() + '~';
        fd_ = ::open(named_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     mode_t(mode));
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        status_ = IoStatus::fromErrno(errno);
        named_.clear();
        return;
    }
    // Held until the file is in place, so no sweep takes it for a leftover.
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

NewFile::~NewFile() {
    abandon();
}

void NewFile::abandon() {
    if (fd_ < 0) return;
    if (!named_.isEmpty()) ::unlink(named_.constData());
    ::close(fd_);
    fd_ = -1;
    named_.clear();
}

IoStatus NewFile::write(QByteArrayView bytes) {
    if (fd_ < 0 || !status_) return status_ ? IoStatus::fromErrno(EBADF) : status_;
    if (int err = writeAll(fd_, bytes)) status_ = IoStatus::fromErrno(err);
    return status_;
}

IoStatus NewFile::setMode(unsigned mode) {
    if (fd_ >= 0 && status_ && ::fchmod(fd_, mode_t(mode)) != 0)
        status_ = IoStatus::fromErrno(errno);
    return status_;
}

IoStatus NewFile::commit(Durability durability, Placement placement) {
    if (fd_ < 0) return status_ ? IoStatus::fromErrno(EBADF) : status_;
    auto fail = [&](int err) {
        abandon();
        status_ = IoStatus::fromErrno(err);
        return status_;
    };
    if (!status_) {
        const IoStatus st = status_;
        abandon();
        return st;
    }
    // EINVAL: a file system whose files cannot be flushed (some FUSE ones).
    if (durability == Durability::Flushed && ::fsync(fd_) != 0 && errno != EINVAL)
        return fail(errno);
    if (named_.isEmpty()) {
        if (placement == Placement::KeepExisting) {
            if (const int err = linkUnnamed(fd_, target_)) return fail(err);
        } else {
            // An unnamed file cannot be renamed: it gets a name of ours
            // first, locked, so that only a kill right here leaves it.
            ::flock(fd_, LOCK_EX | LOCK_NB);
            int err = EEXIST;
            for (int attempt = 0; attempt < 16 && err == EEXIST; ++attempt) {
                named_ = folder_ + '/' + OwnMark.toByteArray() + randomTail() + '~';
                err = linkUnnamed(fd_, named_);
            }
            if (err) {
                named_.clear();
                return fail(err);
            }
        }
    }
    if (!named_.isEmpty()) {
        const int err = placement == Placement::Replace
                            ? (::rename(named_.constData(), target_.constData()) == 0 ? 0 : errno)
                            : renameKeeping(named_, target_);
        if (err) return fail(err);
        named_.clear();
    }
    ::close(fd_); // the data were flushed, or were not asked to be
    fd_ = -1;
    if (durability == Durability::Flushed) flushFolder(folder_);
    status_ = {};
    return status_;
}

IoStatus replaceFile(const QString& path, QByteArrayView bytes) {
    const QByteArray target = platform::encodeFileName(path);
    std::optional<unsigned> keepMode;
    struct stat st;
    if (::stat(target.constData(), &st) == 0) {
        keepMode = st.st_mode & 07777;
        // The rename would go through, but a write-protected file is the
        // user's "do not change this"; an in-place write is refused too.
        if (S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            return IoStatus::fromErrno(errno);
    }
    NewFile file(path);
    if (!file.isOpen()) return file.status();
    file.write(bytes);
    if (keepMode) file.setMode(*keepMode);
    return file.commit(Durability::Flushed);
}

IoStatus writeAt(const QString& path, qint64 offset, QByteArrayView bytes) {
    if (offset < 0) return IoStatus::fromErrno(EINVAL);
    const QByteArray target = platform::encodeFileName(path);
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
    const QByteArray target = platform::encodeFileName(path);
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

} // namespace records
