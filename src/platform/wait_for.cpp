#include "platform/wait_for.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <mutex>

namespace platform {

struct WaitFor::Shared {
    std::mutex mutex;
    bool done = false;
    QEventLoop* loop = nullptr; // set while run() runs
};

namespace {
int g_waits = 0;

QEventLoop::ProcessEventsFlags flagsFor(Input input) {
    return input == Input::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}
} // namespace

WaitFor::WaitFor(Input input) : m_input(input), m_shared(std::make_shared<Shared>()) {}

WaitFor::~WaitFor() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->loop = nullptr;
}

std::function<void()> WaitFor::finisher() const {
    return [s = m_shared] {
        std::lock_guard lock(s->mutex);
        s->done = true;
        // A posted quit: the loop may be between two events, or on another thread's
        // side of the call; an event for a loop already gone is dropped by Qt.
        if (s->loop) QMetaObject::invokeMethod(s->loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
}

bool WaitFor::run(int timeoutMs) {
    QEventLoop loop;
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->done) return true;
        m_shared->loop = &loop;
    }
    QTimer timer;
    if (timeoutMs >= 0) {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer); // a coarse one may end a wait 5 % early
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
    }
    ++g_waits;
    loop.exec(flagsFor(m_input));
    --g_waits;
    std::lock_guard lock(m_shared->mutex);
    m_shared->loop = nullptr;
    return m_shared->done;
}

struct Delivery::Shared {
    std::mutex mutex;
    QObject* target = nullptr;
};

Delivery::Delivery(QObject* target) : m_shared(std::make_shared<Shared>()) {
    m_shared->target = target;
}

Delivery::~Delivery() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->target = nullptr;
}

std::function<void()> Delivery::deliver(std::function<void()> f) const {
    return [s = m_shared, f = std::move(f)] {
        std::lock_guard lock(s->mutex);
        // Posted while the target is known to live; Qt drops it if the target
        // is deleted before it runs.
        if (s->target) QMetaObject::invokeMethod(s->target, f, Qt::QueuedConnection);
    };
}

std::function<void(std::function<void()>)> Delivery::poster() const {
    return [s = m_shared](std::function<void()> f) {
        std::lock_guard lock(s->mutex);
        if (s->target) QMetaObject::invokeMethod(s->target, std::move(f), Qt::QueuedConnection);
    };
}

void holdFor(int ms) {
    WaitFor(Input::Held).run(ms);
}

void letEventsRun(Input input) {
    QCoreApplication::processEvents(flagsFor(input));
}

bool waiting() {
    return g_waits > 0;
}

void Gate::queue(std::function<void()> f) {
    m_queued.push_back(std::move(f));
}

Gate::Pass::Pass(Gate& g) : m_gate(g) {
    ++m_gate.m_depth;
}

Gate::Pass::~Pass() {
    if (--m_gate.m_depth > 0 || m_gate.m_queued.empty()) return;
    // Each queued request runs on its own turn of the event loop, after this one
    // has unwound completely.
    std::vector<std::function<void()>> queued;
    queued.swap(m_gate.m_queued);
    std::weak_ptr<bool> alive = m_gate.m_alive;
    QTimer::singleShot(0, QCoreApplication::instance(), [alive, queued = std::move(queued)] {
        for (const auto& f : queued) {
            if (alive.expired()) return;
            f();
        }
    });
}

} // namespace platform
