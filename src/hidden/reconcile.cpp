#include "hidden/reconcile.h"

#include "hidden/hidden_state.h"

#include <QFileInfo>

namespace hidden {

bool itemExists(const ListLine& line) {
    if (line.path.isEmpty()) return false;
    const QFileInfo info(line.path);
    switch (line.kind) {
    case Kind::File:
        return info.exists() && !info.isDir();
    case Kind::Folder:
        return info.isDir();
    case Kind::Unknown:
        break;
    }
    return false;
}

Reconciled reconcile(const QStringList& lines) {
    Reconciled out;
    for (const QString& text : lines) {
        const ListLine line = parseLine(text);
        if (line.kind == Kind::Unknown) {
            out.lines << text;
            continue;
        }
        if (!itemExists(line)) {
            // The name this line hid stays in its folder's ".hidden" otherwise,
            // and a new item of that name would start out hidden.
            if (line.hidden && !QFileInfo::exists(line.path)) hidden::show(line.path);
            out.removed = true;
            continue;
        }
        const bool hiddenNow = hidden::isHidden(line.path);
        if (line.hidden && !hiddenNow)
            hidden::hide(line.path);
        else if (!line.hidden && hiddenNow)
            hidden::show(line.path);
        out.lines << text;
    }
    return out;
}

} // namespace hidden
