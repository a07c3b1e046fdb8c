#include "app/desktop/screen_profile.h"

#include "photo/codecs/colour_profile.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>

#ifdef KAVELO_HAVE_XSS
#include <xcb/xproto.h>
// Last: Xlib's macros (None, Bool...) clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace desktop {

QByteArray x11ScreenProfile() {
#ifdef KAVELO_HAVE_XSS
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* d = x11 ? x11->display() : nullptr;
    if (!d) return {};
    const Atom name = XInternAtom(d, "_ICC_PROFILE", True);
    if (name == None) return {}; // nobody ever set it
    // The property of the default screen (_ICC_PROFILE_1... name the others).
    constexpr long MaxLongs = (16 << 20) / 4;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(d, DefaultRootWindow(d), name, 0, MaxLongs, False,
                                      AnyPropertyType, &type, &format, &items, &after, &data);
    QByteArray icc;
    // An ICC profile's header alone is 128 bytes; one cut short is not used.
    if (rc == Success && data && format == 8 && after == 0 && items >= 128)
        icc = QByteArray(reinterpret_cast<const char*>(data), qsizetype(items));
    if (data) XFree(data);
    return icc;
#else
    return {};
#endif
}

void useScreenProfile() {
    photo::colour::setScreenProfile(x11ScreenProfile());
}

#ifdef KAVELO_HAVE_XSS
namespace {
// Sees the root window's property events among Qt's own and reads the
// profile again, after the event, when _ICC_PROFILE changed.
class ProfileFollower : public QAbstractNativeEventFilter {
public:
    ProfileFollower(unsigned long root, unsigned long atom) : m_root(root), m_atom(atom) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->window != m_root || p->atom != m_atom) return false;
        // Not inside the event's delivery: the pictures on show are drawn anew.
        QTimer::singleShot(0, qApp, [] { useScreenProfile(); });
        return false; // Qt sees it too
    }

private:
    unsigned long m_root, m_atom;
};
} // namespace
#endif

void followScreenProfile() {
    useScreenProfile();
#ifdef KAVELO_HAVE_XSS
    static bool following = false;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* d = x11 ? x11->display() : nullptr;
    if (!d || following) return;
    following = true;
    const Window root = DefaultRootWindow(d);
    // Made if nobody has named it yet, so a colour manager's first profile is seen.
    const Atom name = XInternAtom(d, "_ICC_PROFILE", False);
    // Property changes of the root window added to what Qt asks of it already.
    XWindowAttributes a{};
    const long had = XGetWindowAttributes(d, root, &a) ? a.your_event_mask : NoEventMask;
    XSelectInput(d, root, had | PropertyChangeMask);
    XFlush(d);
    static ProfileFollower follower(root, name);
    qApp->installNativeEventFilter(&follower);
#endif
}

} // namespace desktop
