#pragma once
// Colours as a picture means them: the ICC profile a decoded picture carries
// and the conversion of the pixels that are shown to the screen's profile
// (sRGB unless the X session publishes the display's own) through lcms2.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace photo::colour {

// The ICC profile a decoded picture carries: its colour space's, or the bytes
// a reader kept beside it when Qt's colour spaces cannot hold the profile.
// Empty for an untagged picture.
QByteArray profileOf(const QImage& image);
// Tags a decoded picture with an ICC profile (nothing for empty bytes).
void attachProfile(QImage& image, const QByteArray& icc);

// A matrix-and-curve profile from coded primaries and transfer characteristics
// (ITU-T H.273, the nclx box of HEIF and AVIF); empty for sRGB, unspecified or
// codes it does not know, which are shown as sRGB.
QByteArray profileFromCodes(int primaries, int transfer);

// The profile's own description ("Display P3"); empty when it has none or the
// bytes are no profile.
QString profileName(const QByteArray& icc);

// The profile pictures are converted to: the one set here (the display's), or
// sRGB when empty. Set from the GUI thread; a change is told to every
// ScreenProfileWatch there, and counted.
void setScreenProfile(const QByteArray& icc);
QByteArray screenProfile();
// Changes with each new screen profile: a picture converted under another
// number is in the colours of a profile gone.
quint64 screenProfileGeneration();

// Calls changed (on the GUI thread) after each change of the screen profile,
// while it lives.
class ScreenProfileWatch {
public:
    explicit ScreenProfileWatch(std::function<void()> changed);
    ~ScreenProfileWatch();
    ScreenProfileWatch(const ScreenProfileWatch&) = delete;
    ScreenProfileWatch& operator=(const ScreenProfileWatch&) = delete;

private:
    int m_id = 0;
};

// The picture's pixels converted from its profile to the screen's and tagged
// as such (an untagged picture counts as sRGB); a picture already in the
// screen's profile, an untagged one on an sRGB screen or one whose profile
// lcms2 refuses comes back as it was. Cost grows with the
// picture's pixels: it is called on the buffer that is shown.
QImage toScreen(QImage image);
// The same to sRGB whatever the screen: for pixels that go into a file (a
// tool's output, a thumbnail of the shared cache), which must not take the
// colours of the screen they were made on.
QImage toSrgb(QImage image);

} // namespace photo::colour
