/*
 * Moves images between ICC profiles with lcms2 and holds the screen's profile for the process.
 * Profile bytes are stored on an image as a Qt colour space or as text; the conversion reads them
 * back, fetches a cached transform for the pair of source and target, and rewrites the pixels in
 * bands of rows. The screen and sRGB conversions differ only in the target they pass on. The
 * screen profile and its generation share one mutex, while the list of watchers has no lock and
 * relies on staying on the GUI thread.
 */
#include "photo/codecs/colour_profile.h"

#include <QColorSpace>
#include <QHash>

#include <lcms2.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace photo::colour {

namespace {
// Where a profile Qt's colour spaces cannot hold (a LUT profile) travels with
// the pixels, in Base64 (an image's texts are strings).
const QString KeptKey = QStringLiteral("kavelo-icc");

std::mutex screenMutex;
QByteArray screenIcc;
quint64 screenGeneration = 0;
// Who follows a change of the screen profile; used on the GUI thread only.
std::vector<std::pair<int, std::function<void()>>>& watchers() {
    static std::vector<std::pair<int, std::function<void()>>> all;
    return all;
}

// Owns an lcms2 profile handle and closes it at the end of the scope, so early returns need no
// cleanup. A null handle is allowed and marks a profile that could not be opened, which callers
// test before use. Copying is barred because two owners would close one handle twice.
struct Profile {
    cmsHPROFILE h = nullptr;
    explicit Profile(cmsHPROFILE p) : h(p) {}
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    ~Profile() {
        if (h) cmsCloseProfile(h);
    }
};

// Serialises in two passes: with a null buffer lcms2 reports the size needed, and the second call
// fills a buffer of that size. A null profile or a failure in either pass gives empty bytes.
QByteArray saved(cmsHPROFILE p) {
    cmsUInt32Number n = 0;
    if (!p || !cmsSaveProfileToMem(p, nullptr, &n) || n == 0) return {};
    QByteArray out(qsizetype(n), '\0');
    if (!cmsSaveProfileToMem(p, out.data(), &n)) return {};
    return out;
}

// Transforms made once a profile pair: a step between pictures of one camera
// reuses its transform. Made without lcms2's one-pixel cache, so threads may
// share one.
class Transforms {
public:
    ~Transforms() {
        for (cmsHTRANSFORM t : std::as_const(m_made))
            if (t) cmsDeleteTransform(t);
    }
    // An empty `to` stands for sRGB. The lock is held through creation as well as lookup, so two
    // threads asking for the same new pair do not both build it. A null result means the pair
    // cannot be converted.
    cmsHTRANSFORM get(const QByteArray& from, const QByteArray& to) {
        const QByteArray key = from + '\0' + to;
        std::lock_guard lock(m_mutex);
        if (auto it = m_made.constFind(key); it != m_made.constEnd()) return *it;
        if (m_made.size() >= 16) { // a folder of many profiles: start again
            for (cmsHTRANSFORM t : std::as_const(m_made))
                if (t) cmsDeleteTransform(t);
            m_made.clear();
        }
        Profile in(cmsOpenProfileFromMem(from.constData(), cmsUInt32Number(from.size())));
        Profile out(to.isEmpty()
                        ? cmsCreate_sRGBProfile()
                        : cmsOpenProfileFromMem(to.constData(), cmsUInt32Number(to.size())));
        cmsHTRANSFORM t = nullptr;
        // The transform reads and writes four-byte BGRA pixels, so both ends have to be RGB
        // profiles. A CMYK or grey profile leaves t null, and convertTo then hands the picture
        // back unconverted.
        if (in.h && out.h && cmsGetColorSpace(in.h) == cmsSigRgbData &&
            cmsGetColorSpace(out.h) == cmsSigRgbData)
            t = cmsCreateTransform(in.h, TYPE_BGRA_8, out.h, TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                   cmsFLAGS_NOCACHE | cmsFLAGS_COPY_ALPHA);
        m_made.insert(key, t); // a refused profile is not tried again
        return t;
    }

private:
    std::mutex m_mutex;
    QHash<QByteArray, cmsHTRANSFORM> m_made;
};

Transforms& transforms() {
    static Transforms t;
    return t;
}

bool isSrgb(const QColorSpace& cs) {
    return cs.isValid() && cs == QColorSpace(QColorSpace::SRgb);
}
} // namespace

QByteArray profileOf(const QImage& image) {
    // The kept text is looked at first because attachProfile leaves an older colour space in place
    // when it stores one; the text then names the profile that counts.
    const QString kept = image.text(KeptKey);
    if (!kept.isEmpty()) return QByteArray::fromBase64(kept.toLatin1());
    const QColorSpace cs = image.colorSpace();
    return cs.isValid() ? cs.iccProfile() : QByteArray();
}

