#pragma once
// The desktop wallpaper. Linux has no single call: the backend is picked by
// the running desktop, helper programs are started with argument lists (never
// through a shell), and the setting is read back, because writing another
// desktop's keys succeeds without effect.

#include <QString>

namespace platform {

enum class WallpaperBackend { Gnome, Cinnamon, Mate, Kde, Xfce, Portal };

// Backend for a value of XDG_CURRENT_DESKTOP (a colon-separated list, first
// known entry wins); Portal when no entry is known.
WallpaperBackend wallpaperBackendFor(const QString& currentDesktop);

// Sets the picture as wallpaper through the backend of the running desktop,
// falling back to the desktop portal; true only when the setting reads back.
bool setDesktopWallpaper(const QString& path);
bool setDesktopWallpaper(const QString& path, WallpaperBackend backend);

} // namespace platform
