// HEIC and AVIF where speed shows, each 12 megapixels (4000 x 3000), the HEICs
// as phones write them (tiles of 512 pixels and a 320-wide thumbnail):
//   preview      first look at a folder of N HEIC and N AVIF pictures against
//                `vipsthumbnail --size 206` over the same files, wall and CPU
//                (processes of their own, interleaved rounds: bench/rounds.h)
//   viewer step  the viewer's decode of a step at a 1920 x 1080 screen, a
//                HEIC (tiled, and in one piece as heif-enc writes it) against
//                a JPEG of the same picture; and steps through the viewer
//                window itself over a folder of HEICs against one of JPEGs:
//                after a dwell (the neighbour decoded ahead) and one right
//                after the other
//   colour       the conversion of a 24 MP Display P3 JPEG decoded for a
//                1920 x 1080 window: tagged against the same pixels untagged
// Usage: bench_formats [folder [count [rounds]]]   (count: of each format, 40)
//        bench_formats run <folder>                  one preview portion
#include "photo/cache/folder_scan.h"
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/viewer/viewer_window.h"
#include "photo_like.h"
#include "preview_portion.h"
#include "rounds.h"
#include "support/tiled_heic.h"

#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <sys/resource.h>

namespace {
// A photo-like picture: gradient, shapes and grain, different for each seed.
QImage photoLike(QSize size, quint32 seed) {
    QRandomGenerator rng(seed);
    QImage img(size, QImage::Format_RGB32);
    bench::paintPhotoLike(img, rng, {});
    return img;
}

bool encode(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList picturesIn(const QString& folder, int count) {
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << folder + QString("/p%1.heic").arg(i, 2, 10, QChar('0'));
    for (int i = 0; i < count; ++i)
        files << folder + QString("/p%1.avif").arg(i, 2, 10, QChar('0'));
    return files;
}

// Made once per folder, the HEICs as a phone writes them (lossy, tiled, with
// a thumbnail), several at once.
QStringList makePictures(const QString& folder, int count) {
    QDir().mkpath(folder);
    const QStringList files = picturesIn(folder, count);
    QList<int> todo;
    for (int i = 0; i < int(files.size()); ++i)
        if (!QFile::exists(files[i])) todo << i;
    QThreadPool pool;
    for (int i : todo)
        pool.start([&files, i] {
            const QImage img = photoLike({4000, 3000}, quint32(i + 1));
            const QString part = files[i] + ".part";
            bool ok = false;
            if (files[i].endsWith(".heic")) {
                ok = tiled::writeTiledHeic(img, 512, 80, part, 320);
            } else {
                const QString png = files[i] + ".png";
                ok = img.save(png, "PNG", 100) &&
                     encode("avifenc", {"-s", "8", "-j", "2", png, files[i]});
                QFile::remove(png);
            }
            if (!ok || (files[i].endsWith(".heic") && !QFile::rename(part, files[i])))
                std::printf("cannot encode %s\n", qPrintable(files[i]));
            std::printf(".");
            std::fflush(stdout);
        });
    pool.waitForDone();
    std::printf("\n");
    return files;
}

int runPreview(const QString& folder) {
    QStringList files = QDir(folder).entryList({"*.heic", "*.avif"}, QDir::Files, QDir::Name);
    for (QString& f : files)
        f = folder + u'/' + f;
    return bench::previewPortion(files);
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Median wall milliseconds (and CPU of all threads) of a decode repeated.
struct Timing {
    double wallMs, cpuMs;
};
Timing timeDecodes(const QString& path, QSize screen, int rounds) {
    std::vector<double> walls;
    const double cpu0 = cpuSeconds();
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const photo::Decoded d =
            photo::decodePicture(path, photo::fitInto(screen), {photo::ViewerBudget, nullptr, {}});
        walls.push_back(double(t.nsecsElapsed()) / 1e6);
        if (d.image.isNull()) std::printf("cannot decode %s\n", qPrintable(path));
    }
    return {bench::median(walls), (cpuSeconds() - cpu0) * 1000 / rounds};
}
// Steps through the viewer window over the pictures of a folder (a screen of
// 1920 x 1080, the window at its first size): median milliseconds from the
// command to the picture drawn, after a dwell and without one.
struct Steps {
    double dwellMs, immediateMs;
};
Steps timeSteps(const QStringList& files, int rounds) {
    static PhotoRequestState request;
    request.ScreenWidth = 1920;
    request.ScreenHeight = 1080;
    auto* v = new TForm7g(nullptr, request);
    v->show();
    QCoreApplication::processEvents();
    // Asked after showing: opened here, not by the deferred open's timer.
    request.PhotoRequest = true;
    request.PhotoFileName = files.first();
    v->Panel6Click();
    const auto step = [&] {
        QElapsedTimer t;
        t.start();
        v->Panel3Click();
        v->Image1->repaint();
        return double(t.nsecsElapsed()) / 1e6;
    };
    const auto next = [&] {
        const PhotoViewerState& s = Photo();
        return s.PhotoFiles.value(photo::stepForward(s.PhotoIndex, s.PhotoLastIndex));
    };
    if (Photo().PhotoLastIndex < 1) {
        std::printf("the folder of %s was not listed\n", qPrintable(files.first()));
        return {};
    }
    std::vector<double> dwell, immediate;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer waited;
        waited.start();
        while (!v->decodedAhead().contains(next()) && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        dwell.push_back(step());
    }
    for (int i = 0; i < rounds; ++i)
        immediate.push_back(step());
    v->close();
    QCoreApplication::processEvents();
    return {bench::median(dwell), bench::median(immediate)};
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // lines as they come, also into a file
    const QStringList args = app.arguments();
    if (args.value(1) == "run") return runPreview(args.value(2));
    photo::initImaging();

    QTemporaryDir tmp;
    const QString folder = args.size() > 1 ? args[1] : tmp.filePath("pictures");
    const int count = args.size() > 2 ? std::max(1, args[2].toInt()) : 40;
    const int rounds = args.size() > 3 ? std::max(1, args[3].toInt()) : 5;
    std::printf("making %d HEIC and %d AVIF pictures of 12 megapixels in %s ", count, count,
                qPrintable(folder));
    const QStringList files = makePictures(folder, count);

    // Preview, first look.
    bool met = true;
    if (QStandardPaths::findExecutable("vipsthumbnail").isEmpty()) {
        std::printf("vipsthumbnail not found (Debian package libvips-tools): no comparison\n");
    } else {
        const QString cache = tmp.filePath("cache");
        const std::string self = QCoreApplication::applicationFilePath().toStdString();
        const bench::Contender ours{"preview",
                                    {self, "run", folder.toStdString()},
                                    {"XDG_CACHE_HOME=" + cache.toStdString()}};
        bench::Contender theirs{
            "vipsthumbnail --size 206",
            {"vipsthumbnail", "--size", "206", "-o", tmp.filePath("out-%s.jpg").toStdString()}};
        for (const QString& f : files)
            theirs.argv.push_back(f.toStdString());
        const bench::Comparison first =
            bench::compare(ours, theirs, rounds, [&](int, bool oursNow) {
                if (oursNow) QDir(cache).removeRecursively();
            });
        const bench::Ratios a = bench::report(first, "preview, first look (empty cache)");
        met = bench::goal("first look cpu ratio", a.cpu, 0.8) && met;
    }

    // A viewer step: the decode for a 1920 x 1080 screen, HEIC against JPEG.
    const QSize screen(1920, 1080);
    const QImage step = photoLike({4000, 3000}, 99);
    const QString jpeg = tmp.filePath("step.jpg"), png = tmp.filePath("step.png"),
                  heic = tmp.filePath("step.heic");
    const QString tiledHeic = tmp.filePath("step-tiled.heic");
    step.save(jpeg, "JPEG", 90);
    step.save(png, "PNG", 100);
    encode("heif-enc", {"-q", "80", png, "-o", heic});
    tiled::writeTiledHeic(step, 512, 80, tiledHeic, 320);
    const Timing j = timeDecodes(jpeg, screen, rounds * 2);
    const Timing h = timeDecodes(heic, screen, rounds * 2);
    const Timing t = timeDecodes(tiledHeic, screen, rounds * 2);
    std::printf("\nviewer step at 1920x1080, 12 MP: JPEG %.1f ms (cpu %.1f ms), HEIC in one piece "
                "%.1f ms (cpu %.1f ms), ratio %.2f; tiled HEIC %.1f ms (cpu %.1f ms), ratio %.2f\n",
                j.wallMs, j.cpuMs, h.wallMs, h.cpuMs, h.wallMs / j.wallMs, t.wallMs, t.cpuMs,
                t.wallMs / j.wallMs);
    met = bench::goal("tiled HEIC step against JPEG step", t.wallMs / j.wallMs, 1.5) && met;
    std::printf("  (a decode alone: the step a viewer without decodes ahead makes)\n");

    // Steps through the window: 6 pictures of each, 12 MP.
    QStringList jpegs, heics;
    QDir().mkpath(tmp.filePath("steps-jpeg"));
    QDir().mkpath(tmp.filePath("steps-heic"));
    const QString source = tmp.filePath("steps-source.png");
    for (int i = 0; i < 6; ++i) {
        const QImage pic = photoLike({4000, 3000}, quint32(200 + i));
        jpegs << tmp.filePath(QString("steps-jpeg/p%1.jpg").arg(i));
        heics << tmp.filePath(QString("steps-heic/p%1.heic").arg(i));
        pic.save(jpegs.back(), "JPEG", 90);
        pic.save(source, "PNG", 100);
        if (!encode("heif-enc", {"-q", "80", source, "-o", heics.back()}))
            std::printf("cannot encode %s\n", qPrintable(heics.back()));
    }
    const Steps js = timeSteps(jpegs, rounds * 2);
    const Steps hs = timeSteps(heics, rounds * 2);
    std::printf("viewer window steps, 12 MP at a 1920x1080 screen (median of %d):\n"
                "  after a dwell: JPEG %.2f ms, HEIC %.2f ms, ratio %.2f\n"
                "  one right after the other: JPEG %.1f ms, HEIC %.1f ms, ratio %.2f\n",
                rounds * 2, js.dwellMs, hs.dwellMs, hs.dwellMs / js.dwellMs, js.immediateMs,
                hs.immediateMs, hs.immediateMs / js.immediateMs);
    met = bench::goal("HEIC step against JPEG step, after a dwell", hs.dwellMs / js.dwellMs, 1.5) &&
          met;

    // Colour: a 24 MP Display P3 JPEG against the same pixels untagged.
    QImage p3 = photoLike({6000, 4000}, 7);
    const QString untagged = tmp.filePath("srgb.jpg"), tagged = tmp.filePath("p3.jpg");
    p3.save(untagged, "JPEG", 90);
    p3.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    p3.save(tagged, "JPEG", 90);
    {
        // The conversion is real: the same pixel differs between the two.
        const QImage a = photo::decodePicture(untagged, photo::fitInto(screen)).image;
        const QImage b = photo::decodePicture(tagged, photo::fitInto(screen)).image;
        const QColor ca = a.pixelColor(a.width() / 3, a.height() / 3),
                     cb = b.pixelColor(b.width() / 3, b.height() / 3);
        std::printf("\na pixel untagged %s, as Display P3 shown %s\n", qPrintable(ca.name()),
                    qPrintable(cb.name()));
    }
    const Timing plain = timeDecodes(untagged, screen, rounds * 2);
    const Timing conv = timeDecodes(tagged, screen, rounds * 2);
    std::printf("colour, 24 MP JPEG at 1920x1080: untagged %.1f ms, Display P3 %.1f ms, "
                "conversion adds %.1f ms\n",
                plain.wallMs, conv.wallMs, conv.wallMs - plain.wallMs);
    met = bench::goal("conversion cost (ms)", conv.wallMs - plain.wallMs, 10) && met;
    return met ? 0 : 3;
}
