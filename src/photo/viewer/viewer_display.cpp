// Showing the current entry: its decode (or the one made ahead), the fitted
// picture, animations, full screen and the re-fit after a resize.
#include "photo/codecs/imaging.h"
#include "photo/codecs/picture_formats.h"
#include "photo/fit.h"
#include "photo/photo_state.h"
#include "photo/viewer/animation.h"
#include "photo/viewer/viewer_parts.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/wait_for.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QThreadPool>
#include <QTimer>

using namespace viewer_parts;

void TForm7g::releasePicture() {
    m_animation.reset();
    m_held = QImage();
    m_detail = QImage();
    m_fitted = {};
    if (m_developing) m_developing->cancel();
    m_developing.reset();
    Photo().PhotoHeld = false;
}

void TForm7g::ipl() {
    PhotoViewerState& s = Photo();
    const QString entry = currentEntry();
    bool decoded = false;
    bool stillAhead = false; // decoded ahead, and known to hold one picture
    if (s.PhotoReload || !s.PhotoHeld) {
        if (!platform::isRegularFile(entry)) { // a name that is not UTF-8 too
            Label1->setText(MissingText());
            s.PhotoReload = false;
            return;
        }
        const QSize bound = pictureBound();
        photo::AheadPicture ahead = m_ahead.take(entry, bound);
        // Only the new entry's neighbours stay ahead; the picture on show now
        // is one of them after a step, kept as it is for a step back.
        const QStringList near = neighbours();
        m_ahead.keepOnly(near);
        if (s.PhotoHeld && !m_held.isNull() && !m_animation && !m_developing &&
            m_heldEntry != entry && near.contains(m_heldEntry) &&
            !photo::formats::isRawExtension(photo::lowerExtension(m_heldEntry)))
            m_ahead.keep(m_heldEntry, m_heldStamp, m_heldBound, {m_heldSize, m_held},
                         m_view.fitted ? Image1->picture() : QImage(), shownArea());
        releasePicture();
        s.PhotoReload = false;
        photo::Decoded d = ahead.kept;
        if (!ahead.job && d.image.isNull())
            m_heldStamp = photo::fileStamp(entry);
        else
            m_heldStamp = ahead.stamp;
        // Decoded ahead: taken as it is, or waited for while it ends.
        if (ahead.job) {
            if (!waitForDecode(ahead.job)) return;
            d = ahead.job->wait();
            if (d.image.isNull()) m_heldStamp = photo::fileStamp(entry); // refused within its share
        }
        stillAhead = !d.image.isNull() && ahead.still && *ahead.still;
        if (d.image.isNull()) {
            const auto job =
                photo::DecodeJob::start(QThreadPool::globalInstance(), entry, pictureTarget(),
                                        {photo::ViewerBudget, &photo::DecodeAhead::budget(), {}});
            if (!waitForDecode(job)) return;
            d = job->wait();
        }
        m_heldEntry = entry;
        m_heldBound = bound;
        m_heldSize = d.size;
        m_fitted = {d.image.cacheKey(),
                    ahead.area == shownArea() && ahead.fitted ? *ahead.fitted : QImage()};
        m_fitted.image.setDevicePixelRatio(devicePixelRatioF());
        m_held = d.image;
        m_view = {}; // each picture starts fitted
        s.PhotoWidth = d.size.width();
        s.PhotoHeight = d.size.height();
        decoded = true;
    }
    Label1->setText(entry);
    // The index is known once the list is in; until then the label shows
    // none, never the index of the folder shown before.
    Label2->setText(m_listing ? QString() : QString::number(s.PhotoIndex));
    s.PhotoHeld = true;

    const int cw = width();
    const int ch = s.ViewerFullScreen ? height() : height() - StripHeight;
    const QRect r = photo::fitPicture(s.PhotoWidth, s.PhotoHeight, cw, ch);
    if (!r.isValid() || m_held.isNull()) {
        // An undecodable picture has no size: the picture area is cleared so no
        // earlier picture stands under its name.
        clearPicture();
        if (!m_reporting) {
            m_reporting = true;
            platform::showError(
                this, QCoreApplication::translate("TForm7g", "The picture cannot be shown:\n%1")
                          .arg(entry));
            m_reporting = false;
        }
        return;
    }
    s.AspectRatio = double(s.PhotoWidth) / s.PhotoHeight;
    if (!m_view.fitted) {
        // A resize or full screen keeps the zoom, held within the new area.
        m_view = photo::zoom::held(m_view, {s.PhotoWidth, s.PhotoHeight}, pictureArea());
        showZoomed();
    } else {
        Image1->setGeometry(r);
        showFrame(m_held);
    }
    s.PhotoShown = true;
    if (decoded && !stillAhead) startAnimation(entry);
    // Smaller than the picture: maybe the camera's preview, so it is developed.
    if (decoded && photo::formats::isRawExtension(photo::lowerExtension(entry)) &&
        m_held.size() != QSize(s.PhotoWidth, s.PhotoHeight))
        startDevelop(entry);
    if (m_closePending) {
        m_closePending = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TForm7g::showFrame(const QImage& frame) {
    m_held = frame;
    if (!m_view.fitted) {
        showZoomed();
        return;
    }
    // Drawn at device pixels, so a HiDPI screen shows the photo's own detail;
    // fitted ahead of its step when it was decoded ahead.
    const qreal dpr = devicePixelRatioF();
    const QSize px = (QSizeF(Image1->size()) * dpr).toSize();
    QImage shown = m_held.size() == px ? m_held
                   : m_fitted.source == m_held.cacheKey() && m_fitted.image.size() == px
                       ? m_fitted.image
                       : m_held.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(dpr);
    Image1->setPicture(shown);
}

void TForm7g::screenProfileChanged() {
    // Decodes ahead are in the old colours.
    m_ahead.clear();
    if (!isVisible()) return;
    if (m_decoding || m_listing || m_turning || m_reporting || m_previewGate.busy() ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(200, this, &TForm7g::screenProfileChanged);
        return;
    }
    // Only a fitted picture that is the current entry: a zoomed view stays as
    // the user set it, and a missing entry's text keeps the picture before it.
    const PhotoViewerState& s = Photo();
    if (s.PhotoHeld && !m_held.isNull() && m_view.fitted && m_heldEntry == currentEntry()) {
        Photo().PhotoReload = true;
        ipl();
        prefetchNext();
    } else {
        prefetchNext();
    }
}

bool TForm7g::waitForDecode(const std::shared_ptr<photo::DecodeJob>& job) {
    // A large picture decodes on a thread while the window goes on painting;
    // input waits until it is shown. Closing the window stops it.
    m_decoding = job;
    {
        platform::WaitFor wait(platform::Input::Held);
        job->whenDone(wait.finisher());
        wait.run();
    }
    m_decoding.reset();
    if (m_closePending) { // closed meanwhile: no picture, no report
        m_closePending = false;
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    return true;
}

void TForm7g::startAnimation(const QString& entry) {
    // A GIF or WebP of several frames plays on; the slideshow's timer is its own.
    m_animation = photo::Animation::open(entry, pictureTarget(), photo::ViewerBudget);
    if (!m_animation) return;
    connect(m_animation.get(), &photo::Animation::frame, this, &TForm7g::showFrame);
    m_animation->start();
}

void TForm7g::clearPicture() {
    Image1->setPicture(QImage());
    Image1->setGeometry(0, 0, 0, 0);
    Panel13->update();
}

QSize TForm7g::pictureBound() const {
    const PhotoViewerState& s = Photo();
    return (QSizeF(s.ViewScreenWidth, s.ViewScreenHeight) * devicePixelRatioF()).toSize();
}

std::function<QSize(QSize)> TForm7g::pictureTarget() const {
    // Up to the full-screen size: a metafile is drawn that large, so it is
    // never stretched on screen.
    return photo::fitIntoEnlarging(pictureBound());
}

photo::ShownArea TForm7g::shownArea() const {
    const int ch = Photo().ViewerFullScreen ? height() : height() - StripHeight;
    return {QSize(width(), ch), devicePixelRatioF()};
}

void TForm7g::toggleFullScreen() {
    PhotoViewerState& s = Photo();
    if (!s.PhotoShown) return;
    s.SkipResizeTick = true;
    if (s.ViewerFullScreen) {
        setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
        s.ViewerFullScreen = false;
        setGeometry(s.SavedBounds[2], s.SavedBounds[3], s.SavedBounds[0], s.SavedBounds[1]);
        show();
        for (QWidget* w : std::initializer_list<QWidget*>{Panel2, Label1, Label2})
            w->show();
    } else if (!isMaximized()) {
        for (QWidget* w : std::initializer_list<QWidget*>{Panel2, Label1, Label2})
            w->hide();
        s.SavedBounds = {geometry().width(), geometry().height(), geometry().x(), geometry().y()};
        s.ViewerFullScreen = true;
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        setGeometry(0, 0, s.ViewScreenWidth, s.ViewScreenHeight);
        show();
    }
    layoutStrip();
    ipl();
    activateWindow();
}

void TForm7g::Timer2Timer() {
    PhotoViewerState& s = Photo();
    if (m_decoding) return; // the tick comes again once the picture is shown
    if (s.SkipResizeTick) {
        s.SkipResizeTick = false;
        return;
    }
    Timer2->stop();
    ipl();
}

void TForm7g::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_ahead.dropFitted(); // fitted to the old size
    layoutStrip();
    if (Photo().PhotoShown && !Timer2->isActive()) Timer2->start();
}
