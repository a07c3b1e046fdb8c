// One way to keep the window alive while work runs.
//
// Every place that waits says, where it waits, what runs meanwhile (Input)
// and what happens to a second request of its kind (Gate): it is refused or
// queued, and never run inside the first. Work that need not be waited for
// finishes with a signal instead.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// What the window handles while it waits. Timers, paints and posted events
// (the engine's notices, finished jobs, D-Bus calls) always run.
enum class Input {
    Held,    // keys, clicks and closes stay queued and arrive, in order, after the wait
    Handled, // keys, clicks and the menu work meanwhile: a long loop the user can steer
};

// Runs the window until finish() is called (from any thread) or the time is up.
//   WaitFor wait(Input::Held);
//   job->whenDone(wait.finisher());
//   wait.run();
class WaitFor {
public:
    explicit WaitFor(Input input);
    ~WaitFor();
    WaitFor(const WaitFor&) = delete;
    WaitFor& operator=(const WaitFor&) = delete;

    // Ends the wait; callable from any thread, also after run() has returned
    // or the WaitFor is gone.
    std::function<void()> finisher() const;
    void finish() const { finisher()(); }
    // True once finished; false when timeoutMs (if not negative) ran out first.
    bool run(int timeoutMs = -1);

private:
    struct Shared;
    Input m_input;
    std::shared_ptr<Shared> m_shared;
};

// Hands the end of a worker's job to a window instead of waiting for it:
// deliver(f) gives a callable for the worker that runs f on target's thread,
// unless the Delivery (a member of the window) is gone by then.
class Delivery {
public:
    explicit Delivery(QObject* target);
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    std::function<void()> deliver(std::function<void()> f) const;
    // The same for results known only on the worker: post(f) runs f on target's thread.
    std::function<void(std::function<void()>)> poster() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// Holds the window for ms milliseconds with input held (nothing can end it early).
void holdFor(int ms);

// One pass over the pending events: the points where a long loop lets the
// window answer. Input::Handled runs the user's keys too, so the loop's own
// commands must be guarded (Gate) against running inside it.
void letEventsRun(Input input);

// Whether a WaitFor is running anywhere (on the GUI thread): work that must not
// run inside one (a hand-over) is kept until none does.
bool waiting();

// One request of a kind at a time. A second one while the first runs (waiting,
// or letting events run) is refused by the caller's `if (gate.busy()) return;`,
// or kept with queue() and run once the first has ended.
class Gate {
public:
    bool busy() const { return m_depth > 0; }
    // Kept for when the running request ends; dropped if the gate is destroyed.
    void queue(std::function<void()> f);

    class Pass {
    public:
        explicit Pass(Gate& g);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        Gate& m_gate;
    };

private:
    friend class Pass;
    int m_depth = 0;
    std::vector<std::function<void()>> m_queued;
    std::shared_ptr<bool> m_alive =
        std::make_shared<bool>(true); // queued work outliving the gate is dropped
};

} // namespace platform
