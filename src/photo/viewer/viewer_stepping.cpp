// Opening a picture and listing its folder, the steps by hand and timed,
// the interval choice, the deferred open, drops, and the decode ahead of
// the neighbours.
#include "photo/cache/folder_scan.h"
#include "photo/codecs/imaging.h"
#include "photo/fit.h"
#include "photo/photo_request.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/viewer/viewer_parts.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/wait_for.h"
#include "texts/program_texts.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QThreadPool>
#include <QTimer>
#include <utility>

using namespace viewer_parts;

namespace {
// Every picture extension in both cases: the dialog matches names case-sensitively.
QString openFilter() {
    QStringList lower, upper;
    for (const QString& e : photo::PictureExtensions()) {
        lower << u'*' + e;
        upper << u'*' + e.toUpper();
    }
    return QCoreApplication::translate("TForm7g", "Pictures (") + (lower + upper).join(u' ') + u')';
}
} // namespace

QString TForm7g::prefetching() const {
    return m_ahead.paths().value(0);
}

QStringList TForm7g::neighbours() const {
    const PhotoViewerState& s = Photo();
    if (s.PhotoLastIndex < 1 || s.PhotoIndex < 0 || s.PhotoIndex > s.PhotoLastIndex) return {};
    const QString next = s.PhotoFiles[photo::stepForward(s.PhotoIndex, s.PhotoLastIndex)];
    const QString back = s.PhotoFiles[photo::stepBack(s.PhotoIndex, s.PhotoLastIndex)];
    return m_stepBackward ? QStringList{back, next} : QStringList{next, back};
}

void TForm7g::prefetchNext() {
    // Both neighbours, the one in the direction of the last step (by hand or
    // timed) first, so the next step either way shows at once.
    const QStringList near = neighbours();
    if (!near.isEmpty()) m_ahead.want(near, pictureBound(), shownArea());
}

void TForm7g::decodeAhead(const QString& path) {
    m_ahead.want({path}, pictureBound(), shownArea());
}

