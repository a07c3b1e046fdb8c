/*
 * Keeps the screen from going idle during playback by holding one inhibition, taken from the first
 * backend that grants it: the session bus screen saver service, then the desktop portal, then the
 * X11 extension where it is built in. setActive starts the chain, and the bus answers arrive later
 * in handlers that either store the grant or try the next backend. m_request numbers the attempts,
 * so a late answer to an old one is not mistaken for the current one. release undoes what
 * m_backend names, while tick has work to do only for X11.
 */
#include "app/desktop/keep_awake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

#ifdef KAVELO_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace {
const QString SaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
// Shown by the desktop beside the program's name, in the user's language.
QString Reason() {
    return QCoreApplication::translate("KeepAwake", "Playing video");
}

#ifdef KAVELO_HAVE_XSS
Display* x11Display() {
    // Null when Qt does not run on X11, for example on Wayland. The display belongs to Qt and must
    // not be closed here.
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->display();
    return nullptr;
}
#endif

// Not started for us: a service that is not running is no backend.
QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                  const QString& method) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setAutoStartService(false);
    return m;
}

// The screen saver service identifies a grant by its cookie, the portal by the path of its request
// object; the argument that does not apply is ignored. Neither call waits for a reply, so giving
// back never holds up the window or the destructor.
void giveBack(const QString& backend, uint32_t cookie, const QString& handle) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (backend == QLatin1String("screensaver")) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(SaverService, QStringLiteral("/ScreenSaver"),
                                           SaverService, QStringLiteral("UnInhibit"));
        m << cookie;
        bus.call(m, QDBus::NoBlock);
    } else if (backend == QLatin1String("portal")) {
        bus.call(QDBusMessage::createMethodCall(PortalService, handle,
                                                QStringLiteral("org.freedesktop.portal.Request"),
                                                QStringLiteral("Close")),
                 QDBus::NoBlock);
    }
}
} // namespace

KeepAwake::~KeepAwake() {
    release();
}

void KeepAwake::setActive(bool on) {
    // Repeated calls with the same value stop here, so one switch to on starts one attempt.
    if (on == m_active) return;
    m_active = on;
    if (on)
        inhibit();
    else
        release();
}

void KeepAwake::inhibit() {
    // On, off and on again gives requests 1 and 2. The answer to 1 then finds m_request at 2 and
    // counts as stale, although m_active is true again.
    ++m_request;
    if (!m_context) m_context = std::make_unique<QObject>();
    tryScreenSaver();
}

void KeepAwake::whenAnswered(const QDBusPendingCall& pending,
                             void (KeepAwake::*answered)(const QDBusPendingCall&, bool)) {
    // The context object is both the watcher's parent and the receiver, so once it is destroyed no
    // answer can call into a deleted KeepAwake.
    auto* watcher = new QDBusPendingCallWatcher(pending, m_context.get());
    const unsigned request = m_request;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_context.get(),
                     [this, watcher, request, answered] {
                         // Deleted later, because the watcher is still emitting its signal and its
                         // result is read on the next line.
                         watcher->deleteLater();
                         (this->*answered)(*watcher, request != m_request);
                     });
}

void KeepAwake::tryScreenSaver() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the portal cannot be reached either, so it is skipped.
    if (!bus.isConnected()) return tryX11();
    QDBusMessage m =
        call(SaverService, QStringLiteral("/ScreenSaver"), SaverService, QStringLiteral("Inhibit"));
    m << QStringLiteral("Kavelo") << Reason();
    // After two seconds without a reply the call ends as an error, which moves on to the portal.
    whenAnswered(bus.asyncCall(m, 2000), &KeepAwake::screenSaverAnswered);
}

void KeepAwake::screenSaverAnswered(const QDBusPendingCall& pending, bool stale) {
    const QDBusPendingReply<uint> r = pending;
    // A stale failure ends here, since the newer attempt runs a chain of its own.
    if (r.isError()) return stale ? void() : tryPortal();
    // The service has granted this cookie and nothing else remembers it, so it must be given back
    // now or the screen would stay inhibited.
    if (stale || !m_active) return giveBack(QStringLiteral("screensaver"), r.value(), {});
    m_cookie = r.value();
    m_backend = QStringLiteral("screensaver");
}

void KeepAwake::tryPortal() {
    QDBusMessage m =
        call(PortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
             QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
    QVariantMap options{{QStringLiteral("reason"), Reason()}};
    m << QString() << uint(8) << options; // 8: inhibit going idle
    whenAnswered(QDBusConnection::sessionBus().asyncCall(m, 2000), &KeepAwake::portalAnswered);
}

void KeepAwake::portalAnswered(const QDBusPendingCall& pending, bool stale) {
    const QDBusPendingReply<QDBusObjectPath> r = pending;
    if (r.isError()) return stale ? void() : tryX11();
    if (stale || !m_active) return giveBack(QStringLiteral("portal"), 0, r.value().path());
    m_portalHandle = r.value().path();
    m_backend = QStringLiteral("portal");
}

void KeepAwake::tryX11() {
#ifdef KAVELO_HAVE_XSS
    if (Display* d = x11Display()) {
        int ev = 0, err = 0;
        if (XScreenSaverQueryExtension(d, &ev, &err)) {
            XScreenSaverSuspend(d, True);
            // Xlib buffers requests; without the flush this one could wait until something else is
            // sent.
            XFlush(d);
            m_backend = QStringLiteral("x11");
        }
    }
#endif
}

void KeepAwake::release() {
    // An answer still out is given back when it comes (m_active is false by then).
    if (m_backend.isEmpty()) return;
#ifdef KAVELO_HAVE_XSS
    if (m_backend == QLatin1String("x11")) {
        if (Display* d = x11Display()) {
            XScreenSaverSuspend(d, False);
            XFlush(d);
        }
    }
#endif
    // Does nothing for the X11 backend, which was undone above.
    giveBack(m_backend, m_cookie, m_portalHandle);
    // An empty name marks that nothing is held, so the destructor's release after setActive(false)
    // does not give the same grant back twice.
    m_backend.clear();
    m_cookie = 0;
    m_portalHandle.clear();
}

void KeepAwake::tick() {
#ifdef KAVELO_HAVE_XSS
    if (!m_active || m_backend != QLatin1String("x11")) return;
    if (Display* d = x11Display()) {
        // Restarts the server's idle count, so the effect lasts only if tick is called more often
        // than the screen saver's timeout.
        XResetScreenSaver(d);
        XFlush(d);
    }
#endif
}
