// The single video list reader (UTF-16 with a byte-order mark, or UTF-8).
// Oracles: what was read, written back by the list's writer and read again,
// gives the same lines (a leading U+FEFF of the first line included); no
// line holds a line feed.
#include "lists/video_list_window.h"

#include <QByteArray>
#include <QStringList>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = lists::decodeVideoList(bytes);
    for (const QString& l : lines)
        if (l.contains(QLatin1Char('\n'))) std::abort();
    const QByteArray written = lists::encodeVideoList(lines);
    if (!written.startsWith("\xFF\xFE")) std::abort();
    if (lists::decodeVideoList(written) != lines) std::abort();
    return 0;
}
