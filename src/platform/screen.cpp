#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {
std::optional<ScreenMetrics> g_forced;
}

ScreenMetrics screenMetrics() {
    if (g_forced) return *g_forced;
    ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m.width = s->geometry().width();
        m.height = s->geometry().height();
        m.workAreaHeight = s->availableGeometry().height();
    }
    return m;
}

void setScreenMetricsForTest(std::optional<ScreenMetrics> m) {
    g_forced = m;
}
} // namespace platform
