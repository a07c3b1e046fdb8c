#pragma once
// The rules of the compress, transform and scale tools with no window in
// them: output names, formats and families, and the scale arithmetic.

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace photo {

// The tools' messages.
inline QString ReadyText() {
    return QCoreApplication::translate("photo", "IT IS READY");
}
inline QString FolderExistsText() {
    return QCoreApplication::translate("photo", "The folder with this name already exists");
}
inline QString NumberZeroText() {
    return QCoreApplication::translate("photo", "Number zero");
}
inline QString ScaleSmallText() {
    return QCoreApplication::translate("photo", "The scale is small");
}
inline QString ScaleBigText() {
    return QCoreApplication::translate("photo", "The big scale");
}
inline QString NotScaledText() {
    return QCoreApplication::translate("photo", "This file is not scaled");
}
inline QString NoneScaledText() {
    return QCoreApplication::translate("photo", "These files are not scaled");
}
inline QString notTransformedText(const QString& shortExt) {
    return QCoreApplication::translate("photo",
                                       "This file will not be transformed to a format %1 type")
        .arg(shortExt);
}

// File name of a path (after the last separator).
QString fileNameOf(const QString& path);
// The path with the extension of its file name replaced by ext (with its dot);
// a name without an extension gets ext appended.
QString replaceExtension(const QString& path, const QString& ext);

// Output of a single-picture run: the entered name gets the source's extension
// unless it already ends in exactly that (letter case counts), then its last
// extension becomes "." + shortExt. a.png + "b" -> b.jpg; + "b.jpg" -> b.jpg.jpg.
QString singleOutputName(const QString& entered, const QString& source, const QString& shortExt);

// The compress tool's folder: the entered name without its extension.
QString compressFolderName(const QString& entered);

// A format an output is written in: short extension and MIME type; the MIME
// type is empty for the formats without an encoder, both for no type at all.
struct OutputType {
    QString shortExt;
    QString mime;
    bool isNone() const { return shortExt.isEmpty(); }
};
// The transform and scale tools' format choices 1..5: BMP, JPEG, GIF, TIFF, PNG.
OutputType chosenType(int choice);
// A source's own type by its lower-cased extension (EMF, WMF, ICO: no encoder;
// ".jpa" and unknowns: no type).
OutputType ownType(const QString& lowerExt);

// The families of the copy and move jobs, codes 1..8: BMP, JPEG, GIF, TIFF,
// PNG, EMF, WMF, ICO. ".jpa" is in none.
QString familyShortExt(int code);
bool inFamily(int code, const QString& lowerExt);

// Scale limits: a typed size up to 99999; "Result" and the per-picture test of
// an all-pictures run up to 100000. At least 10 everywhere.
constexpr int MinScaleSide = 10;
constexpr int TypedScaleMax = 99999;
constexpr int ComputedScaleMax = 100000;
enum class ScaleCheck { Ok, Small, Big };
ScaleCheck checkScale(QSize s, int max);

// The divisor whole.fraction from the digits of the two fields ("0" when the
// whole part has none); nullopt when neither has a digit ("Number zero").
std::optional<double> parseDivisor(const QString& whole, const QString& fraction);
// A size divided by d, each side rounded (halves to even).
QSize dividedSize(QSize s, double d);
// The linked fields: height from a typed width and width from a typed height,
// by the picture's width / height ratio, rounded.
int heightForWidth(int width, double ratio);
int widthForHeight(int height, double ratio);

} // namespace photo
