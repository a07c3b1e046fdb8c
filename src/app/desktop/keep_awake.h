#pragma once
// Keeps the desktop from going idle (screen saver, blanking, suspend) while a
// film is on screen: the main window turns it on only while a film with
// video plays, so that an idle, paused or music-playing desktop still locks.
// Holds an idle inhibition from the first backend that answers: the
// session's screen-saver service, the XDG portal, or X11's own screen saver.
// Silent when none exists. Released when turned off and on destruction.
// The bus is asked without waiting: playback never waits for the desktop's
// answer (a hung service would hold it up to the call's timeout), and an
// inhibition granted after the player has turned it off again is given back.

#include <QString>
#include <cstdint>
#include <memory>

class QObject;
class QDBusPendingCall;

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
    // Which backend holds the inhibition: "screensaver", "portal", "x11" or ""
    // (none, or the answer not in yet).
    QString backend() const { return m_backend; }

private:
    void inhibit();
    void tryScreenSaver();
    void tryPortal();
    void tryX11();
    // Runs answered(call, stale) once the call's answer is in; stale when a later
    // request has been made since (what it granted is then given back).
    void whenAnswered(const QDBusPendingCall& call,
                      void (KeepAwake::*answered)(const QDBusPendingCall&, bool));
    void screenSaverAnswered(const QDBusPendingCall& call, bool stale);
    void portalAnswered(const QDBusPendingCall& call, bool stale);
    void release();
    bool m_active = false;
    QString m_backend;
    uint32_t m_cookie = 0;
    QString m_portalHandle;
    unsigned m_request = 0;             // counts inhibit requests; a stale answer is given back
    std::unique_ptr<QObject> m_context; // owns the watchers of the answers still out
    // (declared last: destroyed first, so no answer arrives at a half-destroyed object)
};
