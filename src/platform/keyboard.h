#pragma once
// Keyboard state for the long loops that stop while the user holds Ctrl.
#include <optional>

namespace platform {
bool ctrlHeld();
// Tests hold or release Ctrl here; nullopt returns to the real keyboard.
void setCtrlHeldForTest(std::optional<bool> held);
} // namespace platform
