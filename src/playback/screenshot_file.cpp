/*
 * Encodes a picture in memory and stores it under the first free name in a folder. The encoding
 * comes before any work on the disk, so a picture that cannot be encoded creates neither folder
 * nor file. Each way out gives a ScreenshotResult with a message ready to show, and the failures
 * build theirs through failed().
 */
#include "playback/screenshot_file.h"
#include <QCoreApplication>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <cerrno>

namespace playback {

namespace {
ScreenshotResult failed(const QString& folder, records::IoStatus st) {
    return {
        {},
        st,
        QCoreApplication::translate("screenshot_file", "The screenshot cannot be saved in %1: %2")
            .arg(folder, st.message)};
}

// "Film 0-00-01.000.png" -> "Film 0-00-01.000 (n).png".
QString numbered(const QString& name, int n) {
    if (n == 1) return name;
    // The last dot is the extension's; the one before the milliseconds must stay in the name. The
    // name needs a dot for this split to work.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral(" (%1)").arg(n) + name.mid(dot);
}
} // namespace

ScreenshotResult saveScreenshot(const QString& folder, const QString& name, const QImage& image,
                                const QString& format) {
    if (image.isNull()) return failed(folder, records::IoStatus::fromErrno(ENODATA));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == QLatin1String("jpg") ? "jpeg" : "png");
    if (format == QLatin1String("jpg")) writer.setQuality(92);
    if (!writer.write(image)) return failed(folder, records::IoStatus::fromErrno(EIO));
    // Cleared so that a value left by an earlier call is not reported as the reason; EACCES stands
    // in when mkpath sets none.
    errno = 0;
    if (!QDir().mkpath(folder)) // its last mkdir tells why
        return failed(folder, records::IoStatus::fromErrno(errno ? errno : EACCES));
    for (int n = 1; n < 1000; ++n) {
        const QString path = QDir(folder).filePath(numbered(name, n));
        records::NewFile file(path);
        if (!file.isOpen()) return failed(folder, file.status());
        file.write(bytes);
        const records::IoStatus st =
            file.commit(records::Durability::Flushed, records::Placement::KeepExisting);
        if (st)
            return {path, st,
                    QCoreApplication::translate("screenshot_file", "Screenshot: ") +
                        QFileInfo(path).fileName()};
        // Only a taken name leads to the next number; another error would not go away under a new
        // name.
        if (st.code != EEXIST) return failed(folder, st);
    }
    // Reached when the plain name and the numbers 2 to 999 are all taken.
    return failed(folder, records::IoStatus::fromErrno(EEXIST));
}

} // namespace playback
