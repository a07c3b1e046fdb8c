#pragma once
// The desktop wallpaper. Linux has no single call: the backend is picked by
// the running desktop, helper programs are started with argument lists (never
// through a shell), and the setting is read back, because writing another
// desktop's keys succeeds without effect.

#include <QString>

#include <functional>

namespace platform {

enum class WallpaperBackend { Gnome, Cinnamon, Mate, Kde, Xfce, Portal };

// Backend for a value of XDG_CURRENT_DESKTOP (a colon-separated list, first
// known entry wins); Portal when no entry is known.
WallpaperBackend wallpaperBackendFor(const QString& currentDesktop);

// The method's name as messages give it: "GNOME", "KDE", "XFCE", "portal", ...
QString wallpaperBackendName(WallpaperBackend backend);

// Sets the picture as wallpaper through the backend of the running desktop,
// falling back to the desktop portal; true only when the setting reads back.
// On failure *failure names each method tried with the reason it failed.
bool setDesktopWallpaper(const QString& path, QString* failure = nullptr);
// The same without holding up the window: the helpers (each may take up to 10 s)
// and the portal run on a thread of their own, one request after the other, and
// done(ok, failure) is called on that thread when it is over (a Delivery hands it
// to the window).
void setDesktopWallpaperInBackground(const QString& path,
                                     std::function<void(bool ok, const QString& failure)> done);
// One backend; on failure *reason says why ("gsettings is not installed", ...).
bool setDesktopWallpaper(const QString& path, WallpaperBackend backend, QString* reason = nullptr);

} // namespace platform
