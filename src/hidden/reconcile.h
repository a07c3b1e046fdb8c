#pragma once
// Bringing the listed items in line with their lines: a line whose item is
// gone is dropped, an existing item is hidden or shown as its line asks.

#include "hidden/hidden_list_file.h"

#include <QStringList>

namespace hidden {

// True when a file (file line) or a folder (folder line) exists at the path.
bool itemExists(const ListLine& line);

struct Reconciled {
    QStringList lines; // the lines that remain, in their order
    bool removed = false;
};

// Walks lines in order: a file or folder line whose item does not exist is
// removed, and when it asked for the item hidden and nothing of that name is
// left, the name leaves its folder's ".hidden" too; an existing item is
// hidden or shown as its line asks (a failed change is ignored); a line of no
// known kind is kept untouched.
Reconciled reconcile(const QStringList& lines);

} // namespace hidden
