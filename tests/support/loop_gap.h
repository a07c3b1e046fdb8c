#pragma once
// Measures how long the GUI thread's event loop went without turning: a timer
// ticks every few milliseconds, and the longest time between two ticks is the
// longest the window could not have answered. Work done on the GUI thread
// between two waits counts in full.

#include <QElapsedTimer>
#include <QTimer>

class LoopGap {
public:
    LoopGap() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        restart();
    }
    void restart() {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    // The longest gap so far, including the one running now.
    qint64 longestMs() const { return std::max(m_longest, m_clock.elapsed()); }

    // What the window must never go without answering while work runs.
    static constexpr qint64 LimitMs = 100;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
