#pragma once
// File writes for the program's own record files. Every failure comes back
// with the platform's error text (strerror), ready for the caller's error box.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace records {

struct IoStatus {
    int code = 0;    // errno of the failed step; 0 on success
    QString message; // the platform's text for code
    bool ok() const { return code == 0; }
    explicit operator bool() const { return ok(); }
    static IoStatus fromErrno(int err);
};

// How much a finished file is worth waiting for: Flushed waits until the
// file and its folder entry are on disk (records and the user's pictures),
// Cached leaves that to the kernel (thumbnails, which can be made again).
enum class Durability { Cached, Flushed };

// What commit does when the target name exists already.
enum class Placement { Replace, KeepExisting };

// A whole file in the making, written beside its target and put in place in
// one step. Where the file system allows it the file has no name until the
// commit (O_TMPFILE), so a killed program leaves nothing behind; elsewhere it
// is a named temporary whose name carries a mark that only this class makes
// (see isOwnTemporaryName), held locked while it lives. A NewFile that is
// destroyed without a successful commit leaves the target as it was and the
// folder without a trace of it.
class NewFile {
public:
    // Opens the file for target (a user file name as the file system's
    // bytes, see platform/file_names.h). mode is the mode of a new file,
    // less the umask. On failure isOpen() is false and status() says why.
    explicit NewFile(const QString& target, unsigned mode = 0644);
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    bool isOpen() const { return fd_ >= 0; }
    IoStatus status() const { return status_; }
    int descriptor() const { return fd_; }

    // Appends bytes; the first failure sticks and is what commit returns.
    IoStatus write(QByteArrayView bytes);
    // Gives the file its exact mode (an existing file's, kept over a replace).
    IoStatus setMode(unsigned mode);
    // Puts the file at its target name. Afterwards the object is closed,
    // whatever the outcome; on failure the target is as it was.
    IoStatus commit(Durability durability, Placement placement = Placement::Replace);

private:
    void abandon();

    QByteArray target_;
    QByteArray folder_;
    QByteArray named_; // the temporary's name when the file system had no unnamed files
    int fd_ = -1;
    IoStatus status_;
};

// True for the names NewFile gives its named temporaries: ".kavelo-new-",
// up to 13 digits and lower-case letters, then "~". No other program and no
// earlier build makes such names.
bool isOwnTemporaryName(const QByteArray& name);

// Removes the named temporaries that a killed NewFile left in folder: files
// of isOwnTemporaryName's pattern, owned by this user, that no living NewFile
// holds (each holds an exclusive lock on its file). Every other file stays,
// whatever its name. Returns how many went.
int removeOwnLeftovers(const QString& folder);

// Makes every NewFile take a named temporary, as on a file system without
// unnamed files; for tests of that road.
void setNamedTemporariesOnly(bool on);

// Replaces the whole file at path with bytes through a NewFile, flushed. A
// new file gets mode 0644 less the umask; an existing file keeps its mode. A
// target the user may not write (a write-protected list) is refused with
// EACCES, as an in-place write would be.
IoStatus replaceFile(const QString& path, QByteArrayView bytes);

// Writes bytes at offset inside an existing regular file without truncating
// it (the rest of the file is untouched) and flushes it. The file is not created.
IoStatus writeAt(const QString& path, qint64 offset, QByteArrayView bytes);

// Reads a whole regular file of at most maxBytes. nullopt with *error set on
// failure; a file over the limit fails with EFBIG, a folder with EISDIR and
// any other kind of file (a FIFO, a device, a socket) with EINVAL, without
// ever blocking on it.
std::optional<QByteArray> readWholeFile(const QString& path, IoStatus* error = nullptr,
                                        qint64 maxBytes = 64 * 1024 * 1024);

// The first maxBytes bytes of a regular file (all of a shorter one), with the
// same refusals as readWholeFile.
std::optional<QByteArray> readFileHead(const QString& path, qint64 maxBytes,
                                       IoStatus* error = nullptr);

} // namespace records
