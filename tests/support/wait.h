#pragma once
// Waiting for a condition in a test, with the event loop running meanwhile.
// QTest's QTRY_* macros report to a QTest run: under gtest a condition that
// never holds only returns from the test, which then passes. These fail it.

#include <QTest>
#include <gtest/gtest.h>

// Fails the test (and returns from it, as ASSERT does) unless cond holds
// within ms milliseconds.
#define WAIT_FOR(cond, ms)                                                                         \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, ms))                                   \
        << "waited " << (ms) << " ms for: " #cond

// The same for a == b, with both values in the failure.
#define WAIT_FOR_EQ(a, b, ms)                                                                      \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (a) == (b); }, ms);                                     \
        ASSERT_EQ(a, b) << "after waiting " << (ms) << " ms";                                      \
    } while (0)
