// The playlist file reader. Oracles: an accepted file re-encodes to the bytes
// it was read from (up to the end of the last path; trailing bytes are not
// part of the list), and loading a refused file through the program's loader
// leaves the list in hand and the file exactly as they were.
#include "lists/list_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <unistd.h>

namespace {
QString scratchFile() {
    static const QString path =
        QDir::tempPath() + QStringLiteral("/kavelo_fuzz_playlist_%1.ini").arg(::getpid());
    return path;
}

lists::ListContents sentinel() {
    lists::ListContents l;
    l.entries = {{QStringLiteral("/films/a.mkv"), -2500, '0'}, {QStringLiteral("/b.avi"), 0, '1'}};
    return l;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto list = lists::decodeList(bytes);
    if (list) {
        const QByteArray again = lists::encodeList(*list);
        if (!bytes.startsWith(again)) std::abort();
        const auto reread = lists::decodeList(again);
        if (!reread || reread->entries != list->entries || reread->signature != list->signature)
            std::abort();
    }

    // The loader on a real file, with a list already in hand.
    lists::ListContents held = sentinel();
    QFile f(scratchFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
    f.close();
    const lists::ListFileResult r = lists::loadList(scratchFile(), held);
    if (r.ok() != bool(list)) std::abort();
    if (r.ok() ? held.entries != list->entries : held.entries != sentinel().entries) std::abort();
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes) std::abort();
    return 0;
}
