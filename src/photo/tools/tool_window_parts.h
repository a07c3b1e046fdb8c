#pragma once
// Pieces the compress, transform and scale windows share: their buttons,
// the "IT IS READY" label, the progress bar, the new folder of an
// all-pictures run, the report of the pictures that failed, and the window
// base that runs the work and refuses to close while a run is going.

#include "photo/tools/picture_jobs.h"

#include <QDialog>
#include <QLabel>
#include <QString>

#include <functional>
#include <optional>

class QCloseEvent;
class QProgressBar;
class QWidget;
class TPanel;

namespace photo {

// A label that hides itself when clicked ("IT IS READY").
class TReadyLabel : public QLabel {
    Q_OBJECT
public:
    explicit TReadyLabel(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

TPanel* makeToolButton(QWidget* parent, const QString& name, const QString& caption);
QProgressBar* makeGauge(QWidget* parent);
void setWindowColor(QWidget* w, unsigned color);

// The viewer's current entry, or empty when PhotoIndex is outside the list.
QString currentPicture();
// The folder the save dialogs start in: the current entry's.
QString pictureFolder();

// Makes the folder of an all-pictures run; false (with the platform's error
// shown) when it cannot.
bool makeRunFolder(QWidget* parent, const QString& folder);
// Removes the run's folder when the run left it empty; a failure is shown.
void removeRunFolder(QWidget* parent, const QString& folder);
// Shows how many pictures failed and why (nothing when none did).
void reportFailures(QWidget* parent, const BatchResult& r);

// The window of one photo tool. The derived window makes Label1, Gauge1,
// Panel1 and Panel2; the base runs the work and keeps the window open while
// a run is going (Ctrl stops an all-pictures run).
class TToolWindow : public QDialog {
    Q_OBJECT
public:
    // A fixed-size modal window of the given colour over the viewer.
    TToolWindow(QWidget* viewer, const QString& name, const QString& title, QSize size,
                unsigned color);

    QLabel* Label1 = nullptr;       // "IT IS READY"
    QProgressBar* Gauge1 = nullptr; // progress of an all-pictures run
    TPanel* Panel1 = nullptr;       // "To execute"
    TPanel* Panel2 = nullptr;       // "To close"

public slots:
    void Panel2Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    // Panel1 "To execute" and Panel2 "To close" (which closes) in a row at y.
    void makeButtons(int executeX, int closeX, int y);

    // The viewer's current picture, or empty (with the "no file" message
    // shown) when there is none on disk.
    QString sourcePicture();
    // The save dialog starting at start; this window is active again after it.
    QString askName(const QString& start);
    // True (with the clash message shown) when output exists already.
    bool nameTaken(const QString& output);
    // The name of an all-pictures run's new folder, asked in the pictures'
    // folder with name proposed; this window is active again after it.
    QString askFolderName(const QString& name);
    // Asks for the new folder of an all-pictures run and makes it; empty when
    // the user cancels, chooses a file or an existing folder, or it cannot be made.
    QString askRunFolder(const QString& name);

    // One picture written to output, with the wait cursor and the window held open.
    // *error names the file it is about: output when it could not be written,
    // else source (it could not be read or decoded).
    JobOutcome runOne(const QString& source, const QString& output, const PictureWork& work,
                      QString* error);

    // Every picture of the viewer's list into folder: job gets the source and
    // the path of its own name in folder, and gives the work or nothing to skip.
    // A source that is gone or whose own name is taken in folder is skipped first.
    using ListJob =
        std::function<std::optional<BatchJob>(const QString& source, const QString& sameName)>;
    BatchResult runOverList(const QString& folder, const ListJob& job);

    // Start and end of an all-pictures run. The end shows "IT IS READY" when
    // anything was written, else noneText (when given) and removes the empty
    // folder; then the failures are reported.
    void beginRun();
    void finishRun(const QString& folder, const BatchResult& r, const QString& noneText = {});

    bool m_running = false;
};

} // namespace photo
