// The compress and scale runs of the photo tools over 20 different
// 24-megapixel JPEGs made at run time, each contender a process of its own in
// interleaved rounds (bench/rounds.h):
//   compress at quality 70: ours against a loop of `vips copy in out[Q=70]`
//     (and its output size against `cjpeg -quality 70 -optimize`)
//     (one process a picture: the vips CLI has no batch form for it), and
//     against today's whole-picture road; a single vips run over one picture
//     and one over a 64 x 64 picture give vips's per-process start cost.
//   scale by a divisor of 4: ours against one `vipsthumbnail` process over all
//     files (shrink-on-load, the same output size, quality 75 as ours), and
//     against today's whole-picture road.
// Reports wall, CPU and peak-memory ratios with their spread, output sizes and
// the PSNR of both outputs of the first picture against a reference decode.
// Usage: bench_tools compress|scale [folder] [rounds]
//   (the pictures are made in folder once, by a child process)
// Run modes, used by the benchmark itself:
//   bench_tools make <folder>
//   bench_tools run compress|scale|compress-whole|scale-whole <folder> <out>
#include "rounds.h"

#include "photo/codecs/imaging.h"
#include "photo/codecs/jpeg_fast.h"
#include "photo/tools/picture_jobs.h"
#include "photo/tools/tool_rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>

namespace {
constexpr int Count = 20;
constexpr int Width = 6000, Height = 4000;
constexpr int Quality = 70;      // compress
constexpr int Divisor = 4;       // scale
constexpr int ScaleQuality = 75; // what the scale tool's JPEG encoder uses

QStringList pictureNames(const QString& folder) {
    QStringList files;
    for (int i = 0; i < Count; ++i)
        files << folder + QString("/photo%1.jpg").arg(i, 2, 10, QChar('0'));
    return files;
}

// A photo-like picture of its own for each seed: a sky-and-ground gradient
// in its own colours, shapes in their own places and a grain, at quality 90.
QByteArray makePicture(quint32 seed) {
    QRandomGenerator rng(seed);
    auto colour = [&] {
        return QColor::fromHsv(int(rng.bounded(360)), 60 + int(rng.bounded(160)),
                               60 + int(rng.bounded(180)));
    };
    QImage img(Width, Height, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, rng.bounded(Width), Height);
    g.setColorAt(0, colour());
    g.setColorAt(0.45, colour());
    g.setColorAt(1, colour());
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.bounded(Width), rng.bounded(Height));
        const double r = 50 + rng.bounded(900);
        QRadialGradient rg(c, r);
        rg.setColorAt(0, colour());
        rg.setColorAt(1, Qt::transparent);
        p.setBrush(rg);
        p.setPen(QPen(colour(), 1 + rng.bounded(12)));
        if (i % 3 == 0)
            p.drawRect(QRectF(c, QSizeF(r * 1.5, r)));
        else
            p.drawEllipse(c, r, r * (0.4 + rng.bounded(1.0)));
    }
    p.end();
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const quint32 r = rng.generate();
            const int n = int(r % 11) - 5;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + int((r >> 8) % 11) - 5, 255));
        }
    }
    QByteArray bytes;
    photo::jpeg::encode(img, 90, &bytes);
    return bytes;
}

int makePictures(const QString& folder) {
    QDir().mkpath(folder);
    const QStringList files = pictureNames(folder);
    for (int i = 0; i < Count; ++i) {
        QFile out(files[i]);
        if (!out.open(QIODevice::WriteOnly) || out.write(makePicture(quint32(1000 + i))) <= 0)
            return 1;
    }
    QImage tiny(64, 64, QImage::Format_RGB32);
    tiny.fill(Qt::darkCyan);
    tiny.save(folder + "/tiny.jpg", "JPEG", 90);
    return 0;
}

// Ours: the run the tool windows start, on every core, over every picture.
int runOurs(const QString& mode, const QString& folder, const QString& outDir) {
    photo::initImaging();
    QDir().mkpath(outDir);
    const QStringList files = pictureNames(folder);
    const bool compress = mode.startsWith("compress");
    const bool whole = mode.endsWith("-whole");
    photo::BatchHooks hooks;
    hooks.decide = [&](int i) -> std::optional<photo::BatchJob> {
        const QString source = files[i];
        const QString target = outDir + u'/' + QFileInfo(source).fileName();
        if (compress)
            return photo::BatchJob{
                target, [source, whole](QByteArray* out, QString* err) {
                    return whole ? photo::compressPictureWhole(source, Quality, out, err)
                                 : photo::compressPicture(source, Quality, out, err);
                }};
        return photo::BatchJob{
            target, [source, whole](QByteArray* out, QString* err) {
                const auto by = [](QSize s) { return photo::dividedSize(s, Divisor); };
                return whole ? photo::scalePictureWhole(source, by, "image/jpeg", out, err)
                             : photo::scalePicture(source, by, "image/jpeg", out, err);
            }};
    };
    const photo::BatchResult r = photo::runBatch(int(files.size()), hooks);
    return r.written == Count ? 0 : 1;
}

