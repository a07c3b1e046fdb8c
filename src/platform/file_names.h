#pragma once
// User file names as the file system's bytes. Qt decodes a name that is not
// valid UTF-8 lossily (each bad byte becomes U+FFFD), so such a file could not
// be reached again. These routines keep every byte: a byte of an invalid
// sequence becomes the lone surrogate U+DC80 + byte, and comes back as that
// byte. Valid UTF-8 names decode and encode exactly as QFile does.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(const QString& name);

// stat on the encoded name (following links).
bool fileExists(const QString& path);
// The program's one test for "a file it may read": a regular file (a link to
// one included), found by the file system's bytes, so a name that is not
// UTF-8 is found too. Never opens it, so a FIFO or a device cannot block it.
bool isRegularFile(const QString& path);
// Something other than a folder is there (a FIFO or a device too): for the
// callers that say "not present" only when nothing is, and refuse the rest
// in words of their own.
bool isPresentNonFolder(const QString& path);
// open(2) for reading, close-on-exec; extra flags are or-ed in (O_NONBLOCK...).
// Returns the descriptor, or -1 with errno set.
int openForReading(const QString& path, int flags = 0);

// The same for the rest of what is done to a user's file, each on the
// name's bytes; false (or -1) with errno set when it fails.
bool isFolder(const QString& path);                      // stat: a folder (following links)
bool nameTaken(const QString& path);                     // lstat: anything, a dangling link too
qint64 fileSize(const QString& path);                    // stat: the size, or -1
bool makeFolders(const QString& path);                   // mkdir -p, mode 0777 less the umask
bool renameFile(const QString& from, const QString& to); // rename(2), never across disks
bool removeFile(const QString& path);                    // unlink(2)

// True when the name holds bytes that are not UTF-8 (kept as U+DC80..U+DCFF):
// a desktop setting that takes text cannot hold such a name.
bool holdsRawBytes(const QString& name);

// Bytes percent-encoded as GLib encodes a file name in a URI: every byte but
// letters, digits and !$&'()*+,-./:=@_~ escaped, in upper-case hex.
QByteArray escapeForUri(QByteArrayView bytes);
// The canonical file URI of an absolute path ("file:///..."), of its bytes:
// two names never share a URI, and the MD5 is the one other programs compute.
QByteArray fileUri(const QString& absolutePath);

} // namespace platform
