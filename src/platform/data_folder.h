#pragma once
// The user's data folder, where the program keeps its lists, resume points and
// other records (ProgramDir).

#include <QString>

namespace platform {

// $XDG_DATA_HOME when it is absolute (a relative one is invalid), else ~/.local/share.
QString dataHomePath();

// $KAVELO_DATA_DIR when set, else $XDG_DATA_HOME/kavelo (an absolute XDG_DATA_HOME only),
// else ~/.local/share/kavelo; absolute and clean, without a trailing separator.
QString dataFolderPath();
// The folder without $KAVELO_DATA_DIR, in the same form.
QString defaultDataFolderPath();

// Creates the folder and any missing parents with mode 0700, then checks that the
// program may write in it. Returns an empty string when it is usable, else the reason
// ("Permission denied", "Not a directory", ...).
QString prepareDataFolder(const QString& path);

} // namespace platform
