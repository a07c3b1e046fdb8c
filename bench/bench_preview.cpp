// The preview of a folder of 84 different 24-megapixel JPEGs against
// `vipsthumbnail --size 206` over the same files, each run as a process of its
// own in interleaved rounds (bench/rounds.h):
//   first look   the thumbnail cache emptied before every run of ours
//   second look  the cache filled by one untimed run, as after a restart
// Usage: bench_preview [folder [rounds]]   (the pictures are made there once)
//        bench_preview run <folder>        one preview portion (the contender)
#include "photo/codecs/imaging.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo_like.h"
#include "preview_portion.h"
#include "rounds.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int Count = 84;

QStringList picturesIn(const QString& folder) {
    QStringList files;
    for (int i = 0; i < Count; ++i)
        files << folder + QString("/photo%1.jpg").arg(i, 2, 10, QChar('0'));
    return files;
}

// 84 photo-like 6000 x 4000 pictures, each its own: a gradient in colours of
// its own, shapes in places of their own, and grain (so none compresses to
// nothing), saved at quality 90. Made once per folder.
QStringList makePictures(const QString& folder) {
    QDir().mkpath(folder);
    const QStringList files = picturesIn(folder);
    QRandomGenerator rng(7);
    QImage img(6000, 4000, QImage::Format_RGB32);
    for (int i = 0; i < Count; ++i) {
        if (QFile::exists(files[i])) continue;
        bench::paintPhotoLike(img, rng, {.gradientStops = 3, .largestShape = 1200, .grain = 48});
        img.save(files[i], "JPEG", 90);
        std::printf(".");
        std::fflush(stdout);
    }
    std::printf("\n");
    return files;
}

// One preview portion of the folder on a screen six cells wide, so that it
// holds all 84; the exit status says whether all were drawn.
int runPreview(const QString& folder) {
    return bench::previewPortion(picturesIn(folder));
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "run") return runPreview(args.value(2));

    QTemporaryDir tmp;
    const QString folder = args.size() > 1 ? args[1] : tmp.filePath("pictures");
    const int rounds = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    std::printf("making %d different pictures of 24 megapixels in %s ", Count, qPrintable(folder));
    const QStringList files = makePictures(folder);
    if (QStandardPaths::findExecutable("vipsthumbnail").isEmpty()) {
        std::printf("vipsthumbnail not found (Debian package libvips-tools): no comparison\n");
        return 1;
    }

    const QString cache = tmp.filePath("cache");
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const bench::Contender ours{
        "preview", {self, "run", folder.toStdString()}, {"XDG_CACHE_HOME=" + cache.toStdString()}};
    bench::Contender theirs{
        "vipsthumbnail --size 206",
        {"vipsthumbnail", "--size", "206", "-o", tmp.filePath("out-%s.jpg").toStdString()}};
    for (const QString& f : files)
        theirs.argv.push_back(f.toStdString());

    const bench::Comparison first = bench::compare(ours, theirs, rounds, [&](int, bool oursNow) {
        if (oursNow) QDir(cache).removeRecursively();
    });
    const bench::Ratios a = bench::report(first, "first look (empty thumbnail cache)");

    QDir(cache).removeRecursively();
    const bench::Sample fill = bench::run(ours);
    std::printf("\nthe cache filled by one untimed run (%.3f s, status %d)\n", fill.wall,
                fill.status);
    const bench::Comparison second = bench::compare(ours, theirs, rounds);
    const bench::Ratios b = bench::report(second, "second look (after a restart, cache filled)");

    std::printf("\ngoals\n");
    bool met = bench::goal("first look cpu ratio", a.cpu, 0.6);
    met = bench::goal("second look wall ratio", b.wall, 0.05) && met;
    return first.failed || second.failed || fill.status != 0 ? 2 : (met ? 0 : 3);
}
