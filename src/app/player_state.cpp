#include "app/player_state.h"

#include "platform/locations.h"
#include "records/names.h"

#include <QDir>
#include <QFileInfo>

namespace {
PlayerState& instance() {
    static PlayerState s;
    return s;
}
} // namespace

PlayerState& State() {
    return instance();
}

void ResetState() {
    instance() = PlayerState{};
}

QString DataPath(const QString& name) {
    // The program's own folders and files, found whatever their letter case.
    return records::dataPath(State().ProgramDir, name);
}
