// Loads one preview portion of 84 generated 24-megapixel JPEGs and times it
// beside `vipsthumbnail --size 206` over the same files in the same run.
// Usage: bench_preview [folder]   (the pictures are made there once)
#include "app/player_state.h"
#include "photo/preview_window.h"
#include "photo/imaging.h"
#include "photo/photo_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int Count = 84;

// One photo-like 6000 x 4000 picture (a gradient with grain, so it does not
// compress to nothing), copied under 84 names.
QStringList makePictures(const QString& folder) {
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < Count; ++i)
        files << folder + QString("/photo%1.jpg").arg(i, 2, 10, QChar('0'));
    if (QFile::exists(files.last())) return files;
    QImage img(6000, 4000, QImage::Format_RGB32);
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, 6000, 4000);
        g.setColorAt(0, QColor(40, 120, 200));
        g.setColorAt(0.5, QColor(220, 180, 60));
        g.setColorAt(1, QColor(30, 90, 40));
        p.fillRect(img.rect(), g);
    }
    QRandomGenerator rng(7);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(48)) - 24;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    img.save(files[0], "JPEG", 90);
    for (int i = 1; i < Count; ++i)
        QFile::copy(files[0], files[i]);
    return files;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    photo::initImaging();
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.filePath("pictures");
    std::printf("making %d pictures of 24 megapixels in %s\n", Count, qPrintable(folder));
    const QStringList files = makePictures(folder);

    // A screen six cells wide, so that one portion holds all 84.
    ResetState();
    ResetPhotoState();
    PhotoViewerState& s = Photo();
    s.ViewScreenWidth = 1400;
    s.ViewScreenHeight = 900;
    s.PhotoFiles = files;
    s.PhotoLastIndex = Count - 1;
    TForm14 preview(nullptr);
    preview.show();
    QElapsedTimer t;
    t.start();
    preview.Load();
    const double ours = t.nsecsElapsed() / 1e9;
    std::printf("preview portion: %d thumbnails in %.3f s\n", s.LastRunCount, ours);

    const QString vips = QStandardPaths::findExecutable("vipsthumbnail");
    if (vips.isEmpty()) {
        std::printf("vipsthumbnail not found (Debian package libvips-tools): no ratio\n");
        return 0;
    }
    QTemporaryDir out;
    QStringList args{"--size", "206", "-o", out.filePath("%s.jpg")};
    args += files;
    QProcess p;
    t.restart();
    p.start(vips, args);
    p.waitForFinished(-1);
    const double theirs = t.nsecsElapsed() / 1e9;
    std::printf("vipsthumbnail --size 206: %.3f s (exit %d)\n", theirs, p.exitCode());
    std::printf("ratio preview / vipsthumbnail: %.2f (goal: at most 1.0)\n", ours / theirs);
    return 0;
}