void TForm7g::Panel6Click() {
    PhotoViewerState& s = Photo();
    // A drop or the deferred open waits for the picture being decoded or the
    // list being made.
    if (m_decoding || m_listing) return;
    activateWindow();
    Timer1->stop();
    highlight(Highlight::Stop);
    QString path;
    if (m_request.PhotoRequest) {
        path = m_request.PhotoFileName;
        m_request.PhotoRequest = false;
        s.SlideBackward = false;
    } else {
        path = platform::openFileName(this, {}, {}, openFilter());
        activateWindow();
        if (path.isEmpty()) return;
        s.SlideBackward = false;
        if (!platform::fileExists(path)) {
            platform::showMessage(this, texts::FileMissing());
            return;
        }
    }
    const QString folder = photo::folderOf(path);
    // What was decoded ahead in the folder before goes, but the picture asked
    // for (decoded ahead while the deferred open waited).
    m_ahead.keepOnly({path});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The folder is listed on a thread (the one started at showing, when it
    // lists this folder). A picture the list will hold (a picture name of a
    // regular file) is shown meanwhile, so a large folder does not hold it up.
    std::shared_ptr<photo::FolderScan> scan = std::exchange(m_scanAhead, {});
    if (!scan || scan->folder() != folder)
        scan = photo::FolderScan::start(QThreadPool::globalInstance(), folder);
    const bool early =
        photo::isPictureName(path.mid(folder.size() + 1)) && platform::isRegularFile(path);
    s.PhotoReload = true;
    if (!s.PhotoHeld) {
        for (QAction* a : {mn4, mn5, mn6, mn7, mn8, mn10})
            a->setEnabled(true);
        Panel7->setEnabled(true);
    }
    m_listing = scan;
    // What is on screen now: it stays there if the list turns out not to hold
    // the picture shown ahead of it, as it stays for any missing entry.
    const struct {
        QImage held, picture;
        QRect at;
        int width, height;
        double aspect;
        bool isHeld, shown;
    } before{m_held,        Image1->picture(), Image1->geometry(), s.PhotoWidth,
             s.PhotoHeight, s.AspectRatio,     s.PhotoHeld,        s.PhotoShown};
    if (early) {
        s.PhotoFiles = QStringList{path};
        s.PhotoIndex = 0;
        s.PhotoLastIndex = 0;
        ipl();
    }
    // Input waits until the list is in, as it does for a decode: keys pressed
    // meanwhile then step through the whole list, in order. A close ends the
    // wait at once (closeEvent finishes it).
    if (!m_closePending) {
        platform::WaitFor wait(platform::Input::Held);
        m_listingDone = wait.finisher();
        scan->whenDone(m_listingDone);
        wait.run();
        m_listingDone = nullptr;
    }
    m_listing.reset();
    if (m_closePending) { // closed meanwhile
        m_closePending = false;
        QTimer::singleShot(0, this, &QWidget::close);
        QApplication::restoreOverrideCursor();
        return;
    }
    s.PhotoFiles = scan->files();
    s.PhotoIndex = photo::indexOfPath(s.PhotoFiles, path);
    s.PhotoLastIndex = int(s.PhotoFiles.size()) - 1;
    if (!early) {
        ipl();
    } else if (s.PhotoIndex < s.PhotoFiles.size()) {
        Label2->setText(QString::number(s.PhotoIndex));
    } else {
        // Listed under another spelling (a file system that ignores letter
        // case): a chosen file outside the list, shown missing, and the
        // picture from before it back on screen.
        releasePicture();
        m_held = before.held;
        s.PhotoHeld = before.isHeld;
        s.PhotoShown = before.shown;
        s.PhotoWidth = before.width;
        s.PhotoHeight = before.height;
        s.AspectRatio = before.aspect;
        if (before.picture.isNull()) {
            clearPicture();
        } else {
            Image1->setGeometry(before.at);
            Image1->setPicture(before.picture);
        }
        s.PhotoReload = false;
        Label1->setText(MissingText());
    }
    Panel1->setEnabled(true);
    mn11->setEnabled(true);
    ZoomMenu->setEnabled(true);
    mnFacts->setEnabled(true);
    if (s.PhotoLastIndex != 0) {
        for (QWidget* w : {Panel3, Panel4, Panel5, Panel8})
            w->setEnabled(true);
        for (QAction* a : {mn1, mn2, mn3, F1, pG1})
            a->setEnabled(true);
        s.PreviewContinue = false;
        s.PreviewStepped = false;
        m_stepBackward = false;
        if (s.ManualMode) {
            highlight(Highlight::Stop);
        } else {
            highlight(Highlight::Forward);
            Timer1->start();
        }
        prefetchNext();
    } else {
        for (QWidget* w : {Panel3, Panel4, Panel5, Panel8})
            w->setEnabled(false);
        highlight(Highlight::Stop);
        F1->setEnabled(true);
        pG1->setEnabled(true);
    }
    if (m_preview && s.PreviewLoaded) {
        s.PreviewLoaded = false;
        m_preview->close();
        delete m_preview;
        m_preview = nullptr;
    }
    QApplication::restoreOverrideCursor();
    emit opened();
}

void TForm7g::Panel3Click() {
    step(false);
}

void TForm7g::Panel5Click() {
    step(true);
}

// One picture on (or back) by hand, or the slideshow set going that way.
void TForm7g::step(bool backward) {
    PhotoViewerState& s = Photo();
    m_stepBackward = backward;
    if (s.ManualMode) {
        s.PhotoIndex = backward ? photo::stepBack(s.PhotoIndex, s.PhotoLastIndex)
                                : photo::stepForward(s.PhotoIndex, s.PhotoLastIndex);
        s.PhotoReload = true;
        ipl();
    } else {
        s.SlideBackward = backward;
        Timer1->start();
        highlight(backward ? Highlight::Back : Highlight::Forward);
    }
    prefetchNext();
}

void TForm7g::Panel4Click() {
    if (Photo().ManualMode) return;
    Timer1->stop();
    highlight(Highlight::Stop);
}

void TForm7g::Timer1Timer() {
    if (m_reporting || m_decoding) return; // the last step's report or decode is still open
    PhotoViewerState& s = Photo();
    m_stepBackward = s.SlideBackward;
    s.PhotoIndex = s.SlideBackward ? photo::stepBack(s.PhotoIndex, s.PhotoLastIndex)
                                   : photo::stepForward(s.PhotoIndex, s.PhotoLastIndex);
    s.PhotoReload = true;
    ipl();
    prefetchNext();
}

void TForm7g::intervalChosen(QRadioButton* button, int ms) {
    if (!button->isChecked()) return;
    Photo().ManualMode = false;
    Timer1->setInterval(ms);
}

void TForm7g::RadioButton9Click() {
    if (!RadioButton9->isChecked()) return;
    Timer1->stop();
    Photo().ManualMode = true;
    highlight(Highlight::Stop);
}

void TForm7g::Panel11Click() {
    Panel12->setFixedWidth(Panel12->width() <= 48 ? 257 : 48);
    layoutStrip();
}

void TForm7g::Timer3Timer() {
    if (m_decoding || m_listing) return;
    Timer3->stop();
    Panel6Click();
}

void TForm7g::filesDropped(const QStringList& files) {
    m_request.PhotoRequest = false;
    m_request.PhotoFileName.clear();
    activateWindow();
    if (files.isEmpty()) return;
    m_request.PhotoFileName = files.first();
    const QString& f = m_request.PhotoFileName;
    if (Panel6->isEnabled() && platform::fileExists(f) &&
        photo::isPictureExtension(photo::lowerExtension(f))) {
        m_request.PhotoRequest = true;
        Panel6Click();
    }
    activateWindow();
}

void TForm7g::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TForm7g::dropEvent(QDropEvent* e) {
    QStringList files;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
    e->acceptProposedAction();
    filesDropped(files);
}
