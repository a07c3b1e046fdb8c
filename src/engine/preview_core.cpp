/*
 * Fetches single, scaled video frames from a hidden mpv core on a worker thread. request() leaves
 * the newest wish in a one-place slot guarded by a mutex; run() takes it, makes the core or opens
 * the film if needed, seeks, takes a screenshot and posts the picture back to the owner's thread
 * as frameReady. The worker thread alone creates, drives and destroys the core; the owner's side
 * only wakes it, under the same mutex. release() sets the stop flag, wakes the thread and joins
 * it.
 */
#include "engine/preview_core.h"

#include "engine/mpv_library.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

using mpvlib::libmpv;

namespace {
Q_LOGGING_CATEGORY(lcPreview, "kavelo.preview")

struct Request {
    QString path;
    double seconds = 0;
    bool exact = false;
    int width = 200;
};

// The core's options: nothing shown or heard, little decoded ahead.
constexpr const char* CoreOptions[][2] = {
    {"vo", "null"},
    {"ao", "null"},
    {"aid", "no"},
    {"sid", "no"},
    {"pause", "yes"},
    {"keep-open", "always"},
    {"idle", "yes"},
    {"config", "no"},
    {"load-scripts", "no"},
    {"osc", "no"},
    {"ytdl", "no"},
    {"hwdec", "no"},
    {"cache", "no"},
    {"demuxer-readahead-secs", "0"},
    {"demuxer-max-bytes", "4MiB"},
    {"demuxer-max-back-bytes", "0"},
    {"vd-lavc-threads", "2"},
    // A frame 200 pixels wide shows nothing of the loop filter: decoding
    // without it reaches an exact frame sooner.
    {"vd-lavc-skiploopfilter", "all"},
    {"vd-lavc-fast", "yes"},
    {"hr-seek", "yes"},
    {"hr-seek-framedrop", "yes"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    {"audio-display", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"terminal", "no"},
};

// Reads the frame out of screenshot-raw's result (a map of w, h, stride,
// format and data); null when it is not the expected bgr0 picture.
QImage frameOf(const mpv_node& result) {
    if (result.format != MPV_FORMAT_NODE_MAP) return {};
    int64_t w = 0, h = 0, stride = 0;
    const char* format = nullptr;
    const mpv_byte_array* data = nullptr;
    const mpv_node_list* map = result.u.list;
    // A missing entry, or one of the wrong type, leaves its zero or null above, which the check
    // after the loop turns into a null image.
    for (int i = 0; i < map->num; ++i) {
        const char* key = map->keys[i];
        const mpv_node& v = map->values[i];
        if (v.format == MPV_FORMAT_INT64) {
            if (!std::strcmp(key, "w")) w = v.u.int64;
            if (!std::strcmp(key, "h")) h = v.u.int64;
            if (!std::strcmp(key, "stride")) stride = v.u.int64;
        } else if (v.format == MPV_FORMAT_STRING && !std::strcmp(key, "format")) {
            format = v.u.string;
        } else if (v.format == MPV_FORMAT_BYTE_ARRAY && !std::strcmp(key, "data")) {
            data = v.u.ba;
        }
    }
    // The upper bounds keep the later casts to int in range, and the last two tests keep QImage
    // inside the buffer: a 200x112 frame needs a stride of at least 800 and 89600 bytes at that
    // stride.
    if (!format || std::strcmp(format, "bgr0") != 0 || !data || w <= 0 || h <= 0 || w > 4096 ||
        h > 4096 || stride < w * 4 || int64_t(data->size) < stride * h)
        return {};
    // bgr0 in memory is Qt's RGB32 on a little-endian machine; copied, since
    // mpv frees its buffer with the next event.
    return QImage(static_cast<const uchar*>(data->data), int(w), int(h), int(stride),
                  QImage::Format_RGB32)
        .copy();
}
} // namespace

// Lives as long as its thread: the object may go first.
struct TPreviewCore::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> pending;
    bool stopping = false;
    mpv_handle* core = nullptr; // set and cleared by the thread, under mutex
    QPointer<TPreviewCore> owner;
    std::thread thread;

    // Queues f to the owner's own thread, so f may touch the owner's members without a lock. The
    // owner is checked again when the call runs, as it may have gone while the call was queued.
    void post(const std::function<void(TPreviewCore*)>& f) {
        QPointer<TPreviewCore> o = owner;
        if (!o) return;
        QMetaObject::invokeMethod(
            o.data(),
            [o, f] {
                if (o) f(o.data());
            },
            Qt::QueuedConnection);
    }

