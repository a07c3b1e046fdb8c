// The viewer's zoom and pan: beside the fitted picture, a view at a scale,
// drawn from a decode at the resolution that scale needs.
#include "photo/codecs/imaging.h"
#include "photo/colors.h"
#include "photo/photo_state.h"
#include "photo/viewer/animation.h"
#include "photo/viewer/viewer_window.h"
#include "platform/wait_for.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace zoom = photo::zoom;

namespace {
QSize pictureSize() {
    return {Photo().PhotoWidth, Photo().PhotoHeight};
}
} // namespace

QSize TForm7g::pictureArea() const {
    return Panel13->size();
}

QPointF TForm7g::zoomAnchor() const {
    const QPoint at = Panel13->mapFromGlobal(QCursor::pos());
    if (Panel13->rect().contains(at)) return at;
    return {-1, -1};
}

void TForm7g::setView(const zoom::View& next) {
    PhotoViewerState& s = Photo();
    if (!s.PhotoShown || m_held.isNull() || m_decoding) return;
    m_view = next;
    if (m_view.fitted) {
        m_detail = QImage();
        ipl(); // the fitted view, as it is shown without zoom
        return;
    }
    ensureDetail();
    showZoomed();
}

void TForm7g::zoomSteps(int steps, QPointF anchor) {
    const QSize area = pictureArea();
    if (anchor.x() < 0) anchor = QPointF(area.width() / 2.0, area.height() / 2.0);
    setView(zoom::zoomBy(m_view, steps, anchor, pictureSize(), area));
}

void TForm7g::panStep(int dx, int dy) {
    // An eighth of the area a key.
    const QSize area = pictureArea();
    setView(zoom::panBy(m_view, QPointF(dx * area.width() / 8.0, dy * area.height() / 8.0),
                        pictureSize(), area));
}

void TForm7g::ensureDetail() {
    // An animation's frames come as they are; a still is decoded anew when the
    // zoom needs more of its pixels than the picture held has.
    if (m_animation) return;
    const QSize picture = pictureSize();
    const QImage& have = m_detail.isNull() ? m_held : m_detail;
    if (have.width() >= picture.width()) return;
    const QSize want = zoom::decodeSize(picture, m_view.scale * devicePixelRatioF());
    if (want.width() <= have.width()) return;
    const QString entry = Photo().PhotoIndex >= 0 && Photo().PhotoIndex < Photo().PhotoFiles.size()
                              ? Photo().PhotoFiles[Photo().PhotoIndex]
                              : QString();
    if (entry.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Within the viewer's budget: a picture too large to decode at that size
    // stays enlarged from what is held.
    auto job = photo::DecodeJob::start(QThreadPool::globalInstance(), entry, photo::fitInto(want),
                                       {photo::ViewerBudget, nullptr, {}});
    m_decoding = job;
    {
        platform::WaitFor wait(platform::Input::Held);
        job->whenDone(wait.finisher());
        wait.run();
    }
    m_decoding.reset();
    QApplication::restoreOverrideCursor();
    const photo::Decoded d = job->wait();
    if (m_closePending) {
        m_closePending = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The file may have changed meanwhile: only a decode of the same picture counts.
    if (d.size == picture && d.image.width() > have.width()) m_detail = d.image;
}

void TForm7g::showZoomed() {
    const QSize picture = pictureSize();
    const zoom::Placement p = zoom::place(m_view, picture, pictureArea());
    const QImage& src = (!m_animation && !m_detail.isNull()) ? m_detail : m_held;
    if (p.target.isEmpty() || src.isNull()) return;
    Image1->setGeometry(p.target);
    const double kx = double(src.width()) / picture.width();
    const double ky = double(src.height()) / picture.height();
    const QRectF from(p.source.x() * kx, p.source.y() * ky, p.source.width() * kx,
                      p.source.height() * ky);
    const qreal dpr = devicePixelRatioF();
    QImage shown((QSizeF(p.target.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    shown.setColorSpace(src.colorSpace());
    {
        QPainter painter(&shown);
        // Pixels enlarged more than twice stay sharp squares, so their detail shows.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_view.scale * dpr / kx < 2);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(shown.size())), src, from);
    }
    shown.setDevicePixelRatio(dpr);
    Image1->setPicture(shown);
}

void TForm7g::startDevelop(const QString& entry) {
    // Decoded whole (libraw develops the sensor data; a preview is never
    // taken at the picture's own size), then fitted to the screen on the thread.
    const photo::Decoder developed = [](const QString& path,
                                        const std::function<QSize(QSize)>& target,
                                        const photo::DecodeLimits& limits) {
        photo::Decoded d = photo::decodePicture(path, {}, limits);
        if (d.image.isNull() || !target) return d;
        const QSize t = target(d.image.size());
        if (t.isValid() && !t.isEmpty() && t.width() < d.image.width())
            d.image = d.image.scaled(t, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return d;
    };
    m_developEntry = entry;
    auto job = photo::DecodeJob::start(QThreadPool::globalInstance(), entry, pictureTarget(),
                                       {photo::ViewerBudget, nullptr, {}}, developed);
    m_developing = job;
    std::weak_ptr<photo::DecodeJob> weak = job;
    job->whenDone(m_delivery.deliver([this, weak] { developDone(weak.lock()); }));
}

void TForm7g::developDone(const std::shared_ptr<photo::DecodeJob>& job) {
    // A job replaced or dropped meanwhile (another picture, a close) is not shown.
    if (!job || job != m_developing) return;
    const photo::Decoded d = job->wait();
    m_developing.reset();
    const PhotoViewerState& s = Photo();
    // Still the picture on show, and developed as large: it takes the preview's place.
    if (!s.PhotoHeld || m_held.isNull() || currentEntry() != m_developEntry || d.image.isNull() ||
        d.size != QSize(s.PhotoWidth, s.PhotoHeight))
        return;
    m_held = d.image;
    m_detail = QImage();
    showFrame(m_held);
}

bool TForm7g::zoomEvent(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(event);
        if (!w->modifiers().testFlag(Qt::ControlModifier)) return false;
        // Whole notches of 120; a fine wheel adds up to them.
        m_wheelRest += w->angleDelta().y();
        const int steps = m_wheelRest / 120;
        m_wheelRest -= steps * 120;
        if (steps != 0) {
            const QPointF at = Panel13->mapFromGlobal(w->globalPosition());
            zoomSteps(steps, at);
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton || m_view.fitted) return false;
        m_dragging = true;
        m_dragFrom = m->globalPosition();
        return false; // a double click still reaches full screen
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!m_dragging || !m->buttons().testFlag(Qt::LeftButton)) return false;
        const QPointF delta = m->globalPosition() - m_dragFrom;
        m_dragFrom = m->globalPosition();
        setView(zoom::panBy(m_view, delta, pictureSize(), pictureArea()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return false;
    default:
        return false;
    }
}
