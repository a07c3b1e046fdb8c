#pragma once
// The picture the desktop's media widget shows for a file (MPRIS mpris:artUrl):
// the picture embedded in the file, copied once into the user's cache folder,
// else a cover picture beside the file.

#include <QString>

namespace art {

// $XDG_CACHE_HOME/kavelo (an absolute XDG_CACHE_HOME only), else ~/.cache/kavelo.
QString cacheFolder();

// A picture in the media file's folder that names itself a cover ("cover",
// "folder", "front", "album", "albumart" with a picture extension, in any
// letter case), or empty.
QString coverBeside(const QString& mediaFile);

// The picture embedded in mediaFile (an MP3's APIC frame, an M4A's cover, a
// FLAC picture...) as a file in folder, named after the media file's path,
// size and time so that it is written once; empty when the file has none or
// it cannot be read or written.
QString embeddedArt(const QString& mediaFile, const QString& folder);

// The embedded picture, else the cover beside the file; empty when neither.
QString artFor(const QString& mediaFile);

} // namespace art
