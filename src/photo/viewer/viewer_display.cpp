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
    if (m_developing) m_developing->cancel();
    m_developing.reset();
    Photo().PhotoHeld = false;
}

void TForm7g::ipl() {
    PhotoViewerState& s = Photo();
    const QString entry = currentEntry();
    bool decoded = false;
    if (s.PhotoReload || !s.PhotoHeld) {
        if (!platform::isRegularFile(entry)) { // a name that is not UTF-8 too
            Label1->setText(MissingText());
            s.PhotoReload = false;
            return;
        }
        releasePicture();
        s.PhotoReload = false;
        std::shared_ptr<photo::DecodeJob> job;
        if (m_prefetch && m_prefetch->path() == entry && m_prefetchStamp == fileStamp(entry)) {
            job = m_prefetch;
        } else {
            if (m_prefetch) m_prefetch->cancel();
            job = photo::DecodeJob::start(QThreadPool::globalInstance(), entry, pictureTarget(),
                                          {photo::ViewerBudget, nullptr, {}});
        }
        m_prefetch.reset();
        // A large picture decodes on a thread while the window goes on painting;
        // input waits until it is shown. Closing the window stops it.
        m_decoding = job;
        {
            platform::WaitFor wait(platform::Input::Held);
            job->whenDone(wait.finisher());
            wait.run();
        }
        m_decoding.reset();
        const photo::Decoded d = job->wait();
        if (m_closePending) { // closed meanwhile: no picture, no report
            m_closePending = false;
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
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
    if (decoded) startAnimation(entry);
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
    // Drawn at device pixels, so a HiDPI screen shows the photo's own detail.
    const qreal dpr = devicePixelRatioF();
    const QSize px = (QSizeF(Image1->size()) * dpr).toSize();
    QImage shown = m_held.size() == px
                       ? m_held
                       : m_held.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(dpr);
    Image1->setPicture(shown);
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

std::function<QSize(QSize)> TForm7g::pictureTarget() const {
    const PhotoViewerState& s = Photo();
    // Up to the full-screen size: a metafile is drawn that large, so it is
    // never stretched on screen.
    return photo::fitIntoEnlarging(
        (QSizeF(s.ViewScreenWidth, s.ViewScreenHeight) * devicePixelRatioF()).toSize());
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
    layoutStrip();
    if (Photo().PhotoShown && !Timer2->isActive()) Timer2->start();
}
