#include "app/desktop/screen_profile.h"

#include "photo/codecs/colour_profile.h"

#include <QGuiApplication>

#ifdef KAVELO_HAVE_XSS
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

} // namespace desktop
