// Playback benchmark: Kavelo against a bare libmpv program (bare_player, mpv's
// own OpenGL output) on the same clip, and Kavelo's start without a file
// against two minimal Qt windows: one that links libmpv at load time, and one
// with Qt alone (the program itself loads libmpv only after its window is up,
// so the Qt-only window is the stricter baseline). Both players are watched
// the same way, from outside, on the X server's screen: the clip shows a box
// at its centre that is red on even and green on odd frames, so its first
// appearance is the first frame on screen and each red/green change a frame
// shown. Rounds are interleaved so that both sides see the same machine, and
// the order alternates from round to round; every ratio is given with the
// spread of its per-round values.
//
// Usage: bench_playback KAVELO BARE_PLAYER MINIMAL_WINDOW QT_WINDOW CLIP [ROUNDS]
// (DISPLAY must name the X server to measure on; run.sh starts one.)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "children.h"
#include "rounds.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool waitFor(const std::function<bool()>& cond, double seconds) {
    return bench::waitFor(cond, seconds, std::chrono::milliseconds(2));
}

pid_t launch(const std::vector<std::string>& argv, const std::string& dir) {
    return bench::launch(argv, dir, false);
}

// CPU seconds (user + system) a process has used so far.
double cpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    const size_t close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    size_t p = close + 2;
    while (p < s.size()) {
        const size_t q = s.find(' ', p);
        fields.push_back(s.substr(p, q - p));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    if (fields.size() < 13) return 0;
    // Fields 14 and 15 of the file (utime, stime) are 12 and 13 after the name.
    return (std::stod(fields[11]) + std::stod(fields[12])) / sysconf(_SC_CLK_TCK);
}

double residentMiB(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct ScreenProbe {
    Display* dpy = XOpenDisplay(nullptr);
    Window root = dpy ? DefaultRootWindow(dpy) : 0;
    int cx = dpy ? DisplayWidth(dpy, DefaultScreen(dpy)) / 2 : 0;
    int cy = dpy ? DisplayHeight(dpy, DefaultScreen(dpy)) / 2 : 0;

    // 0 nothing, 1 red, 2 green: the colour most of a 16 x 16 patch at the centre shows.
    int centre() const {
        XImage* img = XGetImage(dpy, root, cx - 8, cy - 8, 16, 16, AllPlanes, ZPixmap);
        if (!img) return 0;
        int red = 0, green = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                if (r > 160 && g < 90 && b < 90) ++red;
                if (g > 160 && r < 90 && b < 90) ++green;
            }
        XDestroyImage(img);
        if (red > 160) return 1;
        if (green > 160) return 2;
        return 0;
    }

    bool viewableWindowNamed(Window w, const char* prefix) const {
        char* name = nullptr;
        bool found = false;
        if (XFetchName(dpy, w, &name) && name) {
            XWindowAttributes a;
            found = std::strncmp(name, prefix, std::strlen(prefix)) == 0 &&
                    XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
            XFree(name);
        }
        if (found) return true;
        Window r, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, w, &r, &parent, &children, &n)) return false;
        for (unsigned i = 0; i < n && !found; ++i)
            found = viewableWindowNamed(children[i], prefix);
        if (children) XFree(children);
        return found;
    }
};

using bench::median;

// Per-round ratios of two sides measured in the same rounds (a round where
// either side failed gives none).
std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] > 0 && b[i] > 0) r.push_back(a[i] / b[i]);
    return r;
}

// Side i's turn in round r when the order alternates: 0 runs first on even rounds.
int sideAt(int r, int k) {
    return r % 2 == 0 ? k : 1 - k;
}

