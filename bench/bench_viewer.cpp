// Viewer benchmark: Kavelo against qimgv, each started with the path of one
// picture of a folder of many small JPEGs (1 000, then 50 000, made here:
// each file different, the one opened solid red, the others of other hues),
// timed from the start to that picture on the screen. Both are watched the
// same way, from outside, on the X server's screen: a watcher process starts
// the viewer, reads back a strip across the screen's middle until a long run
// of red pixels shows, writes the time, kills the viewer and ends. The
// watchers run through bench/rounds.h (interleaved rounds, order alternating),
// so wall, CPU and peak memory include the viewer's.
//
// Also times, in this process, the name sort of 50 000 names (the comparison
// that upper-cases at every step against the upper-cased keys made once) and
// each folder's list (a stat per entry against readdir's entry types).
//
// Usage: bench_viewer KAVELO [ROUNDS]   (DISPLAY names the X server: viewer.sh starts one)
//        bench_viewer --watch LOG PROGRAM [ARGS...]   one watched run
#include "rounds.h"

#include "photo/cache/folder_scan.h"
#include "records/names.h"
#include "support/listed_by_stat.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Red pixels in a strip two rows high across the middle of the screen: the
// opened picture covers the middle in both viewers (Kavelo fits it to its
// centred window, qimgv shows it at its own size in its window).
int redAcrossTheMiddle(Display* dpy) {
    const int w = DisplayWidth(dpy, DefaultScreen(dpy)), h = DisplayHeight(dpy, DefaultScreen(dpy));
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), 0, h / 2, w, 2, AllPlanes, ZPixmap);
    if (!img) return 0;
    int red = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (r > 200 && g < 60 && b < 60) ++red;
        }
    XDestroyImage(img);
    return red;
}

constexpr int SeenRedPixels = 400; // both rows across 200 pixels of the picture

// One run: starts the viewer, waits for the red picture, kills the viewer.
int watch(const char* log, char** argv) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 2;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execvp(argv[0], argv);
        _exit(127);
    }
    double seen = -1;
    while (since(t0) < 60) {
        if (redAcrossTheMiddle(dpy) >= SeenRedPixels) {
            seen = since(t0);
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) break; // ended without showing it
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // The next run starts on a screen without the picture.
    while (redAcrossTheMiddle(dpy) >= SeenRedPixels)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    XCloseDisplay(dpy);
    if (seen < 0) return 1;
    std::ofstream(log, std::ios::app) << seen << '\n';
    return 0;
}

std::vector<double> readTimes(const std::string& log) {
    std::vector<double> v;
    std::ifstream f(log);
    for (double t; f >> t;)
        v.push_back(t);
    return v;
}

// A JPEG with a comment segment right after its start marker: the same
// picture, but a file of its own.
QByteArray withComment(const QByteArray& jpeg, const QByteArray& text) {
    const int len = int(text.size()) + 2;
    QByteArray segment("\xFF\xFE", 2);
    segment += char(len >> 8);
    segment += char(len & 255);
    segment += text;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray jpegOf(const QColor& c, int variant) {
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(c);
    // A few darker rows at a place of the picture's own: no two encodings alike.
    for (int y = variant % 200; y < variant % 200 + 8; ++y)
        for (int x = 0; x < 320; ++x)
            img.setPixelColor(x, y, c.darker(130));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG", 85);
    return bytes;
}

// Writes count pictures p000000.jpg... into folder; returns the path of the
// red one, in the middle of the name order.
std::string makeFolder(const QString& folder, int count) {
    QDir().mkpath(folder);
    std::vector<QByteArray> bases;
    for (int k = 0; k < 256; ++k) // hues from yellow-green to magenta: never red
        bases.push_back(jpegOf(QColor::fromHsv(60 + k * 240 / 256, 200, 200), k));
    const QByteArray red = jpegOf(QColor(255, 0, 0), 0);
    const int opened = count / 2;
    std::string openedPath;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QString::asprintf("/p%06d.jpg", i);
        const QByteArray bytes =
            withComment(i == opened ? red : bases[size_t(i) % bases.size()], QByteArray::number(i));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        if (i == opened) openedPath = path.toStdString();
    }
    return openedPath;
}

void timeSort() {
    QStringList names;
    QRandomGenerator random(7);
    for (int i = 0; i < 50000; ++i)
        names << QString::asprintf(random.bounded(2) ? "IMG_%05u.JPG" : "img_%05u.jpg",
                                   random.bounded(100000u));
    const auto best = [&](const std::function<void(QStringList&)>& sort) {
        double fastest = 1e9;
        for (int k = 0; k < 5; ++k) {
            QStringList copy = names;
            QElapsedTimer t;
            t.start();
            sort(copy);
            fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
        }
        return fastest;
    };
    const double perComparison =
        best([](QStringList& l) { std::sort(l.begin(), l.end(), records::nameLess); });
    const double keyed = best([](QStringList& l) { records::sortNames(l); });
    std::printf("\nName sort of 50 000 names (best of 5): upper-casing at each comparison "
                "%.1f ms, keys made once (records::sortNames) %.1f ms\n",
                perComparison, keyed);
}

