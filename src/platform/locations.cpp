#include "platform/locations.h"

namespace platform {

bool isAddress(const QString& location) {
    return location.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
}

PlaylistKind playlistKindOf(const QString& path) {
    const QString name = path.section(u'/', -1);
    if (name.endsWith(u".m3u", Qt::CaseInsensitive) || name.endsWith(u".m3u8", Qt::CaseInsensitive))
        return PlaylistKind::M3u;
    if (name.endsWith(u".pls", Qt::CaseInsensitive)) return PlaylistKind::Pls;
    if (name.endsWith(u".xspf", Qt::CaseInsensitive)) return PlaylistKind::Xspf;
    return PlaylistKind::None;
}

} // namespace platform
