// The readers of other players' playlists (M3U/M3U8, PLS, XSPF), each on every
// input. Oracles: at most a list of entries; every location an address of one
// printable line or a clean absolute path; and the M3U8 the program writes of
// those locations reads back as the very same locations.
#include "lists/foreign_playlists.h"

#include <QByteArray>
#include <QDir>
#include <cstdlib>

namespace {
// A folder that is not there, so no entry is found on disk by chance.
const QString Folder = QStringLiteral("/nonexistent-kavelo-fuzz/lists");

void check(const std::optional<QStringList>& got) {
    if (!got) return;
    if (got->size() > lists::MaxPlaylistEntries) std::abort();
    QList<lists::ExportEntry> entries;
    for (const QString& l : *got) {
        const bool address = lists::isAddress(l);
        if (!address && (!l.startsWith(u'/') || QDir::cleanPath(l) != l)) std::abort();
        if (address && (l.contains(u'\n') || l.contains(u'\r'))) std::abort();
        entries.append({l, -1});
    }
    const QByteArray written = lists::writeM3u8(entries, Folder);
    if (lists::readM3u(written, Folder) != *got) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(lists::readM3u(bytes, Folder));
    check(lists::readPls(bytes, Folder));
    check(lists::readXspf(bytes, Folder));
    return 0;
}
