// The compress and scale runs of the photo tools over 20 generated
// 24-megapixel JPEGs, timed beside a loop of `vips` over the same files in
// the same run:
//   compress: vips copy in.jpg out.jpg[Q=70]   ours: quality 70
//   scale:    vips resize in.jpg out.jpg 0.25  ours: divisor 4
// Reports the time ratio (goal: at most 0.67), the output sizes, the PSNR of
// both outputs against a reference decode (goal: at least 35 dB) and peak memory.
// Usage: bench_tools compress|scale [folder]   (the pictures are made there once,
// by a child process, so their making does not count in our peak memory)
#include "photo/imaging.h"
#include "photo/jpeg_fast.h"
#include "photo/picture_jobs.h"
#include "photo/tool_rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

namespace {
constexpr int Count = 20;

QStringList pictureNames(const QString& folder) {
    QStringList files;
    for (int i = 0; i < Count; ++i)
        files << folder + QString("/photo%1.jpg").arg(i, 2, 10, QChar('0'));
    return files;
}

// One photo-like 6000 x 4000 picture (gradients, shapes and a fine grain, so it
// does not compress to nothing) at quality 90, under 20 names.
void makePictures(const QString& folder) {
    QDir().mkpath(folder);
    const QStringList files = pictureNames(folder);
    QImage img(6000, 4000, QImage::Format_RGB32);
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, 6000, 4000);
        g.setColorAt(0, QColor(40, 120, 200));
        g.setColorAt(0.5, QColor(220, 180, 60));
        g.setColorAt(1, QColor(30, 90, 40));
        p.fillRect(img.rect(), g);
        p.setPen(QPen(Qt::white, 9));
        for (int i = 0; i < 60; ++i)
            p.drawEllipse(QPoint(100 * i, 66 * i), 40 + 7 * i, 30 + 5 * i);
    }
    QRandomGenerator rng(7);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(9)) - 4;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    QByteArray bytes;
    photo::jpeg::encode(img, 90, &bytes);
    for (const QString& f : files) {
        QFile out(f);
        if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    }
}

// Peak memory of one run of a command, in MiB, measured by GNU time so that
// our own memory does not count in it; 0 when GNU time is not there.
int runMeasured(const QString& program, const QStringList& args, double* peak) {
    static const bool haveTime = QFileInfo("/usr/bin/time").isExecutable();
    if (!haveTime) return QProcess::execute(program, args);
    QTemporaryFile report;
    report.open();
    const int rc = QProcess::execute(
        "/usr/bin/time", QStringList{"-f", "%M", "-o", report.fileName(), program} + args);
    const double kib = QString::fromLatin1(report.readAll()).trimmed().toDouble();
    *peak = std::max(*peak, kib / 1024.0);
    return rc;
}

double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0;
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

double peakMiB(int who) {
    rusage u{};
    getrusage(who, &u);
    return u.ru_maxrss / 1024.0;
}

QImage decodeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return photo::jpeg::decode(f.readAll());
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    photo::initImaging();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("compress");
    if (mode == "make" && argc > 2) {
        makePictures(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (mode != "compress" && mode != "scale") {
        std::fprintf(stderr, "usage: bench_tools compress|scale [folder]\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.filePath("pictures");
    std::printf("%d pictures of 24 megapixels in %s\n", Count, qPrintable(folder));
    const QStringList files = pictureNames(folder);
    if (!QFile::exists(files.last()) &&
        QProcess::execute(QCoreApplication::applicationFilePath(), {"make", folder}) != 0)
        return 1;

    const QString vips = QStandardPaths::findExecutable("vips");
    if (vips.isEmpty()) {
        std::printf("vips not found (Debian package libvips-tools): no baseline\n");
        return 1;
    }
    const bool compress = mode == "compress";
    QTemporaryDir outs(QDir(folder).absoluteFilePath("../bench-out-XXXXXX"));
    const QString theirsDir = outs.filePath("vips"), oursDir = outs.filePath("ours");
    QDir().mkpath(theirsDir);
    QDir().mkpath(oursDir);

    // The baseline: one vips process per picture, as a loop in a shell would run it.
    double theirsPeak = 0;
    QElapsedTimer t;
    t.start();
    for (const QString& f : files) {
        const QString out = theirsDir + u'/' + QFileInfo(f).fileName();
        const QStringList args = compress ? QStringList{"copy", f, out + "[Q=70]"}
                                          : QStringList{"resize", f, out, "0.25"};
        if (runMeasured(vips, args, &theirsPeak) != 0) {
            std::printf("vips failed on %s\n", qPrintable(f));
            return 1;
        }
    }
    const double theirs = t.nsecsElapsed() / 1e9;

    // Ours: the run the tool windows start, on every core.
    t.restart();
    photo::BatchHooks hooks;
    hooks.decide = [&](int i) -> std::optional<photo::BatchJob> {
        const QString source = files[i];
        const QString target = oursDir + u'/' + QFileInfo(source).fileName();
        if (compress)
            return photo::BatchJob{target, [source](QByteArray* out, QString* err) {
                                       return photo::compressPicture(source, 70, out, err);
                                   }};
        return photo::BatchJob{target, [source](QByteArray* out, QString* err) {
                                   return photo::scalePicture(
                                       source, [](QSize s) { return photo::dividedSize(s, 4); },
                                       "image/jpeg", out, err);
                               }};
    };
    const photo::BatchResult r = photo::runBatch(int(files.size()), hooks);
    const double ours = t.nsecsElapsed() / 1e9;
    const double oursPeak = peakMiB(RUSAGE_SELF);
    if (r.written != Count) {
        std::printf("our run wrote %d of %d pictures\n", r.written, Count);
        return 1;
    }

    // Quality against a reference decode of the source (scaled with Qt's smooth filter).
    QImage reference = decodeFile(files.first());
    if (!compress)
        reference = reference.scaled(photo::dividedSize(reference.size(), 4), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    const QString name = QFileInfo(files.first()).fileName();
    const double psnrOurs = psnr(decodeFile(oursDir + u'/' + name), reference);
    const double psnrTheirs = psnr(decodeFile(theirsDir + u'/' + name), reference);
    const qint64 sizeOurs = folderBytes(oursDir), sizeTheirs = folderBytes(theirsDir);

    const char* what = compress ? "compress at quality 70" : "scale by a divisor of 4";
    std::printf("%s, %d pictures on %d cores\n", what, Count, QThread::idealThreadCount());
    std::printf("  vips loop: %7.3f s   peak memory %7.1f MiB   output %6.2f MB   PSNR %5.2f dB\n",
                theirs, theirsPeak, sizeTheirs / 1e6, psnrTheirs);
    std::printf("  ours:      %7.3f s   peak memory %7.1f MiB   output %6.2f MB   PSNR %5.2f dB\n",
                ours, oursPeak, sizeOurs / 1e6, psnrOurs);
    std::printf("  time ratio ours / vips: %.2f (goal: at most 0.67)\n", ours / theirs);
    std::printf("  size ratio ours / vips: %.3f (goal: within 0.90..1.10)\n",
                double(sizeOurs) / double(sizeTheirs));
    std::printf("  our PSNR %.2f dB (goal: at least 35)\n", psnrOurs);
    return 0;
}