void timeScan(const QString& folder, int count) {
    const auto best = [&](const std::function<QStringList()>& scan, QStringList* out) {
        double fastest = 1e9;
        for (int k = 0; k < 3; ++k) {
            QElapsedTimer t;
            t.start();
            *out = scan();
            fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
        }
        return fastest;
    };
    QStringList before, now;
    const double old = best([&] { return fixtures::listedByStat(folder); }, &before);
    const double typed = best([&] { return photo::scanPictureFolder(folder); }, &now);
    std::printf("  folder list of %d (in this process, best of 3): a stat per entry %.1f ms, "
                "readdir's types %.1f ms%s\n",
                count, old, typed, before == now ? "" : "  THE LISTS DIFFER");
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--watch") == 0) return watch(argv[2], argv + 3);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_viewer KAVELO [ROUNDS]\n");
        return 2;
    }
    QGuiApplication app(argc, argv); // for the JPEG encoder; never shows a window
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string kavelo = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XCloseDisplay(dpy);

    timeSort();

    QTemporaryDir work(QDir::tempPath() + "/kavelo-bench-viewer-XXXXXX");
    const QString home = work.path() + "/home"; // qimgv keeps its settings here
    QDir().mkpath(home);
    const std::vector<std::string> env = {
        "HOME=" + home.toStdString(), "XDG_CONFIG_HOME=" + home.toStdString() + "/.config",
        "XDG_CACHE_HOME=" + home.toStdString() + "/.cache",
        "KAVELO_DATA_DIR=" + work.path().toStdString() + "/kavelo-data"};

    std::printf("\nViewer benchmark: start with a picture's path to that picture on the screen, "
                "Kavelo against qimgv, %d rounds per folder.\n",
                rounds);
    bool met = true;
    for (const int count : {1000, 50000}) {
        QElapsedTimer made;
        made.start();
        const QString folder = work.path() + QString::asprintf("/pictures-%d", count);
        const std::string picture = makeFolder(folder, count);
        std::printf("\nFolder of %d pictures of 320 x 240 (made in %.1f s); opened: %s\n", count,
                    made.elapsed() / 1000.0, picture.c_str());
        timeScan(folder, count);
        const std::string logs[2] = {work.path().toStdString() + "/kavelo-" + std::to_string(count),
                                     work.path().toStdString() + "/qimgv-" + std::to_string(count)};
        const bench::Contender ours{"Kavelo", {self, "--watch", logs[0], kavelo, picture}, env};
        const bench::Contender theirs{"qimgv", {self, "--watch", logs[1], "qimgv", picture}, env};
        // One untimed run each: the folder in the page cache, qimgv past its first-run greeting.
        bench::run(ours);
        bench::run(theirs);
        for (const std::string& log : logs)
            std::remove(log.c_str());
        const bench::Comparison c = bench::compare(ours, theirs, rounds);
        const std::string title =
            std::to_string(count) + " pictures, watcher processes (start, picture seen, kill)";
        bench::report(c, title.c_str());
        const std::vector<double> a = readTimes(logs[0]), b = readTimes(logs[1]);
        std::vector<double> ratios;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            ratios.push_back(a[i] / b[i]);
        const bench::Spread r = bench::spread(ratios);
        std::printf("  start to picture on screen: Kavelo %.3f s, qimgv %.3f s (medians)\n",
                    bench::median(a), bench::median(b));
        std::printf("  ratio seen  Kavelo / qimgv: %.3f (rounds %.3f .. %.3f)\n", r.median, r.low,
                    r.high);
        if (count == 50000) met = bench::goal("start to picture ratio", r.median, 0.5) && met;
        if (c.failed || a.size() != size_t(rounds) || b.size() != size_t(rounds)) {
            std::printf("  some runs did not show the picture\n");
            met = false;
        }
    }
    std::printf("\nMethod: each round runs one watcher per viewer (order alternating); the "
                "watcher starts the viewer with the red picture's path, reads back a 2-pixel "
                "strip across the screen's middle (XGetImage) every 2 ms until 400 of its pixels "
                "are red, records that time, then kills the viewer (SIGKILL) and waits for the "
                "screen to clear. Wall, CPU and peak memory come from wait4 on the watcher and "
                "include the viewer it reaped. The first run of each viewer on each folder is "
                "not timed.\n");
    return met ? 0 : 1;
}
