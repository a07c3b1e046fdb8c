// Jump benchmark: the time from a key press to the new frame on screen,
// Kavelo's End (10 s forward) against mpv's own Right arrow (5 s forward) on
// the same clip, both paused, watched from outside on the X server's screen.
// The clip changes its colour every second, so any jump shows as a change of
// the colour at the screen's centre. The key goes through xdotool (XTest) to
// the focused player; its start-up is in both sides' times alike. Rounds are
// interleaved and the order alternates from round to round.
//
// Usage: bench_jump KAVELO CLIP [ROUNDS] (DISPLAY must name the X server;
// bench/jump.sh starts one.)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "children.h"
#include "rounds.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::waitFor;

pid_t launch(const std::vector<std::string>& argv) {
    return bench::launch(argv, {}, true);
}

int runToEnd(const std::vector<std::string>& argv) {
    const pid_t pid = launch(argv);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ScreenProbe {
    Display* dpy = XOpenDisplay(nullptr);
    Window root = dpy ? DefaultRootWindow(dpy) : 0;
    int cx = dpy ? DisplayWidth(dpy, DefaultScreen(dpy)) / 2 : 0;
    int cy = dpy ? DisplayHeight(dpy, DefaultScreen(dpy)) / 2 : 0;

    // The mean colour of an 8 x 8 patch at the centre, 0xRRGGBB.
    unsigned long centre() const {
        XImage* img = XGetImage(dpy, root, cx - 4, cy - 4, 8, 8, AllPlanes, ZPixmap);
        if (!img) return 0;
        unsigned long r = 0, g = 0, b = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                r += (p >> 16) & 255;
                g += (p >> 8) & 255;
                b += p & 255;
            }
        XDestroyImage(img);
        return (r / 64) << 16 | (g / 64) << 8 | b / 64;
    }
};

int distance(unsigned long a, unsigned long b) {
    auto c = [](unsigned long v, int s) { return int((v >> s) & 255); };
    return std::abs(c(a, 16) - c(b, 16)) + std::abs(c(a, 8) - c(b, 8)) +
           std::abs(c(a, 0) - c(b, 0));
}

bool lit(unsigned long c) {
    return distance(c, 0) > 60;
}

struct Player {
    const char* name;
    std::vector<std::string> argv;
    const char* pauseKey;
    const char* jumpKey;
    const char* windowName; // xdotool search --name
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_jump KAVELO CLIP [ROUNDS]\n");
        return 2;
    }
    const std::string clip = argv[2];
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    constexpr int JumpsPerRound = 8;
    ScreenProbe screen;
    if (!screen.dpy) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    char tmpl[] = "/tmp/kavelo-bench-XXXXXX";
    const std::string work = mkdtemp(tmpl);
    setenv("KAVELO_DATA_DIR", work.c_str(), 1);
    const Player players[] = {
        {"Kavelo End", {argv[1], clip}, "p", "End", "^Kavelo$"},
        {"mpv Right",
         {"mpv", "--no-config", "--keep-open=yes", "--geometry=50%:50%", clip},
         "space",
         "Right",
         "mpv$"},
    };
    std::vector<double> latency[2];
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 2; ++k) {
            const Player& p = players[r % 2 == 0 ? k : 1 - k];
            std::vector<double>& out = latency[&p - players];
            const pid_t pid = launch(p.argv);
            if (!waitFor([&] { return lit(screen.centre()); }, 20)) {
                std::fprintf(stderr, "%s showed no frame\n", p.name);
                bench::finish(pid);
                continue;
            }
            runToEnd({"xdotool", "search", "--sync", "--onlyvisible", "--name", p.windowName,
                      "windowfocus", "--sync"});
            runToEnd({"xdotool", "key", p.pauseKey});
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            for (int j = 0; j < JumpsPerRound; ++j) {
                const unsigned long before = screen.centre();
                const auto t0 = bench::Clock::now();
                runToEnd({"xdotool", "key", p.jumpKey});
                if (waitFor([&] { return distance(screen.centre(), before) > 40; }, 5))
                    out.push_back(bench::since(t0));
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            bench::finish(pid);
        }
    const bench::Spread s = bench::spread(latency[0]);
    const bench::Spread m = bench::spread(latency[1]);
    std::printf("\nJump benchmark: %d rounds of %d jumps each side, paused; clip %s\n\n", rounds,
                JumpsPerRound, clip.c_str());
    std::printf("| %-12s | %8s | %8s | %8s | %5s |\n", "key", "median", "lowest", "highest",
                "jumps");
    std::printf("|--------------|----------|----------|----------|-------|\n");
    std::printf("| %-12s | %6.1f ms | %6.1f ms | %6.1f ms | %5zu |\n", players[0].name,
                s.median * 1e3, s.low * 1e3, s.high * 1e3, latency[0].size());
    std::printf("| %-12s | %6.1f ms | %6.1f ms | %6.1f ms | %5zu |\n", players[1].name,
                m.median * 1e3, m.low * 1e3, m.high * 1e3, latency[1].size());
    std::printf("\nratio of medians: %.2f (goal <= 1.2)\n",
                m.median > 0 ? s.median / m.median : 0.0);
    std::printf("Method: a key is sent with xdotool to the focused, paused player; the time "
                "runs from xdotool's start until the 8x8 patch at the screen centre, read back "
                "with XGetImage every millisecond, changes colour.\n");
    std::string rm = "rm -rf '" + work + "'";
    return std::system(rm.c_str()) == 0 ? 0 : 0;
}