double psnr(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size()) return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double se = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            const int dr = qRed(p[c]) - qRed(q[c]), dg = qGreen(p[c]) - qGreen(q[c]),
                      db = qBlue(p[c]) - qBlue(q[c]);
            se += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = se / (3.0 * x.width() * x.height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

qint64 folderBytes(const QString& folder) {
    qint64 sum = 0;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files))
        sum += fi.size();
    return sum;
}

QImage decodeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return photo::jpeg::decode(f.readAll());
}

std::string shellQuote(const QString& s) {
    QString q = s;
    q.replace("'", "'\\''");
    return ("'" + q + "'").toStdString();
}

// A loop in a shell, one vips process a picture.
bench::Contender vipsLoop(const std::string& name, const QStringList& files,
                          const QString& outDir) {
    std::string script = "set -e; ";
    for (const QString& f : files)
        script +=
            "vips copy " + shellQuote(f) + " " +
            shellQuote(outDir + u'/' + QFileInfo(f).fileName() + QString("[Q=%1]").arg(Quality)) +
            "; ";
    return {name, {"sh", "-c", script}};
}
} // namespace

int main(int argc, char** argv) {
    // A core application: the tools need no window, and vips has none either.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1, "compress");
    if (mode == "make" && args.size() > 2) return makePictures(args[2]);
    if (mode == "run" && args.size() > 4) return runOurs(args[2], args[3], args[4]);
    if (mode != "compress" && mode != "scale") {
        std::fprintf(stderr, "usage: bench_tools compress|scale [folder] [rounds]\n");
        return 2;
    }
    const bool compress = mode == "compress";
    QTemporaryDir tmp;
    const QString folder =
        args.size() > 2 ? QDir(args[2]).absolutePath() : tmp.filePath("pictures");
    const int rounds = args.size() > 3 ? std::max(1, args[3].toInt()) : 5;
    const QStringList files = pictureNames(folder);
    if (!QFile::exists(folder + "/tiny.jpg") &&
        QProcess::execute(QCoreApplication::applicationFilePath(), {"make", folder}) != 0)
        return 1;
    for (const char* tool : {"vips", "vipsthumbnail"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::printf("%s not found (Debian package libvips-tools): no baseline\n", tool);
            return 1;
        }
    std::printf("%d different pictures of %d x %d in %s (%.1f MB), %d cores\n", Count, Width,
                Height, qPrintable(folder), folderBytes(folder) / 1e6, QThread::idealThreadCount());

    QTemporaryDir outs(QDir(folder).absoluteFilePath("../bench-out-XXXXXX"));
    const QString oursDir = outs.filePath("ours"), wholeDir = outs.filePath("whole"),
                  theirsDir = outs.filePath("vips"), scratch = outs.filePath("scratch");
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const auto ours = [&](const char* name, const char* runMode, const QString& dir) {
        return bench::Contender{name,
                                {self, "run", runMode, folder.toStdString(), dir.toStdString()}};
    };
    // Outputs are removed before each run, so no run writes over another's files.
    const auto clean = [&](int, bool) {
        for (const QString& d : {oursDir, wholeDir, theirsDir, scratch}) {
            QDir(d).removeRecursively();
            QDir().mkpath(d);
        }
    };

    const bench::Contender streamed = ours("ours", compress ? "compress" : "scale", oursDir);
    const bench::Contender today =
        ours("today (whole pictures)", compress ? "compress-whole" : "scale-whole", wholeDir);
    bench::Contender theirs;
    if (compress) {
        theirs = vipsLoop("vips copy, 20 processes", files, theirsDir);
    } else {
        std::vector<std::string> argv = {
            "vipsthumbnail", "--size",
            QString("%1x%2").arg(Width / Divisor).arg(Height / Divisor).toStdString(), "-o",
            (theirsDir + QString("/%s.jpg[Q=%1]").arg(ScaleQuality)).toStdString()};
        for (const QString& f : files)
            argv.push_back(f.toStdString());
        theirs = {"vipsthumbnail, 1 process", argv};
    }

    std::printf("\n%s, %d pictures\n",
                compress ? "compress at quality 70" : "scale by a divisor of 4", Count);
    const bench::Comparison vsVips = bench::compare(streamed, theirs, rounds, clean);
    const bench::Ratios rv = bench::report(vsVips, compress ? "ours against the vips loop"
                                                            : "ours against vipsthumbnail");
    const bench::Comparison vsToday = bench::compare(streamed, today, rounds, clean);
    const bench::Ratios rt = bench::report(vsToday, "ours against today's whole-picture road");
    if (compress) {
        // vips's per-process start: one 24 MP picture, and a 64 x 64 one.
        const bench::Contender one{
            "vips copy, 1 picture",
            {"vips", "copy", files.first().toStdString(),
             (scratch + QString("/one.jpg[Q=%1]").arg(Quality)).toStdString()}};
        const bench::Contender tiny{"vips copy, 64 x 64",
                                    {"vips", "copy", (folder + "/tiny.jpg").toStdString(),
                                     (scratch + "/tiny.jpg[Q=70]").toStdString()}};
        bench::report(bench::compare(one, tiny, rounds, clean),
                      "vips over one picture against vips's start alone");
    }
    if (vsVips.failed || vsToday.failed) return 1;

    // The outputs of the last round of each (clean runs before, not after).
    bench::run(streamed);
    bench::run(theirs);
    QImage reference = decodeFile(files.first());
    if (!compress)
        reference = reference.scaled(photo::dividedSize(reference.size(), Divisor),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString name = QFileInfo(files.first()).fileName();
    const double psnrOurs = psnr(decodeFile(oursDir + u'/' + name), reference);
    const double psnrTheirs = psnr(decodeFile(theirsDir + u'/' + name), reference);
    const qint64 sizeOurs = folderBytes(oursDir), sizeTheirs = folderBytes(theirsDir);
    std::printf("\noutputs: ours %.2f MB, %s %.2f MB (ratio %.3f); PSNR of the first picture: "
                "ours %.2f dB, theirs %.2f dB\n",
                sizeOurs / 1e6, compress ? "vips" : "vipsthumbnail", sizeTheirs / 1e6,
                double(sizeOurs) / double(std::max<qint64>(1, sizeTheirs)), psnrOurs, psnrTheirs);

    // The coding against libjpeg's own optimised tables: each source decoded
    // and encoded by `cjpeg -quality 70 -optimize`; and how many of our
    // copies came out larger than their originals.
    double vsCjpeg = 0;
    if (compress) {
        const QString cjpegDir = outs.filePath("cjpeg");
        QDir().mkpath(cjpegDir);
        std::string script = "set -e; ";
        for (const QString& f : files)
            script += "djpeg " + shellQuote(f) + " | cjpeg -quality " + std::to_string(Quality) +
                      " -optimize -outfile " +
                      shellQuote(cjpegDir + u'/' + QFileInfo(f).fileName()) + "; ";
        if (QProcess::execute("sh", {"-c", QString::fromStdString(script)}) != 0) return 1;
        const qint64 sizeCjpeg = folderBytes(cjpegDir);
        int larger = 0;
        for (const QString& f : files)
            larger +=
                QFileInfo(oursDir + u'/' + QFileInfo(f).fileName()).size() > QFileInfo(f).size();
        vsCjpeg = double(sizeOurs) / double(std::max<qint64>(1, sizeCjpeg));
        std::printf("coding: ours %.2f MB, cjpeg -quality %d -optimize %.2f MB (ratio %.3f); "
                    "%d of %d copies larger than their originals\n",
                    sizeOurs / 1e6, Quality, sizeCjpeg / 1e6, vsCjpeg, larger, Count);
    }

    std::printf("\ngoals\n");
    bool met = true;
    if (compress) {
        met &= bench::goal("output size, ours / cjpeg -optimize", vsCjpeg, 1.02);
        met &= bench::goal("peak memory, ours / vips", rv.peak, 0.6);
        met &= bench::goal("wall time, ours / today", rt.wall, 1.0);
    } else {
        met &= bench::goal("peak memory, ours / today", rt.peak, 1.0);
        met &= bench::goal("wall time, ours / today", rt.wall, 1.0);
    }
    std::printf("  goal PSNR of ours >= 35 dB: %s (%.2f)\n", psnrOurs >= 35 ? "met" : "NOT met",
                psnrOurs);
    return met ? 0 : 3;
}
