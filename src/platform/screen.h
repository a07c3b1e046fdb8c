#pragma once
// The primary screen's size and work area, read once at start-up.
#include <QRect>
#include <optional>

namespace platform {
struct ScreenMetrics {
    int width = 0, height = 0; // the whole primary screen
    int workAreaHeight = 0;    // less panels and docks
};
ScreenMetrics screenMetrics();
// Tests pretend a screen of a given size; nullopt returns to the real one.
void setScreenMetricsForTest(std::optional<ScreenMetrics> m);
} // namespace platform
