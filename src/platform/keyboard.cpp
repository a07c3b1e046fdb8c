#include "platform/keyboard.h"

#include <QGuiApplication>

namespace platform {
namespace {
std::optional<bool> g_forced;
}

bool ctrlHeld() {
    if (g_forced) return *g_forced;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void setCtrlHeldForTest(std::optional<bool> held) {
    g_forced = held;
}
} // namespace platform
