#pragma once
// An animated picture (GIF, WebP) played in the viewer: frames are decoded one
// at a time when they are due, so only the frame on show is held, whatever the
// length of the animation. Timing and loop count come from the file.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QFile;
class QImageReader;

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
    bool rewind();    // a reader at the first frame
    bool readFrame(); // the next frame into m_next, its delay into m_nextDelay
    void step();

    QString m_path;
    std::function<QSize(QSize)> m_target;
    qint64 m_maxFrameBytes = 0;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QImageReader> m_reader;
    QTimer m_timer;
    int m_count = 0;
    int m_passes = -1;
    int m_pass = 1;  // the pass being played, from 1
    int m_index = 0; // the frame on show within the pass
    QImage m_next;
    int m_nextDelay = 0;
};

} // namespace photo
