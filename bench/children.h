#pragma once
// The players a benchmark starts and stops as processes of its own, and the
// clock it reads them by.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Starts argv with its output to /dev/null, in dir unless that is empty;
// argv[0] is looked up in PATH when inPath, else it is the program's path.
inline pid_t launch(const std::vector<std::string>& argv, const std::string& dir, bool inPath) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        if (inPath)
            execvp(args[0], args.data());
        else
            execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Asks the process to end, and kills it when it has not within two seconds.
inline void finish(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Polls cond every `poll` until it holds or the seconds pass; true when it held.
inline bool waitFor(const std::function<bool()>& cond, double seconds,
                    std::chrono::milliseconds poll = std::chrono::milliseconds(1)) {
    const auto t0 = Clock::now();
    while (since(t0) < seconds) {
        if (cond()) return true;
        std::this_thread::sleep_for(poll);
    }
    return false;
}

} // namespace bench
