#pragma once
// The picture readers' first step: the device's bytes read once, on first
// need, and the answer of their parsing kept for every later call. The bytes
// stay here, as the decoders read them in place.
#include "photo/codecs/picture_formats.h"

#include <QByteArray>
#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace photo::formats {

class ReadOnce {
public:
    // The first time: reads the device and runs `parse` on its bytes (a
    // QByteArray&); after that, whatever that first time answered.
    template <class Parse> bool operator()(QIODevice* device, Parse&& parse) {
        if (m_state != Unread) return m_state == Parsed;
        m_state = Failed;
        m_data = readAllOf(device);
        if (m_data.isEmpty() || !parse(m_data)) return false;
        m_state = Parsed;
        return true;
    }
    bool parsed() const { return m_state == Parsed; }
    bool unread() const { return m_state == Unread; }

private:
    enum State { Unread, Parsed, Failed };
    State m_state = Unread;
    QByteArray m_data;
};

// The threads one HEIF or AVIF decode may start (libheif's tiles, dav1d): the
// machine's cores shared among the decodes under way at once, so that the
// preview, which decodes on every core, does not start eight more threads for
// each, while the viewer's one decode gets them (at most 16: past that a
// phone's 48 tiles gain nothing). Held for a decode's length.
class ThreadShare {
public:
    ThreadShare() : m_threads(std::clamp(QThread::idealThreadCount() / ++running(), 1, 16)) {}
    ~ThreadShare() { --running(); }
    ThreadShare(const ThreadShare&) = delete;
    ThreadShare& operator=(const ThreadShare&) = delete;
    int threads() const { return m_threads; }

private:
    static std::atomic<int>& running() {
        static std::atomic<int> n{0};
        return n;
    }
    int m_threads;
};

} // namespace photo::formats
