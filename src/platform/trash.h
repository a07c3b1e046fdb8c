#pragma once
// The desktop's trash, as file managers share it (the freedesktop.org trash):
// $XDG_DATA_HOME/Trash with its files and info folders.

#include <QString>

namespace platform {

// The home trash folder: $XDG_DATA_HOME/Trash, ~/.local/share/Trash by default.
QString homeTrashPath();

// Moves a file to the trash. The home trash and its files and info folders are
// made first when missing (each missing folder mode 0700): Qt's own move falls
// back to the current folder when it finds no home trash, which would leave
// files/ and info/ beside wherever the program was started. False, with the
// file left in place, when no trash could be found or made for it.
bool moveToTrash(const QString& path);

} // namespace platform
