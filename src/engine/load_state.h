#pragma once
// One load of a file, from the loadfile sent to its first frame, as one
// value: which load it is, how far mpv has come with it, and its outcome.
// It reads no mpv handle, so the rules of a load can be followed (and
// tested) from the events alone.

#include <QDeadlineTimer>
#include <cstdint>

class LoadState {
public:
    enum class Phase {
        Idle,      // no load in progress
        Waiting,   // Initialize waits for this load
        Ahead,     // a start made before the engine, followed before any Initialize
        Ready,     // the first frame is up and the file's state has settled
        Failed,    // mpv gave up the file
        Cancelled, // the caller gave it up
    };
    // How far mpv has come with our file; each step needs the one before.
    enum class Step { Sent, Started, FileLoaded, Restarted };

    // After the first frame, how long a load waits for a duration to appear.
    static constexpr int DurationGraceMs = 1000;

    Phase phase() const { return phase_; }
    // Waiting or Ahead: mpv's events belong to this load.
    bool active() const { return phase_ == Phase::Waiting || phase_ == Phase::Ahead; }
    Step step() const { return step_; }
    uint64_t replyId() const { return replyId_; }

    // A new load, sent with this reply id; the progress of any earlier one is gone.
    void begin(Phase phase, uint64_t replyId) {
        phase_ = phase;
        replyId_ = replyId;
        entryId_ = -1;
        step_ = Step::Sent;
        early_ = {};
        durationKnown_ = false;
        grace_ = QDeadlineTimer(QDeadlineTimer::Forever);
    }
    // Sets the phase alone: the progress so far holds.
    void setPhase(Phase phase) { phase_ = phase; }

    // mpv accepted our loadfile, with the playlist entry it made (-1: none named).
    void answered(int64_t entryId) {
        if (entryId < 0) return;
        entryId_ = entryId;
        // mpv may start (and even load) the file before its answer comes in.
        if (early_.entryId == entryId && step_ == Step::Sent) advanceTo(early_.step);
    }
    // Events of the previous file are passed over: only our entry counts.
    bool ours(int64_t entryId) const { return entryId_ >= 0 && entryId == entryId_; }
    void fileStarted(int64_t entryId) {
        if (entryId_ < 0) { // before the answer: kept, and judged by it
            early_ = {entryId, Step::Started};
            return;
        }
        if (ours(entryId) && step_ == Step::Sent) step_ = Step::Started;
    }
    void fileLoaded() {
        if (entryId_ < 0) {
            if (early_.step == Step::Started) early_.step = Step::FileLoaded;
            return;
        }
        if (step_ == Step::Started) step_ = Step::FileLoaded;
    }
    void playbackRestarted() {
        if (entryId_ < 0) {
            if (early_.step == Step::FileLoaded) early_.step = Step::Restarted;
            return;
        }
        if (step_ != Step::FileLoaded) return;
        advanceTo(Step::Restarted);
    }
    void durationSeen(bool known) { durationKnown_ = known; }
    bool durationKnown() const { return durationKnown_; }

    // Ends an active load as failed; false when none was active.
    bool fail() {
        if (!active()) return false;
        phase_ = Phase::Failed;
        return true;
    }
    bool cancel() {
        if (phase_ != Phase::Waiting) return false;
        phase_ = Phase::Cancelled;
        return true;
    }
    // Called after each batch of events: the load is ready when its first
    // frame is up and a duration is readable, or the grace for one is over.
    // durationNow is asked only when no duration was seen. A restart queued
    // just before the file ends (its only stream dropped) is no success: the
    // end arrives in the same batch and fails the load first.
    template <typename ReadDuration> bool decide(ReadDuration durationNow) {
        if (!active() || step_ != Step::Restarted) return false;
        if (!durationKnown_) durationKnown_ = durationNow();
        if (!durationKnown_ && !grace_.hasExpired()) return false;
        phase_ = Phase::Ready;
        return true;
    }

private:
    void advanceTo(Step step) {
        step_ = step;
        if (step == Step::Restarted) grace_.setRemainingTime(DurationGraceMs);
    }

    Phase phase_ = Phase::Idle;
    uint64_t replyId_ = 0;
    int64_t entryId_ = -1; // known once mpv has answered the loadfile
    Step step_ = Step::Sent;
    // A file that started before mpv answered the loadfile, and how far it came.
    struct {
        int64_t entryId = -1;
        Step step = Step::Sent;
    } early_;
    bool durationKnown_ = false;
    QDeadlineTimer grace_{QDeadlineTimer::Forever};
};