void attachProfile(QImage& image, const QByteArray& icc) {
    if (icc.isEmpty() || image.isNull()) return;
    const QColorSpace cs = QColorSpace::fromIccProfile(icc);
    if (cs.isValid()) {
        image.setColorSpace(cs);
        // Clears bytes kept from an earlier profile, which profileOf would otherwise prefer to the
        // colour space just set.
        image.setText(KeptKey, QString());
    } else {
        image.setText(KeptKey, QString::fromLatin1(icc.toBase64()));
    }
}

// Codes choose the white point and primaries from the table and the curve from the switch.
// Primaries 12 with transfer 13 give D65, the table's wide primaries and the sRGB curve; primaries
// 1 with transfer 4 give sRGB primaries with gamma 2.2; primaries 1 with transfer 13 match neither
// and return empty.
QByteArray profileFromCodes(int primaries, int transfer) {
    struct Primaries {
        int code;
        cmsCIExyY white;
        cmsCIExyYTRIPLE rgb;
    };
    constexpr cmsCIExyY D65{0.3127, 0.3290, 1.0};
    static const Primaries known[] = {
        {4, {0.310, 0.316, 1.0}, {{0.67, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.14, 0.08, 1.0}}},
        {5, D65, {{0.64, 0.33, 1.0}, {0.29, 0.60, 1.0}, {0.15, 0.06, 1.0}}},
        {6, D65, {{0.630, 0.340, 1.0}, {0.310, 0.595, 1.0}, {0.155, 0.070, 1.0}}},
        {7, D65, {{0.630, 0.340, 1.0}, {0.310, 0.595, 1.0}, {0.155, 0.070, 1.0}}},
        {9, D65, {{0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}}},
        {11, {0.314, 0.351, 1.0}, {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}}},
        {12, D65, {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}}},
        {22, D65, {{0.630, 0.340, 1.0}, {0.295, 0.605, 1.0}, {0.155, 0.077, 1.0}}},
    };
    // Camera curves (BT.709, BT.601, BT.2020) are shown as sRGB, as browsers
    // do; only the plain power and linear curves differ from it.
    double gamma = 0;
    // A gamma left at 0 is the mark for the sRGB curve further down, not an exponent.
    switch (transfer) {
    case 4:
        gamma = 2.2;
        break;
    case 5:
        gamma = 2.8;
        break;
    case 8:
        gamma = 1.0;
        break;
    default:
        break;
    }
    const Primaries* p = nullptr;
    for (const Primaries& k : known)
        if (k.code == primaries) p = &k;
    if (!p && gamma == 0) return {}; // BT.709 primaries (sRGB's) or unspecified
    const cmsCIExyY white = p ? p->white : D65;
    const cmsCIExyYTRIPLE rgb =
        p ? p->rgb : cmsCIExyYTRIPLE{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* curve = nullptr;
    if (gamma > 0) {
        curve = cmsBuildGamma(nullptr, gamma);
    } else {
        // Type 4 takes its parameters in the order g, a, b, c, d: (a*x + b)^g from d upwards and
        // c*x below it. An input of 0.5 gives about 0.214, and one of 0.04 takes the linear part
        // and gives about 0.0031.
        const cmsFloat64Number srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
        curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
    }
    if (!curve) return {};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    Profile made(cmsCreateRGBProfile(&white, &rgb, curves));
    // The three channels share one curve, so it is freed once. The profile holds its own copy,
    // which is why the curve can go before the profile is saved.
    cmsFreeToneCurve(curve);
    return saved(made.h);
}

