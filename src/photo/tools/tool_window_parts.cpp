/*
 * Provides what the tool windows share: the gauge, buttons and ready label, the choice of source
 * and output, and the frame around a run. A run over the list goes through askRunFolder, beginRun,
 * runOverList and finishRun in that order; a single picture goes through runOne, which sets and
 * clears the running state itself. While m_running is set, the window refuses to close. The
 * pictures come from the viewer's state in Photo(), and runBatch and runSingle carry out the work.
 */
#include "photo/tools/tool_window_parts.h"
#include "platform/file_names.h"
#include <QCoreApplication>

#include "photo/cache/folder_scan.h"
#include "photo/colors.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/tools/picture_jobs.h"
#include "photo/tools/tool_rules.h"
#include "platform/dialogs.h"
#include "platform/error_text.h"
#include "platform/keyboard.h"
#include "widgets/keyboard_reach.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace photo {

TReadyLabel::TReadyLabel(QWidget* parent)
    : QLabel(QCoreApplication::translate("TReadyLabel", "IT IS READY"), parent) {
    setObjectName("Label1");
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    setFont(f);
    hide();
}

void TReadyLabel::mousePressEvent(QMouseEvent*) {
    hide();
}

TPanel* makeToolButton(QWidget* parent, const QString& name, const QString& caption) {
    return widgets::makeButton(parent, name, caption, {QColor(0, 255, 255)});
}

QProgressBar* makeGauge(QWidget* parent) {
    auto* g = new QProgressBar(parent);
    g->setObjectName("Gauge1");
    g->setTextVisible(false);
    // At 0 of 1 the bar is drawn empty; a range of 0..0 would show as busy.
    g->setRange(0, 1);
    g->setValue(0);
    QPalette p = g->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));          // clAqua
    p.setColor(QPalette::Highlight, photo::tcolor(16745997)); // the bar
    g->setPalette(p);
    return g;
}

void setWindowColor(QWidget* w, unsigned color) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, photo::tcolor(color));
    w->setPalette(pal);
}

QString currentPicture() {
    const PhotoViewerState& s = Photo();
    if (s.PhotoIndex < 0 || s.PhotoIndex >= s.PhotoFiles.size()) return {};
    return s.PhotoFiles[s.PhotoIndex];
}

QString pictureFolder() {
    const PhotoViewerState& s = Photo();
    const QString entry = currentPicture();
    if (!entry.isEmpty()) return folderOf(entry);
    return s.PhotoFiles.isEmpty() ? QDir::homePath() : folderOf(s.PhotoFiles.first());
}

// mkdir fails when the name already exists, so true means that this call made the folder and it
// starts empty. removeRunFolder can therefore take it away again after a run that wrote nothing.
// The umask narrows the mode 0777.
bool makeRunFolder(QWidget* parent, const QString& folder) {
    if (::mkdir(platform::encodeFileName(folder).constData(), 0777) == 0) return true;
    platform::showError(
        parent, QCoreApplication::translate("TReadyLabel", "The folder %1 cannot be made: %2")
                    .arg(folder, platform::errorText(errno)));
    return false;
}

void removeRunFolder(QWidget* parent, const QString& folder) {
    // rmdir removes an empty folder only: one holding anything stays.
    if (::rmdir(platform::encodeFileName(folder).constData()) == 0) return;
    // POSIX lets rmdir report a folder that is not empty with either code; it stays in place
    // without a message.
    if (errno == ENOTEMPTY || errno == EEXIST) return;
    platform::showError(
        parent, QCoreApplication::translate("TReadyLabel", "The folder %1 cannot be removed: %2")
                    .arg(folder, platform::errorText(errno)));
}

void reportFailures(QWidget* parent, const BatchResult& r) {
    if (r.failed == 0) return;
    constexpr int Shown = 10;
    QStringList lines = r.failures.mid(0, Shown);
    if (r.failures.size() > Shown) lines << QStringLiteral("...");
    // The file names go in last, because a %1 or %2 inside text inserted earlier would be replaced
    // by the next arg.
    platform::showError(parent, QCoreApplication::translate(
                                    "TReadyLabel", "%1 of the pictures could not be written:\n%2")
                                    .arg(r.failed)
                                    .arg(lines.join(u'\n')));
}

TToolWindow::TToolWindow(QWidget* viewer, const QString& name, const QString& title, QSize size,
                         unsigned color)
    : QDialog(viewer) {
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
    setFixedSize(size);
    setWindowColor(this, color);
    // No key map of its own: the keyboard reaches every control.
    (new widgets::KeyHook(this, [](int) { return false; }))->reachControls(widgets::PressKey);
}

