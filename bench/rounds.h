#pragma once
// Fair comparisons for the benchmarks: every contender runs as a process of
// its own (so its peak memory and CPU time are its own, read from wait4), the
// rounds are interleaved and the order alternates from round to round, and the
// report gives the median of each side and the spread of the per-round ratios.
//
//   bench::Contender ours{"kavelo", {"/path/kavelo", "--flag"}};
//   bench::Contender base{"vipsthumbnail", {"vipsthumbnail", ...}};
//   bench::Comparison c = bench::compare(ours, base, 7, prepare);
//   bench::report(c, "first look");

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

struct Sample {
    double wall = 0;    // seconds from start to exit
    double cpu = 0;     // user + system seconds of the process and its threads
    double peakMiB = 0; // largest resident set
    int status = -1;    // exit code, or -1 when it did not exit normally
};

struct Contender {
    std::string name;
    std::vector<std::string> argv; // argv[0] is looked up in PATH
    // Extra environment ("NAME=value"), added to this process's own.
    std::vector<std::string> env = {};
    bool quiet = true; // standard output and errors to /dev/null
};

inline double seconds(const timespec& t) {
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return seconds(t);
}

// Runs one contender to its end. Linux counts the memory of the process a
// child was forked or spawned from in the child's peak (exec records the old
// address space's high-water mark), so the contender is started by GNU time,
// a small process, whose own count of its child's peak is taken; without
// /usr/bin/time the peak comes from wait4 and is an upper bound.
inline Sample run(const Contender& c) {
    static const bool haveTime = ::access("/usr/bin/time", X_OK) == 0;
    char report[] = "/tmp/bench-rounds-XXXXXX";
    int reportFd = -1;
    std::vector<std::string> argv = c.argv;
    if (haveTime && (reportFd = ::mkstemp(report)) >= 0)
        argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    envStore.insert(envStore.end(), c.env.begin(), c.env.end());
    std::vector<char*> envp;
    for (const std::string& e : envStore)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (c.quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    Sample s;
    const double start = now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        if (reportFd >= 0) {
            ::close(reportFd);
            ::unlink(report);
        }
        return s;
    }
    int status = 0;
    rusage u{};
    while (wait4(pid, &status, 0, &u) < 0 && errno == EINTR) {
    }
    s.wall = now() - start;
    s.cpu = double(u.ru_utime.tv_sec) + u.ru_utime.tv_usec / 1e6 + double(u.ru_stime.tv_sec) +
            u.ru_stime.tv_usec / 1e6;
    s.peakMiB = u.ru_maxrss / 1024.0;
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (reportFd >= 0) {
        char text[64] = {};
        const ssize_t n = ::pread(reportFd, text, sizeof text - 1, 0);
        // The last line is the figure; a line before it says how the child ended.
        const char* last = text;
        for (ssize_t i = 0; i + 1 < n; ++i)
            if (text[i] == '\n') last = text + i + 1;
        if (n > 0) s.peakMiB = std::atof(last) / 1024.0;
        ::close(reportFd);
        ::unlink(report);
    }
    return s;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Spread {
    double median = 0, low = 0, high = 0; // of the per-round values
};

inline Spread spread(const std::vector<double>& v) {
    if (v.empty()) return {};
    return {median(v), *std::min_element(v.begin(), v.end()),
            *std::max_element(v.begin(), v.end())};
}

struct Comparison {
    std::string ours, theirs;
    std::vector<Sample> a, b; // a round's samples share an index
    bool failed = false;

    std::vector<double> ratios(double Sample::* field) const {
        std::vector<double> r;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if ((b[i].*field) > 0) r.push_back((a[i].*field) / (b[i].*field));
        return r;
    }
    std::vector<double> values(const std::vector<Sample>& side, double Sample::* field) const {
        std::vector<double> r;
        for (const Sample& s : side)
            r.push_back(s.*field);
        return r;
    }
};

// `rounds` interleaved rounds; even rounds run ours first, odd ones theirs
// first. `prepare(round, ours)` runs untimed before each run (to empty a cache,
// to remove outputs...).
inline Comparison compare(const Contender& ours, const Contender& theirs, int rounds,
                          const std::function<void(int, bool)>& prepare = {}) {
    Comparison c{ours.name, theirs.name, {}, {}, false};
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            const bool oursNow = (k == 0) == (r % 2 == 0);
            if (prepare) prepare(r, oursNow);
            const Sample s = run(oursNow ? ours : theirs);
            if (s.status != 0) {
                std::fprintf(stderr, "%s failed (status %d)\n",
                             (oursNow ? ours : theirs).name.c_str(), s.status);
                c.failed = true;
            }
            (oursNow ? c.a : c.b).push_back(s);
        }
    }
    return c;
}

// Prints the medians of both sides and the ratios ours / theirs with their
// spread (median, lowest and highest round); returns the median ratios of
// {wall, cpu, peak}.
struct Ratios {
    double wall = 0, cpu = 0, peak = 0;
};
inline Ratios report(const Comparison& c, const char* title) {
    std::printf("\n%s: %zu interleaved rounds, order alternating\n", title, c.a.size());
    std::printf("  %-28s %10s %10s %12s\n", "", "wall s", "cpu s", "peak MiB");
    const auto line = [&](const std::string& name, const std::vector<Sample>& side) {
        std::printf("  %-28s %10.3f %10.3f %12.1f\n", name.c_str(),
                    median(c.values(side, &Sample::wall)), median(c.values(side, &Sample::cpu)),
                    median(c.values(side, &Sample::peakMiB)));
    };
    line(c.ours, c.a);
    line(c.theirs, c.b);
    Ratios out;
    const auto ratio = [&](const char* what, double Sample::* field, double* into) {
        const Spread s = spread(c.ratios(field));
        *into = s.median;
        std::printf("  ratio %-5s %s / %s: %.3f (rounds %.3f .. %.3f)\n", what, c.ours.c_str(),
                    c.theirs.c_str(), s.median, s.low, s.high);
    };
    ratio("wall", &Sample::wall, &out.wall);
    ratio("cpu", &Sample::cpu, &out.cpu);
    ratio("peak", &Sample::peakMiB, &out.peak);
    return out;
}

// One goal line: "goal wall ratio <= 0.5: met (0.41)".
inline bool goal(const char* what, double value, double limit) {
    const bool met = value <= limit;
    std::printf("  goal %s <= %.2f: %s (%.3f)\n", what, limit, met ? "met" : "NOT met", value);
    return met;
}

} // namespace bench