QString profileName(const QByteArray& icc) {
    if (icc.isEmpty()) return {};
    Profile p(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    if (!p.h) return {};
    wchar_t text[256] = {};
    const cmsUInt32Number n =
        cmsGetProfileInfo(p.h, cmsInfoDescription, "en", "US", text, sizeof text / sizeof *text);
    if (n == 0) return {};
    return QString::fromWCharArray(text).trimmed();
}

void setScreenProfile(const QByteArray& icc) {
    {
        std::lock_guard lock(screenMutex);
        // Setting the same bytes again stops here, so the generation stays put and no watcher
        // runs.
        if (screenIcc == icc) return;
        screenIcc = icc;
        ++screenGeneration;
    }
    // Copied first: a watcher may end another one (or itself) as it runs.
    const std::vector<std::pair<int, std::function<void()>>> now = watchers();
    // The mutex is already released here, since a watcher that calls screenProfile() would
    // otherwise block on it. Ids are checked against the live list before a call: if watcher 1
    // destroys watcher 2, the copy still holds 2's function, but its id is gone and it is skipped.
    for (const auto& w : now)
        if (std::any_of(watchers().begin(), watchers().end(),
                        [&](const auto& still) { return still.first == w.first; }))
            w.second();
}

quint64 screenProfileGeneration() {
    std::lock_guard lock(screenMutex);
    return screenGeneration;
}

ScreenProfileWatch::ScreenProfileWatch(std::function<void()> changed) {
    static int next = 0;
    // Ids count up and are not handed out again when a watch ends, so a stale id in
    // setScreenProfile's copy cannot match a newer watch.
    m_id = ++next;
    watchers().emplace_back(m_id, std::move(changed));
}

ScreenProfileWatch::~ScreenProfileWatch() {
    auto& all = watchers();
    all.erase(
        std::remove_if(all.begin(), all.end(), [this](const auto& w) { return w.first == m_id; }),
        all.end());
}

QByteArray screenProfile() {
    std::lock_guard lock(screenMutex);
    return screenIcc;
}

namespace {

// Converts to `screen` (sRGB when empty), as toScreen says.
QImage convertTo(QImage image, const QByteArray& screen) {
    if (image.isNull()) return image;
    const QString kept = image.text(KeptKey);
    const bool untagged = kept.isEmpty() && !image.colorSpace().isValid();
    // With sRGB as the target, an untagged or sRGB picture needs no work. Kept bytes have to be
    // ruled out first, because they outrank whatever colour space the image also has.
    if (screen.isEmpty() && (untagged || (kept.isEmpty() && isSrgb(image.colorSpace()))))
        return image;
    // Untagged pictures are sRGB: on a screen of another profile they are
    // converted from sRGB as tagged ones are from theirs.
    static const QByteArray srgb = QColorSpace(QColorSpace::SRgb).iccProfile();
    const QByteArray icc = untagged ? srgb : profileOf(image);
    // Profiles are compared byte by byte, so two different encodings of the same colours still go
    // through a transform.
    if (icc.isEmpty() || icc == screen) return image;
    cmsHTRANSFORM t = transforms().get(icc, screen);
    if (!t) return image;
    // Both formats are four bytes a pixel, as the transform expects. ARGB32 holds colour not
    // multiplied by alpha; the curves are not linear, so premultiplied values would convert to
    // wrong colours.
    const QImage::Format f = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != f) image = image.convertToFormat(f);
    // bits() detaches the image from other copies sharing its pixels. It is called once, before
    // any thread starts, and the bands then work from the raw pointer.
    uchar* bits = image.bits();
    const int w = image.width(), h = image.height();
    const auto bpl = cmsUInt32Number(image.bytesPerLine());
    // Bands on a few threads: a full-screen buffer is converted within a step.
    const int bands = std::clamp(int(qint64(w) * h / (512 * 1024)), 1,
                                 std::clamp(int(std::thread::hardware_concurrency()), 1, 4));
    // Converts rows [from, to) in place. The bands do not overlap, so the threads write to
    // separate rows without a lock.
    auto convert = [&](int from, int to) {
        if (to > from)
            cmsDoTransformLineStride(t, bits + qsizetype(from) * bpl, bits + qsizetype(from) * bpl,
                                     cmsUInt32Number(w), cmsUInt32Number(to - from), bpl, bpl, 0,
                                     0);
    };
    if (bands == 1) {
        convert(0, h);
    } else {
        // A 1920 x 1080 picture has 2,073,600 pixels, which makes 3 bands where the machine has at
        // least 3 hardware threads: this thread converts rows 0 to 359, and two others take 360 to
        // 719 and 720 to 1079. All are joined before the image is touched again.
        std::vector<std::thread> threads;
        for (int b = 1; b < bands; ++b)
            threads.emplace_back(convert, h * b / bands, h * (b + 1) / bands);
        convert(0, h / bands);
        for (std::thread& th : threads)
            th.join();
    }
    // The pixels have left their old profile, so its kept bytes must go; otherwise profileOf would
    // still report it and a later conversion would apply it again.
    image.setText(KeptKey, QString());
    if (screen.isEmpty())
        image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    else
        attachProfile(image, screen);
    return image;
}

} // namespace

// Takes its copy of the screen profile once at the start, so a change made while the pixels are
// converted does not mix two targets in one picture.
QImage toScreen(QImage image) {
    return convertTo(std::move(image), screenProfile());
}

QImage toSrgb(QImage image) {
    return convertTo(std::move(image), {});
}

} // namespace photo::colour
