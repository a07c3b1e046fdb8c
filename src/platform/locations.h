#pragma once
// What a named thing is by its name alone: an http(s) address for the engine
// to fetch, or another player's playlist. Nothing here touches the file system.

#include <QString>

namespace platform {

// True for an http:// or https:// address (the scheme in any case).
bool isAddress(const QString& location);

// The file name whose bytes a URI's escapes spell (%XX is one byte; a '%'
// without two hex digits stays as it is). Empty when the bytes hold a NUL,
// which no file name can: the name would end there and name another file.
QString unescapeFileName(const QString& escaped);

enum class PlaylistKind { None, M3u, Pls, Xspf };
// The kind a file's name says (.m3u, .m3u8, .pls, .xspf in any case).
PlaylistKind playlistKindOf(const QString& path);

} // namespace platform
