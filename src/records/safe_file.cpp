#include "records/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

IoStatus replaceFile(const QString& path, QByteArrayView bytes) {
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray dir = QFile::encodeName(info.absolutePath());

    mode_t mode = 0644;
    struct stat st;
    if (::stat(target.constData(), &st) == 0) mode = st.st_mode & 07777;

    int fd = -1;
    QByteArray temp;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir + "/." + QFile::encodeName(info.fileName()) + ".tmp" +
               QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return IoStatus::fromErrno(errno);
    }
    if (fd < 0) return IoStatus::fromErrno(EEXIST);

    auto fail = [&](int err, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.constData());
        return IoStatus::fromErrno(err);
    };

    if (int err = writeAll(fd, bytes)) return fail(err, true);
    if (::fsync(fd) != 0) return fail(errno, true);
    if (::close(fd) != 0) return fail(errno, false);
    if (::rename(temp.constData(), target.constData()) != 0) return fail(errno, false);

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
    int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return IoStatus::fromErrno(errno);
    int err = writeAll(fd, bytes, off_t(offset));
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    return err ? IoStatus::fromErrno(err) : IoStatus{};
}

std::optional<QByteArray> readWholeFile(const QString& path, IoStatus* error, qint64 maxBytes) {
    auto failed = [&](int err) -> std::optional<QByteArray> {
        if (error) *error = IoStatus::fromErrno(err);
        return std::nullopt;
    };
    const QByteArray target = QFile::encodeName(path);
    int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return failed(err);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return failed(EISDIR);
    }
    QByteArray out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return failed(err);
        }
        if (n == 0) break;
        if (out.size() + n > maxBytes) {
            ::close(fd);
            return failed(EFBIG);
        }
        out.append(buf, n);
    }
    ::close(fd);
    if (error) *error = {};
    return out;
}

} // namespace records
