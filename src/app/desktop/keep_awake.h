#pragma once
// Keeps the desktop from going idle (screen saver, blanking, suspend) while a
// film is on screen: the main window turns it on only while a film with
// video plays, so that an idle, paused or music-playing desktop still locks.
// Holds an idle inhibition from the first backend that answers: the
// session's screen-saver service, the XDG portal, or X11's own screen saver.
// Silent when none exists. Released when turned off and on destruction.

#include <QString>
#include <cstdint>

class KeepAwake {
public:
    KeepAwake() = default;
    ~KeepAwake();
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

    // Takes or releases the inhibition; repeated calls with the same value do nothing.
    void setActive(bool on);
    bool active() const { return m_active; }
    // The periodic tick: resets the X server's idle timer while active.
    void tick();
    // Which backend holds the inhibition: "screensaver", "portal", "x11" or "" (none).
    QString backend() const { return m_backend; }

private:
    void inhibit();
    void release();
    bool m_active = false;
    QString m_backend;
    uint32_t m_cookie = 0;
    QString m_portalHandle;
};