struct Player {
    const char* name;
    std::vector<std::string> argv;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(
            stderr,
            "usage: bench_playback KAVELO BARE_PLAYER MINIMAL_WINDOW QT_WINDOW CLIP [ROUNDS]\n");
        return 2;
    }
    const std::string kavelo = argv[1], bare = argv[2], minimal = argv[3], qtOnly = argv[4],
                      clip = argv[5];
    const int rounds = argc > 6 ? std::atoi(argv[6]) : 10;
    ScreenProbe screen;
    if (!screen.dpy) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    char tmpl[] = "/tmp/kavelo-bench-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    setenv("KAVELO_DATA_DIR", work.c_str(), 1);

    const Player players[] = {{"Kavelo", {kavelo, clip}}, {"bare libmpv", {bare, clip}}};

    // 1. Open to first frame on screen (0: not seen within the wait).
    std::vector<double> firstFrame[2];
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 2; ++k) {
            const int i = sideAt(r, k);
            waitFor([&] { return screen.centre() == 0; }, 5);
            const auto t0 = bench::Clock::now();
            const pid_t pid = launch(players[i].argv, work);
            firstFrame[i].push_back(
                waitFor([&] { return screen.centre() != 0; }, 20) ? bench::since(t0) : 0);
            bench::finish(pid);
        }

    // 2. Playing: CPU and frames shown over 20 s, from the first frame on.
    constexpr double PlaySeconds = 20;
    std::vector<double> cpu[2], frames[2];
    const int playRounds = std::max(2, rounds / 5);
    for (int r = 0; r < playRounds; ++r)
        for (int k = 0; k < 2; ++k) {
            const int i = sideAt(r, k);
            waitFor([&] { return screen.centre() == 0; }, 5);
            const pid_t pid = launch(players[i].argv, work);
            if (!waitFor([&] { return screen.centre() != 0; }, 20)) {
                bench::finish(pid);
                cpu[i].push_back(0);
                frames[i].push_back(0);
                continue;
            }
            const double cpu0 = cpuSeconds(pid);
            const auto t0 = bench::Clock::now();
            int last = screen.centre(), changes = 0;
            while (bench::since(t0) < PlaySeconds) {
                const int c = screen.centre();
                if (c != 0 && c != last) {
                    ++changes;
                    last = c;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            cpu[i].push_back(cpuSeconds(pid) - cpu0);
            frames[i].push_back(changes);
            bench::finish(pid);
        }

    // 3. Start without a file: window mapped, and memory after 5 s, against
    // both minimal windows; the three start in a rotating order.
    const Player starters[] = {
        {"Kavelo", {kavelo}}, {"minimal Qt + libmpv", {minimal}}, {"minimal Qt", {qtOnly}}};
    const char* names[] = {"Kavelo", "Minimal", "Minimal"};
    std::vector<double> startUp[3], memory[3];
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 3; ++k) {
            const int i = (r + k) % 3;
            const auto t0 = bench::Clock::now();
            const pid_t pid = launch(starters[i].argv, work);
            startUp[i].push_back(
                waitFor([&] { return screen.viewableWindowNamed(screen.root, names[i]); }, 20)
                    ? bench::since(t0)
                    : 0);
            if (r < 3) {
                std::this_thread::sleep_for(
                    std::chrono::duration<double>(std::max(0.0, 5 - bench::since(t0))));
                memory[i].push_back(residentMiB(pid));
            }
            bench::finish(pid);
        }

    auto row = [](const char* what, const std::vector<double>& k, const std::vector<double>& base,
                  const char* unit, const char* goal) {
        const bench::Spread s = bench::spread(ratios(k, base));
        std::printf("| %-48s | %10.3f %-4s | %10.3f %-4s | %6.2f | %5.2f .. %-5.2f | %-10s |\n",
                    what, median(k), unit, median(base), unit, s.median, s.low, s.high, goal);
    };
    std::printf("\nPlayback benchmark: %d rounds (first frame, start-up), %d rounds of %.0f s "
                "playing; medians; the order alternates from round to round.\nClip: %s\n\n",
                rounds, playRounds, PlaySeconds, clip.c_str());
    std::printf("| %-48s | %15s | %15s | %6s | %-14s | %-10s |\n", "measure", "Kavelo", "baseline",
                "ratio", "ratio spread", "goal");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(50, '-').c_str(), std::string(17, '-').c_str(),
                std::string(17, '-').c_str(), std::string(8, '-').c_str(),
                std::string(16, '-').c_str(), std::string(12, '-').c_str());
    row("open to first frame (vs bare libmpv)", firstFrame[0], firstFrame[1], "s", "<= 1.1");
    row("CPU while playing 20 s (vs bare libmpv)", cpu[0], cpu[1], "s", "<= 1.05");
    row("frames shown in 20 s (vs bare libmpv)", frames[0], frames[1], "", ">= 0.97");
    row("start to window mapped (vs Qt + libmpv)", startUp[0], startUp[1], "s", "<= 1.2");
    row("start to window mapped (vs Qt alone)", startUp[0], startUp[2], "s", "");
    row("resident memory idle after 5 s (vs Qt + libmpv)", memory[0], memory[1], "MiB",
        "<= 100 MiB");
    row("resident memory idle after 5 s (vs Qt alone)", memory[0], memory[2], "MiB", "");
    std::printf(
        "\nMethod: each program is started by this harness; the first frame is the first "
        "moment a 16x16 patch at the screen centre reads back from the X server (XGetImage) "
        "as the clip's red or green box; frames shown are the red/green changes of that "
        "patch sampled every 3 ms; CPU is user+system time from /proc/PID/stat over the 20 s "
        "after the first frame; start-up is the time until a viewable window with the "
        "program's title exists; memory is VmRSS 5 s after start. The spread is the lowest "
        "and highest per-round ratio.\n");
    std::string rm = "rm -rf '" + work + "'";
    return std::system(rm.c_str()) == 0 ? 0 : 0;
}
