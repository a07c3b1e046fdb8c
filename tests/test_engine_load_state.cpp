// The rules of one load, from mpv's events alone: which events are ours,
// in which order they count, and when the load is decided.

#include "engine/load_state.h"

#include <gtest/gtest.h>

namespace {

using Phase = LoadState::Phase;
using Step = LoadState::Step;

// The inputs a LoadState can receive in these tests; feed turns each one into a single call, so a
// case is just a list of them in arrival order.
enum class Ev { Answer, StartOurs, StartOther, Loaded, Restart, Duration, NoDuration };

struct Case {
    const char* name;
    std::vector<Ev> events;
    Step step;
    bool ready; // decided with no duration readable and the grace still running
};

// The answer names entry 7 as ours. A start carries its own entry number, so 7 matches and 6 does
// not, whichever of answer and start comes first. Loaded, Restart and the duration events carry no
// number, so LoadState can only attribute them by the start that came before them.
void feed(LoadState& load, Ev e) {
    constexpr int64_t Ours = 7, Other = 6;
    switch (e) {
    case Ev::Answer:
        load.answered(Ours);
        break;
    case Ev::StartOurs:
        load.fileStarted(Ours);
        break;
    case Ev::StartOther:
        load.fileStarted(Other);
        break;
    case Ev::Loaded:
        load.fileLoaded();
        break;
    case Ev::Restart:
        load.playbackRestarted();
        break;
    case Ev::Duration:
        load.durationSeen(true);
        break;
    case Ev::NoDuration:
        load.durationSeen(false);
        break;
    }
}

// Each case checks how far the load got and whether that is enough to decide it. The two differ:
// with Answer, StartOurs, Loaded, Restart the step is Restarted, yet the load stays undecided
// because no duration was seen.
TEST(LoadState, EventsCountOnlyForOurEntryAndInOrder) {
    const std::vector<Case> cases = {
        {"whole load with a duration",
         {Ev::Answer, Ev::StartOurs, Ev::Duration, Ev::Loaded, Ev::Restart},
         Step::Restarted,
         true},
        {"first frame, no duration yet",
         {Ev::Answer, Ev::StartOurs, Ev::Loaded, Ev::Restart},
         Step::Restarted,
         false},
        {"the previous file's events are passed over",
         {Ev::Loaded, Ev::Restart, Ev::Answer, Ev::StartOther, Ev::Loaded, Ev::Restart,
          Ev::Duration},
         Step::Sent,
         false},
        // mpv may start, load and show the file before its answer comes in:
        // what happened to the entry the answer names counts.
        {"a start before mpv named our entry counts once it does",
         {Ev::StartOurs, Ev::Answer, Ev::Loaded, Ev::Restart, Ev::Duration},
         Step::Restarted,
         true},
        {"the whole load before the answer",
         {Ev::StartOurs, Ev::Loaded, Ev::Restart, Ev::Duration, Ev::Answer},
         Step::Restarted,
         true},
        {"another entry's start before the answer is not ours",
         {Ev::StartOther, Ev::Loaded, Ev::Restart, Ev::Answer, Ev::Duration},
         Step::Sent,
         false},
        {"a restart before the answer and before the file is loaded does not count",
         {Ev::StartOurs, Ev::Restart, Ev::Answer, Ev::Duration},
         Step::Started,
         false},
        {"a restart before the file is loaded does not count",
         {Ev::Answer, Ev::StartOurs, Ev::Restart, Ev::Duration},
         Step::Started,
         false},
        {"a duration that went away again",
         {Ev::Answer, Ev::StartOurs, Ev::Loaded, Ev::Duration, Ev::NoDuration, Ev::Restart},
         Step::Restarted,
         false},
    };
    // A fresh LoadState for each case keeps one sequence from leaking into the next.
    for (const Case& c : cases) {
        LoadState load;
        load.begin(Phase::Waiting, 100);
        for (Ev e : c.events)
            feed(load, e);
        EXPECT_EQ(load.step(), c.step) << c.name;
        // The callback reports no duration, so only a Duration event fed earlier can make the load
        // ready. This call also moves the phase, so it has to come before the phase check below.
        EXPECT_EQ(load.decide([] { return false; }), c.ready) << c.name;
        EXPECT_EQ(load.phase(), c.ready ? Phase::Ready : Phase::Waiting) << c.name;
    }
}

// No Duration event is fed here, so the callback alone supplies the duration.
TEST(LoadState, ADurationReadAtTheDecisionReadiesTheLoad) {
    LoadState load;
    load.begin(Phase::Ahead, 4);
    for (Ev e : {Ev::Answer, Ev::StartOurs, Ev::Loaded, Ev::Restart})
        feed(load, e);
    int asked = 0;
    EXPECT_TRUE(load.decide([&] { return ++asked, true; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(load.phase(), Phase::Ready);
    // The callback would agree again, but the phase is already Ready, so the answer is false.
    EXPECT_FALSE(load.decide([] { return true; })) << "a decided load is decided once";
}

// One object goes through idle, Ahead, Failed, Waiting and Cancelled, so the order of the lines
// matters. The refused cancel must leave the Ahead load active, or the fail after it would return
// false.
TEST(LoadState, FailAndCancelEndOnlyAnActiveLoad) {
    LoadState load;
    EXPECT_FALSE(load.fail()) << "nothing to fail while idle";
    load.begin(Phase::Ahead, 4);
    EXPECT_FALSE(load.cancel()) << "only a load that Initialize waits for is cancelled";
    EXPECT_TRUE(load.fail());
    EXPECT_EQ(load.phase(), Phase::Failed);
    EXPECT_FALSE(load.fail());
    load.begin(Phase::Waiting, 101);
    EXPECT_EQ(load.step(), Step::Sent) << "a new load starts afresh";
    EXPECT_TRUE(load.cancel());
    EXPECT_EQ(load.phase(), Phase::Cancelled);
    EXPECT_FALSE(load.active());
}

} // namespace
