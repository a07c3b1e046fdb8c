// The display's profile published on the root window of an X server of its
// own (tests/x11_run.sh): read at start, pictures are converted to it as
// lcms2's transicc converts them.
#include "app/desktop/screen_profile.h"
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"
#include "support/transicc.h"

#include <QColorSpace>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
// Last: Xlib's macros (None, Bool...) clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// Sets (or with empty bytes removes) _ICC_PROFILE on the root window, as a
// colour manager does, from a connection of its own.
void publish(const QByteArray& icc) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const Atom name = XInternAtom(d, "_ICC_PROFILE", False);
    if (icc.isEmpty())
        XDeleteProperty(d, DefaultRootWindow(d), name);
    else
        XChangeProperty(d, DefaultRootWindow(d), name, XA_CARDINAL, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(icc.constData()), int(icc.size()));
    XSync(d, False);
    XCloseDisplay(d);
}

// transicc's value of an sRGB triple in the display's profile.
QColor transicc(const QString& icc, QColor c) {
    return ::transicc("*sRGB", icc, c);
}
} // namespace

TEST(ScreenProfileX11, TheRootWindowsProfileIsWhatPicturesAreConvertedTo) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QTemporaryDir dir;
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    ASSERT_FALSE(p3.isEmpty());
    const QString iccPath = dir.filePath("p3.icc");
    {
        QFile f(iccPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(p3) == p3.size());
    }
    // An sRGB-tagged orange, saved with its profile.
    QImage img(8, 8, QImage::Format_RGB32);
    const QColor orange(230, 120, 20);
    img.fill(orange);
    img.setColorSpace(QColorSpace(QColorSpace::SRgb));
    const QString png = dir.filePath("orange.png");
    ASSERT_TRUE(img.save(png));

    publish({});
    EXPECT_TRUE(desktop::x11ScreenProfile().isEmpty());
    publish(p3);
    EXPECT_EQ(desktop::x11ScreenProfile(), p3);
    publish(p3.left(100)); // cut short: not a profile
    EXPECT_TRUE(desktop::x11ScreenProfile().isEmpty());

    publish(p3);
    desktop::useScreenProfile();
    const QColor want = transicc(iccPath, orange);
    ASSERT_TRUE(want.isValid()) << "transicc";
    ASSERT_NE(want, orange);
    const photo::Decoded d = photo::decodePicture(png);
    ASSERT_FALSE(d.image.isNull());
    const QColor shown = d.image.pixelColor(4, 4);
    EXPECT_NEAR(shown.red(), want.red(), 2);
    EXPECT_NEAR(shown.green(), want.green(), 2);
    EXPECT_NEAR(shown.blue(), want.blue(), 2);
    publish({});
    desktop::useScreenProfile();
    EXPECT_TRUE(photo::colour::screenProfile().isEmpty());
}
