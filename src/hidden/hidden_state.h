#pragma once
// Hidden and shown files and folders. On the Linux desktop an item is hidden
// when its name is a whole line of the ".hidden" file in its folder: GNOME
// Files, Dolphin, Thunar, Nemo, Caja, PCManFM and the GTK and KDE file
// dialogs leave such items out of their listings. Hiding adds the line,
// showing removes every line equal to the name; every other line of
// ".hidden" is kept byte for byte and in its order. The rest of the program
// speaks only of hidden and shown.

#include "records/safe_file.h"

#include <QString>

namespace hidden {

// True when the item's name is a whole line of its folder's ".hidden".
// The item itself need not exist.
bool isHidden(const QString& path);

// Adds the item's name to its folder's ".hidden" (nothing to do when it is
// there already). Fails, changing nothing, when ".hidden" cannot be read or
// rewritten (a read-only folder, a full disk).
records::IoStatus hide(const QString& path);

// Removes every line equal to the item's name from its folder's ".hidden";
// a ".hidden" left empty is deleted. Fails as hide does.
records::IoStatus show(const QString& path);

// The pure part, for tests and the fuzz harness: the ".hidden" bytes with
// name added or removed. Names and lines are compared as raw bytes.
bool hiddenListHas(const QByteArray& contents, const QByteArray& name);
QByteArray hiddenListWith(const QByteArray& contents, const QByteArray& name);
QByteArray hiddenListWithout(const QByteArray& contents, const QByteArray& name);

} // namespace hidden
