#include "app/desktop/keep_awake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QGuiApplication>
#include <QVariantMap>

#ifdef KAVELO_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace {
const QString SaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Reason = QStringLiteral("Playing video");

#ifdef KAVELO_HAVE_XSS
Display* x11Display() {
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->display();
    return nullptr;
}
#endif

bool hasOwner(const QDBusConnection& bus, const QString& name) {
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(name);
}
} // namespace

KeepAwake::~KeepAwake() {
    release();
}

void KeepAwake::setActive(bool on) {
    if (on == m_active) return;
    m_active = on;
    if (on)
        inhibit();
    else
        release();
}

void KeepAwake::inhibit() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (hasOwner(bus, SaverService)) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            SaverService, QStringLiteral("/ScreenSaver"), SaverService, QStringLiteral("Inhibit"));
        m << QStringLiteral("Kavelo") << Reason;
        QDBusReply<uint> r = bus.call(m, QDBus::Block, 2000);
        if (r.isValid()) {
            m_cookie = r.value();
            m_backend = QStringLiteral("screensaver");
            return;
        }
    }
    if (hasOwner(bus, PortalService)) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            PortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
        QVariantMap options{{QStringLiteral("reason"), Reason}};
        m << QString() << uint(8) << options; // 8: inhibit going idle
        QDBusReply<QDBusObjectPath> r = bus.call(m, QDBus::Block, 2000);
        if (r.isValid()) {
            m_portalHandle = r.value().path();
            m_backend = QStringLiteral("portal");
            return;
        }
    }
#ifdef KAVELO_HAVE_XSS
    if (Display* d = x11Display()) {
        int ev = 0, err = 0;
        if (XScreenSaverQueryExtension(d, &ev, &err)) {
            XScreenSaverSuspend(d, True);
            XFlush(d);
            m_backend = QStringLiteral("x11");
        }
    }
#endif
}

void KeepAwake::release() {
    if (m_backend.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (m_backend == QLatin1String("screensaver")) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(SaverService, QStringLiteral("/ScreenSaver"),
                                           SaverService, QStringLiteral("UnInhibit"));
        m << m_cookie;
        bus.call(m, QDBus::NoBlock);
    } else if (m_backend == QLatin1String("portal")) {
        bus.call(QDBusMessage::createMethodCall(PortalService, m_portalHandle,
                                                QStringLiteral("org.freedesktop.portal.Request"),
                                                QStringLiteral("Close")),
                 QDBus::NoBlock);
    }
#ifdef KAVELO_HAVE_XSS
    else if (m_backend == QLatin1String("x11")) {
        if (Display* d = x11Display()) {
            XScreenSaverSuspend(d, False);
            XFlush(d);
        }
    }
#endif
    m_backend.clear();
    m_cookie = 0;
    m_portalHandle.clear();
}

void KeepAwake::tick() {
#ifdef KAVELO_HAVE_XSS
    if (!m_active || m_backend != QLatin1String("x11")) return;
    if (Display* d = x11Display()) {
        XResetScreenSaver(d);
        XFlush(d);
    }
#endif
}
