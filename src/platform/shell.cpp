#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

ShellRecord& shellRecord() {
    static ShellRecord record;
    return record;
}

bool openWithSystem(const QString& path) {
    ShellRecord& r = shellRecord();
    if (r.active) {
        r.opened << path;
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
