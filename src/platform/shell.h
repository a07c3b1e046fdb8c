#pragma once
// Opening a file or folder with the desktop's default application.

#include <QString>
#include <QStringList>

namespace platform {

// Opens the file or folder at path with its default application (the
// desktop's URL handler on a file URL; never a shell). False when the
// desktop has no handler for it.
bool openWithSystem(const QString& path);

// The test seam: while recording, nothing is started and every path asked
// for is kept in order.
struct ShellRecord {
    bool active = false;
    QStringList opened;
};
ShellRecord& shellRecord();

} // namespace platform
