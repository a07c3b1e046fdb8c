// The display's profile published on the root window of an X server of its
// own (tests/x11_run.sh): read at start, pictures are converted to it as
// lcms2's transicc converts them.
#include "app/desktop/screen_profile.h"
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "support/photo_request.h"
#include "support/transicc.h"
#include "support/wait.h"

#include <QColorSpace>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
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

namespace {
QColor middle(const QImage& img) {
    return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
}
void expectNear(QColor shown, QColor want) {
    EXPECT_NEAR(shown.red(), want.red(), 2) << shown.name().toStdString();
    EXPECT_NEAR(shown.green(), want.green(), 2) << shown.name().toStdString();
    EXPECT_NEAR(shown.blue(), want.blue(), 2) << shown.name().toStdString();
}
} // namespace

// A profile published, changed or removed while the program runs is followed:
// untagged pictures count as sRGB and are converted to it too, and the
// viewer draws the picture on show anew in the new colours.
TEST(ScreenProfileX11, ChangesOfTheRootWindowsProfileAreFollowed) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QTemporaryDir dir;
    publish({});
    desktop::followScreenProfile();
    ASSERT_TRUE(photo::colour::screenProfile().isEmpty());

    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QString iccPath = dir.filePath("p3.icc");
    {
        QFile f(iccPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(p3) == p3.size());
    }
    const QColor orange(230, 120, 20);
    const QColor want = transicc(iccPath, orange);
    ASSERT_TRUE(want.isValid()) << "transicc";
    // Untagged, as most pictures are, and a second one to step to.
    const QString untagged = dir.filePath("a.png"), other = dir.filePath("b.png");
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(orange);
    ASSERT_TRUE(img.save(untagged));
    img.fill(Qt::gray);
    ASSERT_TRUE(img.save(other));
    EXPECT_EQ(middle(photo::decodePicture(untagged).image), orange) << "sRGB screen: unchanged";

    Asked() = {};
    Asked().ScreenWidth = 1280;
    Asked().ScreenHeight = 1024;
    auto* v = new TForm7g(nullptr, Asked());
    v->show();
    // Asked after showing: opened here, not by the deferred open's timer.
    Asked().PhotoRequest = true;
    Asked().PhotoFileName = untagged;
    v->Panel6Click();
    ASSERT_EQ(v->Label1->text(), untagged);
    EXPECT_EQ(middle(v->Image1->picture()), orange);

    publish(p3);
    WAIT_FOR(photo::colour::screenProfile() == p3, 5000);
    expectNear(middle(photo::decodePicture(untagged).image), want);
    WAIT_FOR(middle(v->Image1->picture()) != orange, 5000);
    expectNear(middle(v->Image1->picture()), want);
    EXPECT_EQ(v->Label1->text(), untagged) << "the same entry, drawn anew";
    // Steps there and back show it converted too (nothing decoded ahead
    // under the old profile is shown).
    v->Panel3Click();
    v->Panel5Click();
    expectNear(middle(v->Image1->picture()), want);

    publish({});
    WAIT_FOR(photo::colour::screenProfile().isEmpty(), 5000);
    WAIT_FOR(middle(v->Image1->picture()) == orange, 5000);
    v->Panel3Click();
    v->Panel5Click();
    EXPECT_EQ(middle(v->Image1->picture()), orange);
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