    bool stopped() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    // Waits for an event of kind id (and, for replies, of userdata); false on
    // stop, on the file ending or after seconds.
    bool waitFor(mpv_event_id id, uint64_t userdata, double seconds, mpv_event** out = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopped() && std::chrono::steady_clock::now() < end) {
            // Waits in slices of at most 0.25 s, so that the stop flag and the deadline are looked
            // at again even when no event comes. Events that match nothing below are dropped.
            mpv_event* e = libmpv->wait_event(core, 0.25);
            if (e->event_id == MPV_EVENT_SHUTDOWN) return false;
            if (e->event_id == MPV_EVENT_END_FILE && id != MPV_EVENT_END_FILE) return false;
            if (e->event_id == MPV_EVENT_COMMAND_REPLY && e->reply_userdata == userdata &&
                e->error < 0)
                return false;
            if (e->event_id == id &&
                (id != MPV_EVENT_COMMAND_REPLY || e->reply_userdata == userdata)) {
                // The event belongs to mpv and holds only until the next wait_event(), so the
                // caller must be done with it before it waits again.
                if (out) *out = e;
                return true;
            }
        }
        return false;
    }

    bool makeCore(int width) {
        const mpvlib::Api* api = mpvlib::api();
        if (!api) return false;
        mpv_handle* h = api->create();
        if (!h) return false;
        for (const auto& o : CoreOptions)
            if (api->set_option_string(h, o[0], o[1]) < 0)
                qCDebug(lcPreview) << "option refused:" << o[0];
        // The height follows the film's shape, rounded to an even number: 1920x1080 at width 200
        // gives 200x112. The width is thus fixed for the core's life, and run() makes a new core
        // for another width.
        const QByteArray scale = "scale=w=" + QByteArray::number(width) + ":h=-2";
        if (api->set_option_string(h, "vf", scale.constData()) < 0)
            qCDebug(lcPreview) << "option refused: vf";
        if (api->initialize(h) < 0) {
            api->terminate_destroy(h);
            return false;
        }
        // Published only after initialize() has succeeded, since from here on stop() and request()
        // may call wakeup() on it.
        std::lock_guard lock(mutex);
        core = h;
        return true;
    }

    void run() {
        // The path the core has loaded, empty when there is none. It is cleared before each load,
        // so a failed one is not taken for an open film.
        QString open;
        int openWidth = 0;
        uint64_t serial = 0;
        for (;;) {
            Request r;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || pending.has_value(); });
                if (stopping) break;
                r = *pending;
                // Emptied under the lock, before the slow work: of three requests that arrive
                // during one frame, the last one remains here for the next round.
                pending.reset();
            }
            if (core && openWidth != r.width) {
                destroyCore();
                open.clear();
            }
            if (!core) {
                if (!makeCore(r.width)) break;
                openWidth = r.width;
            }
            if (open != r.path) {
                const QByteArray path = r.path.toUtf8();
                const char* load[] = {"loadfile", path.constData(), nullptr};
                open.clear();
                if (libmpv->command_async(core, ++serial, load) < 0 ||
                    !waitFor(MPV_EVENT_FILE_LOADED, 0, 10)) {
                    // A stop also makes waitFor() return false, so it is ruled out before the path
                    // is marked as refused.
                    if (stopped()) break;
                    const QString refused = r.path;
                    post([refused](TPreviewCore* o) { o->m_refused = refused; });
                    continue;
                }
                open = r.path;
            }
            // Millisecond precision with a point as the decimal sign: 12.3456 becomes 12.346.
            const QByteArray at = QByteArray::number(r.seconds, 'f', 3);
            const char* seek[] = {"seek", at.constData(),
                                  r.exact ? "absolute+exact" : "absolute+keyframes", nullptr};
            // The restart that follows this seek's own start is this seek's
            // (the load's first restart may still be on its way).
            if (libmpv->command_async(core, ++serial, seek) < 0 || !waitFor(MPV_EVENT_SEEK, 0, 5) ||
                !waitFor(MPV_EVENT_PLAYBACK_RESTART, 0, 5)) {
                if (stopped()) break;
                continue;
            }
            const char* shot[] = {"screenshot-raw", "video", nullptr};
            mpv_event* reply = nullptr;
            const uint64_t id = ++serial;
            if (libmpv->command_async(core, id, shot) < 0 ||
                !waitFor(MPV_EVENT_COMMAND_REPLY, id, 5, &reply)) {
                if (stopped()) break;
                continue;
            }
            // Copies the pixels out while the reply is still valid, before any further wait.
            const QImage frame = frameOf(static_cast<mpv_event_command*>(reply->data)->result);
            if (frame.isNull()) continue;
            // Carries the request's own values, so seconds is the time asked for even when a
            // keyframe seek landed elsewhere.
            post([r, frame](TPreviewCore* o) {
                emit o->frameReady(r.path, r.seconds, r.exact, frame);
            });
        }
        destroyCore();
    }

    // Takes the pointer away under the lock and ends the core outside it. stop() and request()
    // thus find either a live core or null, and do not block while mpv shuts down.
    void destroyCore() {
        mpv_handle* h = nullptr;
        {
            std::lock_guard lock(mutex);
            h = core;
            core = nullptr;
        }
        if (h) libmpv->terminate_destroy(h);
    }

    // The thread may be asleep in either of two places, so both are woken: the condition variable
    // between requests and wait_event() during one.
    void stop() {
        std::lock_guard lock(mutex);
        stopping = true;
        wake.notify_all();
        if (core) libmpv->wakeup(core);
    }
};

TPreviewCore::TPreviewCore(QObject* parent) : QObject(parent) {}

TPreviewCore::~TPreviewCore() {
    release();
}

void TPreviewCore::request(const QString& path, double seconds, bool exact, int width) {
    if (path.isEmpty() || path == m_refused) return;
    if (!m_worker) {
        m_worker = std::make_shared<Worker>();
        m_worker->owner = this;
        std::shared_ptr<Worker> w = m_worker;
        w->thread = std::thread([w] { w->run(); });
    }
    std::lock_guard lock(m_worker->mutex);
    // Replaces a request not yet taken. The width is clamped before run() compares it with the
    // open core's, so 2000 and 3000 both mean 1024 and share a core.
    m_worker->pending = Request{path, seconds, exact, qBound(16, width, 1024)};
    m_worker->wake.notify_all();
    if (m_worker->core) libmpv->wakeup(m_worker->core);
}

void TPreviewCore::release() {
    if (!m_worker) return;
    // Moving the pointer out leaves m_worker null, so the next request() starts a fresh worker; w
    // keeps this one alive until the join is over. m_refused is left as it is.
    std::shared_ptr<Worker> w = std::move(m_worker);
    w->stop();
    // The core's own end is quick (nothing plays): joined so that no thread
    // outlives the engine at exit.
    if (w->thread.joinable()) w->thread.join();
}

bool TPreviewCore::refused(const QString& path) const {
    return !path.isEmpty() && path == m_refused;
}