// Only Panel2 is connected here; the derived window connects Panel1 itself, after this call has
// created it.
void TToolWindow::makeButtons(int executeX, int closeX, int y) {
    Panel1 =
        makeToolButton(this, "Panel1", QCoreApplication::translate("TToolWindow", "To execute"));
    Panel1->setGeometry(executeX, y, 130, 32);
    Panel2 = makeToolButton(this, "Panel2", QCoreApplication::translate("TToolWindow", "To close"));
    Panel2->setGeometry(closeX, y, 130, 32);
    connect(Panel2, &TPanel::clicked, this, &TToolWindow::Panel2Click);
}

void TToolWindow::Panel2Click() {
    close();
}

void TToolWindow::closeEvent(QCloseEvent* e) {
    // A run in progress finishes first (Ctrl stops it).
    if (m_running)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// QDialog turns Escape into a call of reject(), so the running state has to stop that path as
// well.
void TToolWindow::reject() {
    if (!m_running) QDialog::reject();
}

QString TToolWindow::sourcePicture() {
    const QString source = currentPicture();
    if (source.isEmpty() || !platform::isRegularFile(source)) {
        platform::showMessage(this, NoFileText());
        return {};
    }
    return source;
}

// The overwrite question is off because the typed name is not final: scaleOne still changes its
// extension and then tests the result with nameTaken.
QString TToolWindow::askName(const QString& start) {
    const QString chosen =
        platform::saveFileName(this, windowTitle(), start, {}, /*askOverwrite=*/false);
    activateWindow();
    return chosen;
}

bool TToolWindow::nameTaken(const QString& output) {
    if (!platform::fileExists(output)) return false;
    platform::showMessage(this, NameClashText());
    return true;
}

QString TToolWindow::askFolderName(const QString& name) {
    const QString chosen = platform::newFolderName(this, windowTitle(), pictureFolder(), name);
    activateWindow();
    return chosen;
}

// A non-empty result means that the folder has just been made, so outputs can take their sources'
// names without meeting older files.
QString TToolWindow::askRunFolder(const QString& name) {
    const QString chosen = askFolderName(name);
    if (chosen.isEmpty()) return {};
    if (platform::isFolder(chosen)) {
        platform::showMessage(this, FolderExistsText());
        return {};
    }
    if (platform::fileExists(chosen)) return {};
    if (!makeRunFolder(this, chosen)) return {};
    return chosen;
}

// error receives a path and a reason whatever the outcome, so callers judge success by the
// returned value.
JobOutcome TToolWindow::runOne(const QString& source, const QString& output,
                               const PictureWork& work, QString* error) {
    // The flag has to be set before runSingle, which processes window events while it waits and
    // could otherwise let the window close.
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool writeFailed = false;
    QString reason;
    const JobOutcome o = runSingle(output, work, &reason, &writeFailed);
    *error = (writeFailed ? output : source) + QStringLiteral(": ") + reason;
    QApplication::restoreOverrideCursor();
    m_running = false;
    return o;
}

// Override cursors are stacked, so each call needs exactly one finishRun, which restores the
// cursor and clears the flag.
void TToolWindow::beginRun() {
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BatchResult TToolWindow::runOverList(const QString& folder, const ListJob& job) {
    // A copy keeps the indices valid if the viewer's list changes while window events are
    // processed.
    const QStringList files = Photo().PhotoFiles;
    // Entries /a/x.jpg and /b/x.jpg share one name in the folder. dependsOn tells runBatch which
    // name matters, so once the first is written, the decision for the second finds it and skips
    // that entry.
    auto sameName = [&](int i) { return folder + u'/' + fileNameOf(files[i]); };
    BatchHooks hooks;
    hooks.stop = platform::ctrlHeld;
    hooks.dependsOn = sameName;
    hooks.decide = [&](int i) -> std::optional<BatchJob> {
        const QString& source = files[i];
        // Whether a file of the source's own name is there decides, whatever
        // name the output gets.
        if (!platform::isRegularFile(source) || platform::fileExists(sameName(i)))
            return std::nullopt;
        return job(source, sameName(i));
    };
    hooks.finished = [this](int i) { Gauge1->setValue(i); };
    return runBatch(int(files.size()), hooks);
}

// The number written alone decides the ending, also for a run stopped early. Failures are reported
// last, after the cursor and the flag have been reset.
void TToolWindow::finishRun(const QString& folder, const BatchResult& r, const QString& noneText) {
    if (r.written > 0) {
        Label1->show();
    } else {
        if (!noneText.isEmpty()) platform::showMessage(this, noneText);
        removeRunFolder(this, folder);
    }
    Gauge1->setValue(0);
    QApplication::restoreOverrideCursor();
    m_running = false;
    reportFailures(this, r);
}

} // namespace photo
