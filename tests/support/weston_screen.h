// What a headless Weston of the test's own shows, read back with its
// screenshooter (the compositor runs with --debug; tests/wayland_run.sh).
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRgb>
#include <QTemporaryDir>

namespace fixtures {

// What the compositor shows now (a null image when it cannot say).
inline QImage westonScreenshot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    shooter.waitForFinished(10000);
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
}

// Pixels in the box films' red.
inline int redPixels(const QImage& img) {
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
        }
    return red;
}

} // namespace fixtures
