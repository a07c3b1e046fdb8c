#pragma once
// Holds every thread of the global thread pool until opened, so that a test
// can act while the viewer waits for a decode or a folder list it started
// (the jobs queue behind the gate and run, in their own order, once it opens).
#include <QSemaphore>
#include <QThreadPool>
#include <memory>

namespace fixtures {

class PoolGate {
public:
    PoolGate() : m_threads(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < m_threads; ++i)
            QThreadPool::globalInstance()->start([holding = m_holding, gate = m_open] {
                holding->release();
                gate->acquire();
            });
        m_holding->acquire(m_threads); // every thread is held
    }
    ~PoolGate() { open(); }
    PoolGate(const PoolGate&) = delete;
    PoolGate& operator=(const PoolGate&) = delete;
    void open() {
        if (m_opened) return;
        m_opened = true;
        m_open->release(m_threads);
    }

private:
    int m_threads;
    bool m_opened = false;
    // Shared with the held jobs, which may wake after the gate is gone.
    std::shared_ptr<QSemaphore> m_holding = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_open = std::make_shared<QSemaphore>();
};

} // namespace fixtures
