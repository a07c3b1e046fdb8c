/*
 * Works out output names, formats and sizes from plain values and keeps no state beyond constant
 * tables. Computed sides pass through roundedSide, which keeps them within an int, and callers
 * then judge them with checkScale. Bad input is answered by a value, not an error: an unknown
 * choice gives an empty type, a divisor of 0 an invalid size.
 */
#include "photo/tools/tool_rules.h"

#include "photo/fit.h"
#include "photo/codecs/imaging.h"

#include <cmath>

namespace photo {

QString fileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The dot counts only after the last slash: /a.b/c with .png gives /a.b/c.png, not /a.png.
QString replaceExtension(const QString& path, const QString& ext) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot > slash ? path.left(dot) : path) + ext;
}

QString singleOutputName(const QString& entered, const QString& source, const QString& shortExt) {
    const QString ext = extensionOf(source);
    const QString named = extensionOf(entered) == ext ? entered : entered + ext;
    return replaceExtension(named, u'.' + shortExt);
}

QString compressFolderName(const QString& entered) {
    return extensionOf(entered).isEmpty() ? entered : replaceExtension(entered, {});
}

OutputType chosenType(int choice) {
    switch (choice) {
    case 1: return {"bmp", "image/bmp"};
    case 2: return {"jpg", "image/jpeg"};
    case 3: return {"gif", "image/gif"};
    case 4: return {"tif", "image/tiff"};
    case 5: return {"png", "image/png"};
    default: return {};
    }
}

OutputType ownType(const QString& lowerExt) {
    return {shortExtension(lowerExt), outputMimeType(lowerExt)};
}

namespace {
// A row's position is its family code less one, and the first entry of a row is the one
// familyShortExt builds its result from.
const QStringList& familyExtensions(int code) {
    static const QStringList families[8] = {{".bmp", ".dib", ".rle"},
                                            {".jpg", ".jpeg", ".jpe", ".jfif"},
                                            {".gif"},
                                            {".tif", ".tiff"},
                                            {".png"},
                                            {".emf"},
                                            {".wmf"},
                                            {".ico"}};
    static const QStringList none;
    return code >= 1 && code <= 8 ? families[code - 1] : none;
}
} // namespace

QString familyShortExt(int code) {
    const QStringList& e = familyExtensions(code);
    return e.isEmpty() ? QString() : shortExtension(e.first());
}

bool inFamily(int code, const QString& lowerExt) {
    return familyExtensions(code).contains(lowerExt);
}

// Small is tested first, so 5 x 200000 is Small, and so is an invalid QSize, whose sides are -1.
ScaleCheck checkScale(QSize s, int max) {
    if (s.width() < MinScaleSide || s.height() < MinScaleSide) return ScaleCheck::Small;
    if (s.width() > max || s.height() > max) return ScaleCheck::Big;
    return ScaleCheck::Ok;
}

// The fields 2 and 05 give 2.05; an empty whole part with 5 gives 0.5.
std::optional<double> parseDivisor(const QString& whole, const QString& fraction) {
    QString w, f;
    for (QChar c : whole)
        if (c >= u'0' && c <= u'9') w += c;
    for (QChar c : fraction)
        if (c >= u'0' && c <= u'9') f += c;
    if (w.isEmpty() && f.isEmpty()) return std::nullopt;
    if (w.isEmpty()) w = QStringLiteral("0");
    return (f.isEmpty() ? w : w + u'.' + f).toDouble();
}

namespace {
// Rounded like roundEven, held below the int range for absurd quotients.
int roundedSide(double v) {
    // Converting a double beyond the int range is undefined; 1000000000 fits and is still far
    // above both scale limits.
    return v >= 1e9 ? 1000000000 : roundEven(v);
}
} // namespace

// Halves go to the even number: 4001 x 3001 divided by 2 gives 2000 x 1500.
QSize dividedSize(QSize s, double d) {
    if (d <= 0) return {};
    return {roundedSide(s.width() / d), roundedSide(s.height() / d)};
}

// With the ratio 1.5 a width of 1000 gives 666.67, so 667.
int heightForWidth(int width, double ratio) {
    return ratio > 0 ? roundedSide(width / ratio) : 0;
}

int widthForHeight(int height, double ratio) {
    return roundedSide(height * ratio);
}

} // namespace photo
