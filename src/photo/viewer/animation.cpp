#include "photo/viewer/animation.h"

#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"

#include <QFile>
#include <QImageReader>
#include <QThreadPool>

#include <algorithm>

namespace photo {

int frameDelay(int storedMs) {
    return storedMs < 20 ? 100 : storedMs;
}

int passesOf(int loopCount) {
    return loopCount < 0 ? -1 : loopCount + 1;
}

struct Animation::Frames {
    std::function<QSize(QSize)> target;
    qint64 maxFrameBytes = 0;
    std::unique_ptr<QFile> file;
    std::unique_ptr<QImageReader> reader;
    int count = 0;
    int passes = -1;
    int pass = 1;         // the pass being played, from 1
    int index = 0;        // the frame on show within the pass
    bool started = false; // the first frame has been read for its delay

    bool rewind() { // a reader at the first frame
        reader.reset();
        if (!file->seek(0)) return false;
        reader = std::make_unique<QImageReader>(file.get());
        reader->setDecideFormatFromContent(true);
        return reader->canRead();
    }
    // The next frame, fitted and in the screen's colours, with its delay.
    bool readFrame(QImage* out, int* delay) {
        QImage img = reader->read();
        if (img.isNull()) return false;
        if (qint64(img.width()) * img.height() * 4 > maxFrameBytes) return false;
        *delay = frameDelay(reader->nextImageDelay());
        if (target) {
            const QSize want = target(img.size());
            if (want.isValid() && !want.isEmpty() && want != img.size())
                img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        *out = colour::toScreen(std::move(img));
        return true;
    }
};

struct Animation::Prepared {
    QImage image;
    int delay = 0;
    int firstDelay = -1; // the first frame's delay, with the second frame
    bool end = false;    // the last pass has ended: no frame
};

Animation::Animation(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Animation::due);
}

Animation::~Animation() = default;

bool Animation::isStill(const QString& path) {
    Frames f;
    f.file = openPictureFile(path);
    if (!f.file || !f.rewind()) return true;
    return !f.reader->supportsAnimation() || f.reader->imageCount() < 2;
}

std::unique_ptr<Animation> Animation::open(const QString& path, std::function<QSize(QSize)> target,
                                           qint64 maxFrameBytes, QObject* parent) {
    std::unique_ptr<Animation> a(new Animation(parent));
    auto f = std::make_shared<Frames>();
    f->target = std::move(target);
    f->maxFrameBytes = maxFrameBytes;
    f->file = openPictureFile(path);
    if (!f->file || !f->rewind()) return nullptr;
    QImageReader& r = *f->reader;
    if (!r.supportsAnimation()) return nullptr;
    f->count = r.imageCount();
    if (f->count < 2) return nullptr;
    // A GIF's canvas is its logical screen, and its frames' declared sizes
    // count (a reader gives the first frame's size alone).
    const PictureHeader h = readPictureHeader(path);
    const QSize canvas = h.format == "gif" ? h.size : r.size();
    qint64 bytes = canvas.isValid() ? qint64(canvas.width()) * canvas.height() * 4 : 0;
    if (h.format == "gif") bytes = wholeBytes({h.format, h.size, 1, h.largestFrame}) * 2;
    if (!canvas.isValid() || canvas.isEmpty() || bytes > maxFrameBytes)
        return nullptr; // shown as a still: the first frame only
    f->passes = passesOf(r.loopCount());
    // The first frame is on show already; the worker reads it again for its
    // delay before the second.
    a->m_count = f->count;
    a->m_passes = f->passes;
    a->m_frames = std::move(f);
    return a;
}

void Animation::start() {
    // The second frame's time counts from now; the worker tells the first frame's delay.
    m_started.start();
    m_ready.reset();
    m_due = false;
    prepare();
}

void Animation::prepare() {
    if (m_preparing || !m_frames) return;
    m_preparing = true;
    QThreadPool::globalInstance()->start([f = m_frames, post = m_delivery.poster(), this] {
        auto p = std::make_shared<Prepared>();
        bool read = false;
        if (!f->started) {
            f->started = true;
            QImage first;
            if (!f->readFrame(&first, &p->firstDelay)) {
                f->reader.reset();
                f->file.reset();
                p->end = true;
                p->firstDelay = 0;
                post([this, p] { prepared(p); });
                return;
            }
        }
        if (f->index + 1 < f->count) {
            read = f->readFrame(&p->image, &p->delay);
            if (read) ++f->index;
        }
        if (!read) {
            // The end of a pass (or a frame that cannot be read: the pass ends there).
            if (f->index == 0 || (f->passes >= 0 && f->pass >= f->passes) || !f->rewind() ||
                !f->readFrame(&p->image, &p->delay)) {
                f->reader.reset();
                f->file.reset(); // the file is not held once nothing more is read
                p->end = true;
            } else {
                ++f->pass;
                f->index = 0;
            }
        }
        post([this, p] { prepared(p); });
    });
}

void Animation::prepared(std::shared_ptr<Prepared> p) {
    m_preparing = false;
    if (p->firstDelay >= 0)
        m_timer.start(int(std::max<qint64>(0, p->firstDelay - m_started.elapsed())));
    m_ready = std::move(p);
    if (m_due) showReady();
}

void Animation::due() {
    if (m_ready)
        showReady();
    else
        m_due = true; // shown the moment it is ready
}

void Animation::showReady() {
    m_due = false;
    const std::shared_ptr<Prepared> p = std::move(m_ready);
    if (p->end) {
        m_frames.reset();
        emit finished();
        return;
    }
    m_timer.start(p->delay);
    prepare();
    emit frame(p->image);
}

} // namespace photo
