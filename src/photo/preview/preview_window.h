#pragma once
// "Presurvey": the viewer's folder as a scrollable grid of thumbnails, loaded
// in portions of at most 84. Thumbnails are decoded ahead on a thread pool and
// drawn in order on the GUI thread; holding Ctrl stops the load at the cell.

#include <QDialog>
#include <QImage>
#include <QThreadPool>
#include <functional>
#include <memory>

#include "photo/codecs/imaging.h"
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class TPanel;

// The drawing surface of the preview.
class TPreviewSurface : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QImage surface;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TForm14 : public QDialog {
    Q_OBJECT
public:
    explicit TForm14(QWidget* viewer);
    ~TForm14() override;

    // Loads a portion (on each activation); nothing while a portion is loaded.
    void Load();
    bool loading() const { return m_loading; }
    // Maps the pointer to a thumbnail: sets PreviewPicked and PhotoIndex.
    bool pick();
    // The same for a point of the scroll area's viewport.
    bool pickAt(QPoint viewportPos);

    QScrollArea* ScrollBox1;
    TPreviewSurface* Image1;
    TPanel* Panel1;
    TPanel* Panel2;
    QLabel* Label1;
    QLabel* Label2; // load counter
    QMenu* PopupMenu1;
    QAction *C1, *V1, *pr1, *e1, *mb1, *mb2, *pG1, *F1;

signals:
    // The picked picture is to be shown in the viewer.
    void showPicked();

public slots:
    void C1Click();  // copy the picked file
    void V1Click();  // name message
    void pr1Click(); // show in the viewer and close
    void mb1Click(); // next portion
    void mb2Click(); // previous portion
    void pG1Click(); // turn right
    void F1Click();  // turn left

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    void moveEvent(QMoveEvent* e) override;

private:
    bool handleKey(int key); // the key map
    void turnPicked();
    void placeWindow();
    void drawFrame(int x, int y);
    void drawThumbnail(int x, int y, const QImage& img, QSize size);
    void cancelJobs();

    // Thumbnails decoding at once share one memory budget, whatever the core count.
    photo::DecodeBudget m_budget{photo::ViewerBudget};
    QThreadPool m_pool;
    std::vector<std::shared_ptr<photo::DecodeJob>> m_jobs;
    bool m_loading = false;
    bool m_stopRequested = false;
    bool m_closing = false;          // closed (done): takes no new work until shown again
    std::function<void()> m_endWait; // ends the wait for the cell's thumbnail
    QSize m_frame;                   // frame size the window was last fitted with
};
