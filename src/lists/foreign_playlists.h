#pragma once
// Other players' playlists: M3U and M3U8 (#EXTM3U, #EXTINF), PLS and XSPF,
// read into the locations they name, and the M3U8 a list exports as. The
// program's own list file (list_file.h) is a different thing and never goes
// through here.
//
// A location is an absolute local path or an http(s) address. Relative paths
// are taken against the playlist's folder, file:// addresses are decoded to
// their path byte for byte (a name that is not UTF-8 included), and entries of
// any other kind (rtsp://, a Windows drive path...) are left out.

#include "platform/locations.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lists {

using platform::isAddress;
using platform::PlaylistKind;
using platform::playlistKindOf;

// At most this many locations are read from one playlist: what a list holds.
inline constexpr int MaxPlaylistEntries = 1000;
// Longer playlists are not read at all (they are not lists of films).
inline constexpr qint64 MaxPlaylistBytes = 8 * 1024 * 1024;

// The path of a file:// address ("file:///a%20b", "file://localhost/a"), its
// percent escapes decoded to the name's bytes; empty for another host.
QString pathOfFileAddress(const QString& address);
// One playlist line or element as a location, or empty when it names nothing
// this program opens. folder is the playlist's own folder.
QString locationOf(const QString& entry, const QString& folder);

// The readers. nullopt for bytes that are not a playlist of that kind (an XSPF
// that is not well-formed XML, a PLS without its [playlist] section); a
// playlist with no usable entries gives an empty list.
std::optional<QStringList> readM3u(QByteArrayView bytes, const QString& folder);
std::optional<QStringList> readPls(QByteArrayView bytes, const QString& folder);
std::optional<QStringList> readXspf(QByteArrayView bytes, const QString& folder);
// The reader for kind (None: nullopt).
std::optional<QStringList> readPlaylist(PlaylistKind kind, QByteArrayView bytes,
                                        const QString& folder);

struct PlaylistRead {
    std::optional<QStringList> locations; // nullopt: the file could not be read as one
    QString error;                        // then why, for the user
};
// Reads the playlist file at path (its kind by its name).
PlaylistRead readPlaylistFile(const QString& path);

struct ExportEntry {
    QString location;
    qint64 seconds = -1; // the length, -1 when unknown
};
// An M3U8 for a playlist file in folder: "#EXTM3U", then "#EXTINF:<seconds>,<title>"
// and the entry's line. Entries under folder are written relative to it, other
// files by their absolute path, addresses as they are. A name that a line could
// not hold (a line break, a leading '#') is written as a file:// address.
// Names are written as their file system bytes.
QByteArray writeM3u8(const QList<ExportEntry>& entries, const QString& folder);

} // namespace lists
