// Seek-bar previews: the engine's preview core against the way a separate
// mpv process makes the same frame (thumbfast's way: a process that seeks to
// the point and writes one frame 200 pixels wide), on a two-hour 1080p H.264
// film with a keyframe every 10 s made at run time. Rounds alternate their
// order; every figure is the median with the spread of the per-round ratios.
//
//   first hover   a new core opens the film and makes a keyframe frame
//   rest          the same core, the exact frame at a new point
//   mpv process   mpv --start=T --frames=1 --vo=image, to exit
//
// Usage: bench_seek_previews FILM [ROUNDS]
#include "engine/mpv_library.h"
#include "engine/preview_core.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds from the request to the frame; -1 when none came within 10 s.
double frameTime(TPreviewCore& core, const QString& film, double at, bool exact) {
    QEventLoop loop;
    bool got = false;
    const auto c = QObject::connect(&core, &TPreviewCore::frameReady, &loop,
                                    [&](const QString&, double s, bool e, const QImage&) {
                                        if (s == at && e == exact) {
                                            got = true;
                                            loop.quit();
                                        }
                                    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    core.request(film, at, exact, 200);
    loop.exec();
    QObject::disconnect(c);
    return got ? double(t.nsecsElapsed()) / 1e6 : -1;
}

double mpvProcess(const QString& film, double at, const QString& out) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start("mpv", {"--no-config", "--really-quiet", "--ao=null", "--aid=no", "--sid=no",
                    "--vo=image", "--vo-image-format=png", "--vo-image-outdir=" + out,
                    "--start=" + QString::number(at, 'f', 3), "--frames=1",
                    "--vf=scale=w=200:h=-2", "--demuxer-readahead-secs=0", "--vd-lavc-threads=2",
                    "--hr-seek=yes", film});
    p.waitForFinished(30000);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILM [ROUNDS]\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (!mpvlib::api()) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(mpvlib::loadError()));
        return 1;
    }
    const QString film = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 9;
    QTemporaryDir out;
    std::vector<double> first, rest, process, firstRatio, restRatio;
    for (int r = 0; r < rounds; ++r) {
        // Points of the film's middle hour, as a pointer would find them.
        const double at = 1800 + QRandomGenerator::global()->bounded(3600000) / 1000.0;
        const double next = 1800 + QRandomGenerator::global()->bounded(3600000) / 1000.0;
        double f = 0, e = 0, m = 0;
        auto ours = [&] {
            TPreviewCore core;
            f = frameTime(core, film, at, false);
            e = frameTime(core, film, next, true);
            core.release();
        };
        if (r % 2 == 0) {
            ours();
            m = mpvProcess(film, at, out.path());
        } else {
            m = mpvProcess(film, at, out.path());
            ours();
        }
        if (f < 0 || e < 0) {
            std::fprintf(stderr, "round %d: no frame\n", r);
            return 1;
        }
        first.push_back(f);
        rest.push_back(e);
        process.push_back(m);
        firstRatio.push_back(f / m);
        restRatio.push_back(e / m);
        std::printf("round %d: first hover %.0f ms, rest %.0f ms, mpv process %.0f ms\n", r, f, e,
                    m);
    }
    auto spread = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v.front(), v.back());
    };
    const auto [f0, f1] = spread(firstRatio);
    const auto [e0, e1] = spread(restRatio);
    std::printf("\n| measure | median | goal |\n|---|---|---|\n");
    std::printf("| first hover to frame | %.0f ms | at most 150 ms |\n", median(first));
    std::printf("| first hover against an mpv process | %.2f (%.2f–%.2f) | at most 0.5 |\n",
                median(firstRatio), f0, f1);
    std::printf("| resting at a new point, exact frame | %.0f ms (%.2f–%.2f of mpv) | within 250 ms |\n",
                median(rest), e0, e1);
    std::printf("| mpv process, seek and write | %.0f ms | baseline |\n", median(process));
    return 0;
}
