#pragma once
// Keeps the desktop from going idle (screen saver, blanking, suspend) while
// the player runs. Holds an idle inhibition from the first backend that
// answers: the session's screen-saver service, the XDG portal, or X11's own
// screen saver. Silent when none exists. Released on destruction.

#include <QString>
#include <cstdint>

class KeepAwake {
public:
    KeepAwake();
    ~KeepAwake();
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

    // The periodic tick: resets the X server's idle timer where that applies.
    void tick();
    // Which backend holds the inhibition: "screensaver", "portal", "x11" or "" (none).
    QString backend() const { return m_backend; }

private:
    QString m_backend;
    uint32_t m_cookie = 0;
    QString m_portalHandle;
};
