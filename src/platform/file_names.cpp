/*
 * Carries Unix file names, which are plain bytes, through QString and back without loss, and wraps
 * the file calls that need them. decodeFileName turns each byte that is not part of valid UTF-8
 * into a lone low surrogate, and encodeFileName turns it back into that byte. The helpers below
 * encode their path this way just before the system call, so names with broken encoding can still
 * be opened, renamed or removed. Paths handed to them should therefore come from decodeFileName or
 * be ordinary text.
 */
#include "platform/file_names.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char16_t RawByteBase = 0xDC00; // U+DC80..U+DCFF hold the bytes 0x80..0xFF

// Length of the well-formed UTF-8 sequence at bytes[i], or 0 when it is not one
// (bad lead, missing or wrong continuation, overlong, surrogate, above U+10FFFF).
qsizetype validSequence(QByteArrayView bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return uchar(bytes[k]); };
    const uchar b0 = at(i);
    if (b0 < 0x80) return 1;
    qsizetype len = 0;
    uchar lo = 0x80, hi = 0xBF; // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0; // overlong
        // The bytes ED B3 A9 would spell U+DCE9, one of the escape values. They fail here and are
        // escaped one by one, so they come back as the same three bytes.
        if (b0 == 0xED) hi = 0x9F; // UTF-16 surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90; // overlong
        if (b0 == 0xF4) hi = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused before its missing bytes are read.
    if (i + len > bytes.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (qsizetype k = 2; k < len; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return len;
}

// A run of valid UTF-8. Unlike QString::fromUtf8 this keeps a leading U+FEFF:
// it is part of the name.
QString decodeValid(QByteArrayView bytes) {
    // Stateless makes each run stand alone, with nothing carried over between calls.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

} // namespace

QString decodeFileName(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0;
    qsizetype run = 0; // start of the current run of valid bytes
    // Valid bytes only lengthen the run; a bad byte flushes it. For 61 E9 62, E9 asks for three
    // bytes where two are left, so "a" is flushed, E9 becomes U+DCE9, and "b" is added after the
    // loop.
    while (i < bytes.size()) {
        const qsizetype len = validSequence(bytes, i);
        if (len > 0) {
            i += len;
            continue;
        }
        out += decodeValid(bytes.sliced(run, i - run));
        out += QChar(char16_t(RawByteBase + uchar(bytes[i])));
        // Only one byte is skipped, as the next may start a valid sequence.
        run = ++i;
    }
    out += decodeValid(bytes.sliced(run, i - run));
    return out;
}

QByteArray encodeFileName(const QString& name) {
    QByteArray out;
    out.reserve(name.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // The range alone is not enough: U+1F480 is stored as D83D DC80, and its second half looks
        // like the escaped byte 0x80.
        if (c < 0xDC80 || c > 0xDCFF) continue;
        // A low surrogate after a high one is half of a real character, not a byte.
        if (i > 0 && QChar::isHighSurrogate(name[i - 1].unicode())) continue;
        out += QFile::encodeName(name.sliced(run, i - run));
        out += char(c - RawByteBase);
        run = i + 1;
    }
    out += QFile::encodeName(name.sliced(run));
    return out;
}

bool fileExists(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0;
}

bool isRegularFile(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

bool isPresentNonFolder(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0 &&
           !S_ISDIR(st.st_mode);
}

int openForReading(const QString& path, int flags) {
    // On failure this is -1 with the reason in errno. O_CLOEXEC keeps the descriptor from leaking
    // into programs started later.
    return ::open(encodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
}

bool isFolder(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

bool nameTaken(const QString& path) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still takes the name, although
    // fileExists says false for it.
    return !path.isEmpty() && ::lstat(encodeFileName(path).constData(), &st) == 0;
}

qint64 fileSize(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(encodeFileName(path).constData(), &st) != 0) return -1;
    return qint64(st.st_size);
}

bool makeFolders(const QString& path) {
    QByteArray d = encodeFileName(path);
    // Trailing slashes go first, or the last slash would split off an empty name; "/" itself is
    // kept.
    while (d.size() > 1 && d.endsWith('/'))
        d.chop(1);
    if (d.isEmpty()) return false;
    struct stat st {};
    if (::stat(d.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        // stat succeeded and left no reason in errno, so it is set by hand for the caller.
        errno = ENOTDIR;
        return false;
    }
    const qsizetype slash = d.lastIndexOf('/');
    // Parents come first. The recursion ends at a folder that exists, at the root (slash is 0 for
    // "/a") or at a relative name without a slash (-1).
    if (slash > 0 && !makeFolders(decodeFileName(d.left(slash)))) return false;
    // The umask narrows 0777. EEXIST passes because another process may have made the folder in
    // between.
    return ::mkdir(d.constData(), 0777) == 0 || errno == EEXIST;
}

bool renameFile(const QString& from, const QString& to) {
    // An existing file at the new name is replaced without a question; callers that mind must
    // check nameTaken first.
    return ::rename(encodeFileName(from).constData(), encodeFileName(to).constData()) == 0;
}

bool removeFile(const QString& path) {
    return ::unlink(encodeFileName(path).constData()) == 0;
}

bool holdsRawBytes(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // This must stay the same test as in encodeFileName, or the two would disagree on which
        // units stand for bytes.
        if (c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode())))
            return true;
    }
    return false;
}

QByteArray escapeForUri(QByteArrayView bytes) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() + 16);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // The slash is kept so that a path keeps its parts, while a literal percent sign is
        // escaped to %25 and cannot be taken for an escape.
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') ||
                          QByteArrayView("!$&'()*+,-./:=@_~").contains(ch);
        if (kept) {
            out += ch;
        } else {
            out += '%';
            // The high four bits come first: a space, 0x20, gives "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

QByteArray fileUri(const QString& absolutePath) {
    return "file://" + escapeForUri(encodeFileName(absolutePath));
}

} // namespace platform
