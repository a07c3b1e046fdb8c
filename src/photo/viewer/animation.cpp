#include "photo/viewer/animation.h"

#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"

#include <QFile>
#include <QImageReader>

namespace photo {

int frameDelay(int storedMs) {
    return storedMs < 20 ? 100 : storedMs;
}

int passesOf(int loopCount) {
    return loopCount < 0 ? -1 : loopCount + 1;
}

Animation::Animation(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Animation::step);
}

Animation::~Animation() = default;

std::unique_ptr<Animation> Animation::open(const QString& path, std::function<QSize(QSize)> target,
                                           qint64 maxFrameBytes, QObject* parent) {
    std::unique_ptr<Animation> a(new Animation(parent));
    a->m_path = path;
    a->m_target = std::move(target);
    a->m_maxFrameBytes = maxFrameBytes;
    a->m_file = openPictureFile(path);
    if (!a->m_file || !a->rewind()) return nullptr;
    QImageReader& r = *a->m_reader;
    if (!r.supportsAnimation()) return nullptr;
    a->m_count = r.imageCount();
    if (a->m_count < 2) return nullptr;
    const QSize canvas = r.size();
    if (!canvas.isValid() || qint64(canvas.width()) * canvas.height() * 4 > maxFrameBytes)
        return nullptr; // shown as a still: the first frame only
    a->m_passes = passesOf(r.loopCount());
    // The first frame is on show already; reading it gives its delay.
    if (!a->readFrame()) return nullptr;
    a->m_next = QImage();
    return a;
}

bool Animation::rewind() {
    m_reader.reset();
    if (!m_file->seek(0)) return false;
    m_reader = std::make_unique<QImageReader>(m_file.get());
    m_reader->setDecideFormatFromContent(true);
    return m_reader->canRead();
}

bool Animation::readFrame() {
    QImage img = m_reader->read();
    if (img.isNull()) return false;
    if (qint64(img.width()) * img.height() * 4 > m_maxFrameBytes) return false;
    m_nextDelay = frameDelay(m_reader->nextImageDelay());
    if (m_target) {
        const QSize want = m_target(img.size());
        if (want.isValid() && !want.isEmpty() && want != img.size())
            img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_next = colour::toScreen(std::move(img));
    return true;
}

void Animation::start() {
    m_pass = 1;
    m_index = 0;
    m_timer.start(m_nextDelay);
}

void Animation::step() {
    bool read = false;
    if (m_index + 1 < m_count) {
        read = readFrame();
        if (read) ++m_index;
    }
    if (!read) {
        // The end of a pass (or a frame that cannot be read: the pass ends there).
        if (m_index == 0 || (m_passes >= 0 && m_pass >= m_passes) || !rewind() || !readFrame()) {
            m_reader.reset();
            m_file.reset(); // the file is not held once nothing more is read
            emit finished();
            return;
        }
        ++m_pass;
        m_index = 0;
    }
    const QImage shown = std::move(m_next);
    m_next = QImage();
    m_timer.start(m_nextDelay);
    emit frame(shown);
}

} // namespace photo
