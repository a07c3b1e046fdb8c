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

} // namespace platform
