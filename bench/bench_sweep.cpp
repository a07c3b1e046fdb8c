// Seek-bar previews while a film plays: the real program plays a 1080p clip
// whose centre box is red on even and green on odd frames, while the pointer
// sweeps its seek bar back and forth for 10 s; frames shown (the box's
// red/green changes, read from the X server's screen) and the process's CPU
// are compared with the same sweep with previews turned off, in alternating
// rounds. Usage: bench_sweep KAVELO CLIP [ROUNDS] (DISPLAY names the X server).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "children.h"
#include "rounds.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double cpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    std::istringstream rest(s.substr(s.rfind(')') + 2));
    std::vector<std::string> fields{std::istream_iterator<std::string>(rest), {}};
    if (fields.size() < 13) return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / sysconf(_SC_CLK_TCK);
}

// 0 nothing, 1 red, 2 green: what most of a patch at (x, y) shows.
int colourAt(Display* dpy, int x, int y) {
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x - 8, y - 8, 16, 16, AllPlanes, ZPixmap);
    if (!img) return 0;
    int red = 0, green = 0;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const unsigned long p = XGetPixel(img, i, j);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            red += r > 160 && g < 90 && b < 90;
            green += g > 160 && r < 90 && b < 90;
        }
    XDestroyImage(img);
    return red > 160 ? 1 : green > 160 ? 2 : 0;
}

// The program's main window ("Kavelo", viewable), found from the root down.
Window findWindow(Display* dpy, Window w) {
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        XWindowAttributes a;
        const bool found = std::strcmp(name, "Kavelo") == 0 && XGetWindowAttributes(dpy, w, &a) &&
                           a.map_state == IsViewable;
        XFree(name);
        if (found) return w;
    }
    Window r, parent, *children = nullptr, hit = 0;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &r, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !hit; ++i)
        hit = findWindow(dpy, children[i]);
    if (children) XFree(children);
    return hit;
}

struct Run {
    double frames = 0, cpu = 0;
};

Run sweep(Display* dpy, const std::string& kavelo, const std::string& clip, bool previews) {
    char tmpl[] = "/tmp/kavelo-sweep-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    std::ofstream(work + "/Kavelo_settings.ini")
        << "[General]\nSeekPreviews=" << (previews ? "true" : "false") << "\n";
    setenv("KAVELO_DATA_DIR", work.c_str(), 1);
    const pid_t pid = bench::launch({kavelo, clip}, work, false);
    const int cx = DisplayWidth(dpy, 0) / 2, cy = DisplayHeight(dpy, 0) / 2;
    Run run;
    Window w = 0;
    if (!bench::waitFor([&] { return (w = findWindow(dpy, DefaultRootWindow(dpy))) != 0; }, 20) ||
        !bench::waitFor([&] { return colourAt(dpy, cx, cy) != 0; }, 20)) {
        bench::finish(pid);
        return run;
    }
    XWindowAttributes a;
    XGetWindowAttributes(dpy, w, &a);
    int wx = 0, wy = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &wx, &wy, &child);
    // The seek bar: 377 pixels, 2 in from the centred 473-wide control panel,
    // 23 below its top; the panel is the window's last 61 pixels.
    const int barLeft = wx + (a.width - 473) / 2 + 2, barY = wy + a.height - 61 + 29;
    const double cpu0 = cpuSeconds(pid);
    const auto t0 = bench::Clock::now();
    int last = colourAt(dpy, cx, cy), changes = 0, step = 0;
    while (bench::since(t0) < 10) {
        // Across the bar and back every 4 s, a move every 8 ms.
        const int phase = step++ % 500, x = phase < 250 ? phase * 377 / 250 : (500 - phase) * 377 / 250;
        XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, barLeft + x, barY);
        XFlush(dpy);
        for (int k = 0; k < 2; ++k) {
            const int c = colourAt(dpy, cx, cy);
            if (c != 0 && c != last) {
                ++changes;
                last = c;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    run.cpu = cpuSeconds(pid) - cpu0;
    run.frames = changes;
    bench::finish(pid);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_sweep KAVELO CLIP [ROUNDS]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
    std::vector<double> frames[2], cpu[2], ratio;
    for (int r = 0; r < rounds; ++r) {
        Run runs[2];
        for (int k = 0; k < 2; ++k) {
            const bool on = (r % 2 == 0) == (k == 0);
            runs[on ? 0 : 1] = sweep(dpy, argv[1], argv[2], on);
        }
        for (int i = 0; i < 2; ++i) {
            frames[i].push_back(runs[i].frames);
            cpu[i].push_back(runs[i].cpu);
        }
        if (runs[1].frames > 0) ratio.push_back(runs[0].frames / runs[1].frames);
        std::printf("round %d: previews on %.0f frames, %.2f s CPU; off %.0f frames, %.2f s CPU\n",
                    r, runs[0].frames, runs[0].cpu, runs[1].frames, runs[1].cpu);
    }
    std::sort(ratio.begin(), ratio.end());
    std::printf("\n| sweeping the seek bar for 10 s | previews on | previews off | ratio | goal |\n"
                "|---|---|---|---|---|\n");
    std::printf("| frames shown (median) | %.0f | %.0f | %.3f (%.3f–%.3f) | >= 0.97 |\n",
                bench::median(frames[0]), bench::median(frames[1]), bench::median(ratio),
                ratio.empty() ? 0 : ratio.front(), ratio.empty() ? 0 : ratio.back());
    std::printf("| CPU of the whole process (median) | %.2f s | %.2f s | | reported |\n",
                bench::median(cpu[0]), bench::median(cpu[1]));
    return 0;
}
