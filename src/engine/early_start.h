#pragma once
// A core and a load started before the engine existed (the program was
// started to play a file), possibly before the application object: the
// worker makes the core and sends the load at once, then waits for the
// output (known once the platform is) and gives it to the core.
// Touched on the GUI thread only, apart from what the worker writes before
// it ends.

#include "engine/core_setup.h"

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct EarlyStart {
    // The answer to the loadfile of a start made before the engine existed.
    static constexpr uint64_t LoadReplyId = 4;

    QString fileName; // absolute
    std::thread worker;
    mpv_handle* core = nullptr;
    bool loading = false; // the core accepted the loadfile

    // The output, handed from the GUI thread to the worker.
    std::mutex lock;
    std::condition_variable decided;
    std::optional<enginecore::Output> output;
    bool cancelled = false;

    // Sets the output unless it is set; returns the one set.
    enginecore::Output choose(enginecore::Output o);
    // On the worker: the output, or nothing when the start is given up.
    std::optional<enginecore::Output> awaitOutput();
    void join() {
        if (worker.joinable()) worker.join();
    }
    ~EarlyStart();

    // The start made for this program, handed to the first engine made.
    static std::unique_ptr<EarlyStart> take();
};
