// The commands on the current file: turn, copy, move, remove, wallpaper and
// its facts; and the windows the viewer opens on its folder: the tools and
// the preview.
#include "photo/codecs/imaging.h"
#include "photo/codecs/picture_facts.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/tools/compress_window.h"
#include "photo/tools/scale_window.h"
#include "photo/tools/transform_window.h"
#include "photo/viewer/remove_confirm_window.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/wait_for.h"
#include "platform/wallpaper.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>

void TForm7g::turn() {
    PhotoViewerState& s = Photo();
    Panel4Click();
    const QString path = currentEntry();
    const bool left = s.TurnLeft;
    s.TurnLeft = false; // an F on a file that is not turned must not make the next G turn left
    if (photo::rotationMimeType(photo::lowerExtension(path)).isEmpty()) {
        if (photo::isUnturnedFormat(photo::lowerExtension(path)))
            platform::showError(this, photo::NotTurnedText.arg(path));
        return;
    }
    if (!photo::turnFits(path)) {
        // A turn holds the whole picture twice: one that large is left as it is.
        platform::showError(this, photo::TooLargeToTurnText.arg(path));
        return;
    }
    releasePicture();
    m_ahead.drop(path);
    // Turned and saved on a worker while the window paints; keys wait until the
    // turned picture is shown, so a second G turns it once more, after this one.
    {
        platform::WaitFor wait(platform::Input::Held);
        m_turning = true;
        QThreadPool::globalInstance()->start([path, left, done = wait.finisher()] {
            photo::turnPictureFile(path, left); // a failed save shows the unchanged file
            done();
        });
        wait.run();
        m_turning = false;
    }
    ipl(); // closes the window after it, if that was asked meanwhile
}

void TForm7g::pG1Click() {
    turn();
}

void TForm7g::F1Click() {
    Photo().TurnLeft = true;
    turn();
}

void TForm7g::Panel1Click() {
    const QString path = currentEntry();
    if (path.isEmpty() || !platform::isRegularFile(path)) {
        platform::showMessage(this, photo::NoFileText());
        return;
    }
    // The desktop decodes the wallpaper whole: a picture over the viewer's
    // budget is not handed to it. The fixed text comes first, then what was
    // tried and why it failed.
    const auto failed = [this](const QString& failure) {
        platform::showMessage(
            this, QCoreApplication::translate(
                      "TForm7g", "Installation of wall-paper has ended with failure.\n\rTry to "
                                 "transform a file to a format - .BMP\n\r") +
                      failure);
    };
    if (photo::wholeBytes(photo::readPictureHeader(path)) > photo::ViewerBudget) {
        failed(
            QCoreApplication::translate("TForm7g", "The picture is too large to be a wallpaper."));
        return;
    }
    // The desktop's helpers run on a thread; the viewer answers meanwhile, and a
    // second request is set after this one.
    ++m_wallpapersUnderWay;
    platform::setDesktopWallpaperInBackground(
        path, [post = m_delivery.poster(), this, failed](bool ok, const QString& failure) {
            post([this, failed, ok, failure] {
                --m_wallpapersUnderWay;
                if (!ok) failed(failure);
            });
        });
}

void TForm7g::mn4Click() {
    Panel4Click();
    const QString source = currentEntry();
    releasePicture();
    photo::copyFromViewer(this, source);
}

void TForm7g::mn5Click() {
    Panel4Click();
    const QString source = currentEntry();
    releasePicture();
    photo::moveFromViewer(this, source);
}

void TForm7g::mn6Click() {
    Panel4Click();
    PhotoViewerState& s = Photo();
    s.RemovePath = currentEntry();
    if (s.RemovePath.isEmpty() || !platform::isRegularFile(s.RemovePath)) {
        platform::showMessage(this, photo::NoFileText());
        return;
    }
    releasePicture();
    if (m_form8) return;
    m_form8 = new TForm8(this);
    m_form8->exec();
    delete m_form8;
    m_form8 = nullptr;
}

namespace {
// A tool window: made with the viewer as owner, shown modally, never twice at once.
template <typename Tool> void runTool(QWidget* viewer, Tool*& slot) {
    if (slot) return;
    slot = new Tool(viewer);
    slot->exec();
    delete slot;
    slot = nullptr;
}
} // namespace

void TForm7g::mn7Click() {
    Panel4Click();
    releasePicture();
    runTool(this, m_form9g);
}

void TForm7g::mn8Click() {
    Panel4Click();
    releasePicture();
    runTool(this, m_form10g);
}

void TForm7g::mn10Click() {
    Panel4Click();
    releasePicture();
    runTool(this, m_form11g);
}

void TForm7g::mnFactsClick() {
    Panel4Click();
    const QString path = currentEntry();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        platform::showMessage(this, photo::NoFileText());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = photo::factsText(photo::pictureFacts(path), path);
    QApplication::restoreOverrideCursor();
    platform::showMessage(this, text);
}

void TForm7g::Panel8Click() {
    // The preview runs its load inside its own window; a second request while it
    // still runs (Space pressed as it closes) is kept for when it has ended.
    if (m_previewGate.busy()) {
        if (!m_previewAgain) {
            m_previewAgain = true;
            m_previewGate.queue([this] {
                m_previewAgain = false;
                if (Panel8->isEnabled() && isVisible()) Panel8Click();
            });
        }
        return;
    }
    const platform::Gate::Pass pass(m_previewGate);
    Panel4Click();
    releasePicture();
    if (!m_preview) {
        m_preview = new TForm14(this);
        connect(m_preview, &TForm14::showPicked, this, [this] {
            Photo().PhotoReload = true;
            ipl();
        });
    }
    const QString before = currentEntry();
    m_preview->exec();
    // V, C, G and F in the preview name a picture and make it the current
    // entry; the viewer's commands act on that entry from now on, so it is the
    // one shown (a picture turned there is shown as it is now, too).
    PhotoViewerState& s = Photo();
    if (!s.PhotoHeld && s.PhotoLastIndex >= 0 && (s.PreviewPicked || currentEntry() != before)) {
        s.PhotoReload = true;
        ipl();
    }
    // A preview without a loaded portion is destroyed; a loaded one waits hidden.
    if (m_preview && !Photo().PreviewLoaded) {
        delete m_preview;
        m_preview = nullptr;
    }
    if (s.PhotoHeld) prefetchNext(); // the neighbours of the picture shown from there
}
