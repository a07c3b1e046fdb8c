#pragma once
// Pictures in the formats Qt does not write, made at test time with Debian's
// own encoders (heif-enc, avifenc, cjxl) from a PNG Qt writes.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace encoded {

// Runs an encoder; true when it exits with 0.
inline bool run(const QString& program, const QStringList& args, QByteArray* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) return false;
    p.closeWriteChannel();
    const bool ok =
        p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output) *output = p.readAll();
    return ok;
}

// Encodes a PNG source into `out` by the extension of `out` (".heic", ".avif",
// ".jxl"); lossless where the encoder offers it, so pixels can be compared.
inline bool encode(const QString& png, const QString& out, const QStringList& extra = {}) {
    if (out.endsWith(".heic") || out.endsWith(".heif"))
        return run("heif-enc", QStringList{"-q", "95"} + extra + QStringList{"-o", out, png});
    if (out.endsWith(".avif"))
        return run("avifenc",
                   QStringList{"-s", "10", "-l", "-j", "2"} + extra + QStringList{png, out});
    if (out.endsWith(".jxl"))
        return run("cjxl", QStringList{"-d", "0", "-e", "1"} + extra + QStringList{png, out});
    return false;
}

// A picture w x h in four flat quarters (red, green, blue, white from the top
// left, clockwise), saved as PNG then encoded into `out`.
inline QString quarters(const QString& out, int w, int h, const QStringList& extra = {}) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, low = y >= h / 2;
            img.setPixel(x, y,
                         !low ? (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0))
                              : (right ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
        }
    const QString png = out + ".src.png";
    if (!img.save(png, "PNG")) return {};
    return encode(png, out, extra) ? out : QString();
}

} // namespace encoded
