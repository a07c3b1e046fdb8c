#include "app/player_state.h"

#include <QDir>

namespace {
PlayerState& instance() {
    static PlayerState s;
    return s;
}
} // namespace

PlayerState& State() { return instance(); }

void ResetState() { instance() = PlayerState{}; }

QString DataPath(const QString& name) { return State().ProgramDir + QDir::separator() + name; }
