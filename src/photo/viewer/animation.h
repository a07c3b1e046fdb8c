#pragma once
// An animated picture (GIF, WebP) played in the viewer: each frame is decoded
// and fitted on a worker while the one before it is on show, so only two frames
// are held, whatever the length of the animation, and the window never waits
// for a frame. Timing and loop count come from the file.

#include "platform/wait_for.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace photo {

// The time a frame is shown: its stored delay, except that delays under
// 20 ms (often 0, meaning "as fast as possible" to old encoders) are shown
// for 100 ms, as browsers do.
int frameDelay(int storedMs);

// How many times the frames are played: a reader's loop count of -1 is
// forever (returned as -1); n >= 0 repeats n times after the first pass.
int passesOf(int loopCount);

class Animation : public QObject {
    Q_OBJECT
public:
    // True when the file holds one picture only, so open() would give none;
    // safe on any thread (a decode ahead asks it on its worker).
    static bool isStill(const QString& path);
    // An animation of the file, its frames fitted by target and a frame's
    // pixels kept within maxFrameBytes; null when the file holds a single
    // picture (or cannot be read as an animation).
    static std::unique_ptr<Animation> open(const QString& path, std::function<QSize(QSize)> target,
                                           qint64 maxFrameBytes, QObject* parent = nullptr);
    ~Animation() override;

    // Plays from the second frame on: the first is the still the viewer shows
    // already; its delay starts now.
    void start();
    bool running() const { return m_timer.isActive(); }
    int frameCount() const { return m_count; }
    int passes() const { return m_passes; } // -1: forever

signals:
    // The next frame, fitted, to be shown now.
    void frame(const QImage& image);
    // The last pass ended; the last frame stays.
    void finished();

private:
    explicit Animation(QObject* parent);
    struct Frames;   // the reader and the place in the passes: the worker's side
    struct Prepared; // what the worker hands back
    void prepare();  // the next frame, on a worker
    void prepared(std::shared_ptr<Prepared> p);
    void due(); // the frame on show has had its time
    void showReady();

    std::shared_ptr<Frames> m_frames; // used by one worker task at a time
    QTimer m_timer;
    int m_count = 0;
    int m_passes = -1;
    QElapsedTimer m_started;           // since start(): the first frame's delay counts from then
    std::shared_ptr<Prepared> m_ready; // the next frame, once prepared
    bool m_preparing = false;
    bool m_due = false; // its time has come before it was ready
    platform::Delivery m_delivery{this};
};

} // namespace photo
