/*
 * Sorts locations by their text alone and turns a URI's percent escapes back into a file name. The
 * unescaping works on the bytes encodeFileName gives and decodes them only at the end, so an
 * escaped byte that is not UTF-8 survives.
 */
#include "platform/locations.h"

#include "platform/file_names.h"

namespace platform {

bool isAddress(const QString& location) {
    return location.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
}

QString unescapeFileName(const QString& escaped) {
    const QByteArray in = encodeFileName(escaped);
    QByteArray out;
    out.reserve(in.size());
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    for (qsizetype i = 0; i < in.size(); ++i) {
        // In "a%20b" the '%' at 1 gives 2 * 16 + 0 = 32, a space, and the scan goes on at 'b'.
        if (in[i] == '%' && i + 2 < in.size() && hex(in[i + 1]) >= 0 && hex(in[i + 2]) >= 0) {
            out += char(hex(in[i + 1]) * 16 + hex(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    if (out.contains('\0')) return {};
    return decodeFileName(out);
}

PlaylistKind playlistKindOf(const QString& path) {
    // Only the last part counts: "/x.m3u/song.ogg" gives None.
    const QString name = path.section(u'/', -1);
    if (name.endsWith(u".m3u", Qt::CaseInsensitive) || name.endsWith(u".m3u8", Qt::CaseInsensitive))
        return PlaylistKind::M3u;
    if (name.endsWith(u".pls", Qt::CaseInsensitive)) return PlaylistKind::Pls;
    if (name.endsWith(u".xspf", Qt::CaseInsensitive)) return PlaylistKind::Xspf;
    return PlaylistKind::None;
}

} // namespace platform
