#pragma once
// The seek bar's preview frames: a second, hidden player core that opens the
// film the main core plays and shows nothing. It has no sound, no subtitles
// and no window; its frames are taken in memory (screenshot-raw), already
// scaled by its video filter. It runs on a thread of its own, so the main
// core and the window never wait for it, and decodes with few threads and no
// read-ahead, so playback does not notice it.
//
// Requests are coalesced: only the newest one is worked on once the current
// step ends. Keyframe requests are cheap (the pointer moves); an exact one
// decodes up to the very frame (the pointer rests).

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class TPreviewCore : public QObject {
    Q_OBJECT
public:
    explicit TPreviewCore(QObject* parent = nullptr);
    ~TPreviewCore() override;

    // Asks for the frame of path at seconds, width pixels wide. The core is
    // made at the first request and opens path when it is not the open one.
    void request(const QString& path, double seconds, bool exact, int width);
    // Ends the core (the film changed or stopped); a later request makes a new one.
    void release();
    // True once path could not be opened; such a film gets no more attempts.
    bool refused(const QString& path) const;

signals:
    // On the GUI thread. seconds is the time asked for.
    void frameReady(const QString& path, double seconds, bool exact, const QImage& frame);

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
    QString m_refused;
};
