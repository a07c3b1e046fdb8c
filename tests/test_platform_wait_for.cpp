// The one way to wait: what runs while a window waits, and what becomes of a
// second request meanwhile.
#include "platform/wait_for.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

// Drives the waiting helpers from the outside with real threads and a real event loop. A wait ends
// when its finisher is called, from another thread or from an event it serves itself, or when its
// milliseconds run out. A gate is busy while a Pass lives and puts queued work off to the event
// loop, and a delivery ties a worker's result to the life of an object. The results are plain
// locals, read once the loop has had its turn.
TEST(WaitFor, EndsWhenAWorkerSaysSoAndOnlyThen) {
    platform::WaitFor wait(platform::Input::Held);
    std::thread worker([done = wait.finisher()] { done(); });
    EXPECT_TRUE(wait.run(10000));
    worker.join();
    // Already finished: returns at once; a wait nobody ends runs out.
    EXPECT_TRUE(wait.run(10000));
    EXPECT_FALSE(platform::WaitFor(platform::Input::Held).run(20));
    // A finisher kept after its wait is gone does nothing.
    std::function<void()> late;
    {
        platform::WaitFor gone(platform::Input::Held);
        late = gone.finisher();
    }
    late();
}

TEST(WaitFor, TimersAndPostedWorkRunWhileItWaits) {
    for (const auto input : {platform::Input::Held, platform::Input::Handled}) {
        platform::WaitFor wait(input);
        bool waiting = false;
        QTimer::singleShot(0, [&] {
            waiting = platform::waiting();
            // Two hops are needed to finish: the timer must fire inside run, then the call it
            // posts must be served too. If either kind of event were held back, run would time out
            // and return false.
            QMetaObject::invokeMethod(
                qApp, [&] { wait.finish(); }, Qt::QueuedConnection);
        });
        ASSERT_TRUE(wait.run(10000));
        EXPECT_TRUE(waiting);
        EXPECT_FALSE(platform::waiting());
    }
}

TEST(WaitFor, HoldForLastsItsTime) {
    QElapsedTimer t;
    t.start();
    platform::holdFor(120);
    EXPECT_GE(t.elapsed(), 120);
}

TEST(Gate, ASecondRequestIsRefusedOrRunAfterTheFirstNeverInsideIt) {
    platform::Gate gate;
    QStringList order;
    {
        const platform::Gate::Pass first(gate);
        EXPECT_TRUE(gate.busy());
        // The work notes whether the gate was busy when it ran, so running too early would show up
        // as "inside".
        gate.queue([&] { order << (gate.busy() ? "inside" : "after"); });
        order << "first";
    }
    EXPECT_FALSE(gate.busy());
    EXPECT_EQ(order, QStringList{"first"}) << "not even at the end of the first's scope";
    QTRY_COMPARE(order, (QStringList{"first", "after"}));

    // Queued work of a gate that is gone is dropped.
    bool ran = false;
    {
        auto g = std::make_unique<platform::Gate>();
        {
            // The pass ends before the gate is destroyed, so the work is already due when its gate
            // goes.
            const platform::Gate::Pass p(*g);
            g->queue([&] { ran = true; });
        }
        g.reset();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(Delivery, AResultReachesItsWindowOrNothingOnceTheWindowIsGone) {
    int got = 0;
    std::function<void()> toLiving, toGone;
    auto living = std::make_unique<QObject>();
    platform::Delivery d1(living.get());
    toLiving = d1.deliver([&] { ++got; });
    {
        QObject gone;
        platform::Delivery d2(&gone);
        // Adding 100 makes a wrong delivery stand out: got would end at 101 rather than 1.
        toGone = d2.deliver([&] { got += 100; });
    }
    std::thread worker([&] {
        toLiving();
        toGone();
    });
    worker.join();
    QTRY_COMPARE(got, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(got, 1);
}
