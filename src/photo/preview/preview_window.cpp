/*
 * Runs a modal thumbnail grid: Load lays out one portion, starts decode jobs on m_pool for the
 * cells it may draw, then draws them in order, letting events run while it waits. Keys, menu
 * commands and a close can therefore arrive in the middle of a load; m_loading, m_stopRequested,
 * m_closing and m_endWait keep them from clashing with it. The position in the folder and the
 * picked entry live in the shared Photo() state: pickAt turns a point into PhotoIndex, and the
 * copy, name, show and turn commands act on that entry. ViewScreenWidth and ViewScreenHeight must
 * be set before the window is made, because its size and the pointer limits come from them.
 */
#include "photo/preview/preview_window.h"
#include <QCoreApplication>

#include "photo/cache/folder_scan.h"
#include "photo/cache/thumbnail_cache.h"
#include "photo/codecs/imaging.h"
#include "photo/colors.h"
#include "photo/fit.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/keyboard.h"
#include "platform/wait_for.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMoveEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>

using photo::CellPitch;
using photo::FrameSize;
using photo::GridOrigin;
using photo::tcolor;

namespace {
const QColor Background = tcolor(15132364);
const QColor FrameColor = tcolor(11380244);
constexpr int StripHeight = 25;

// Thumbnails are drawn at the size of their rectangle, in device pixels.
std::function<QSize(QSize)> thumbnailTarget(qreal dpr) {
    // The rectangle is computed in logical units and then multiplied by the pixel ratio: 100 by 80
    // at a ratio of 1.5 asks for 150 by 120 pixels.
    return [dpr](QSize s) {
        const QSize logical = photo::thumbnailRect(s.width(), s.height(), 0, 0).size();
        return (QSizeF(logical) * dpr).toSize();
    };
}

// They come from the desktop's thumbnail cache, in the size that covers a
// cell's 206 pixels at the window's pixel density (made and written there when
// missing), and are shrunk to their rectangle; all of it on the workers.
photo::Decoder cachedThumbnails(qreal dpr, bool fresh = false) {
    // Rounded up so the edge does not fall short at fractional ratios: 206 at 1.25 is 257.5, which
    // gives 258.
    const int edge = qCeil((FrameSize - 4) * dpr);
    // The decoder runs on a worker thread, so it captures plain values and touches neither the
    // window nor Photo().
    return [edge, fresh](const QString& path, const std::function<QSize(QSize)>& target,
                         const photo::DecodeLimits& limits) {
        photo::Decoded d = photo::thumbs::thumbnail(path, edge, limits, fresh);
        // The target comes from d.size, the same size drawThumbnail later uses for its rectangle,
        // so both arrive at the same shape. A null image gets an invalid target and is returned as
        // it is.
        const QSize t = d.image.isNull() ? QSize() : target(d.size);
        // Scaling here only shrinks. An image smaller than its target in either direction stays as
        // it is, and drawThumbnail stretches it into the rectangle. The aspect ratio can be
        // ignored because the target already is the final rectangle.
        if (t.isValid() && !t.isEmpty() && t.width() <= d.image.width() &&
            t.height() <= d.image.height() && t != d.image.size())
            d.image = d.image.scaled(t, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return d;
    };
}
} // namespace

void TPreviewSurface::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The background goes first because the surface may be missing before the first load, or
    // shorter than the widget when the grid has more rows than one portion draws.
    p.fillRect(e->rect(), Background);
    // The surface holds device pixels; the source rectangle is in its own pixels.
    const qreal r = surface.devicePixelRatio();
    // Widget units are turned into surface pixels: at a ratio of 1.5, an area at 100,40 of 200 by
    // 100 reads from 150,60 a source of 300 by 150.
    const QRectF area(e->rect());
    p.drawImage(area, surface, QRectF(area.topLeft() * r, area.size() * r));
}

TForm14::TForm14(QWidget* viewer) : QDialog(viewer) {
    setObjectName("Form14");
    setWindowTitle(QCoreApplication::translate("TForm8g", "Presurvey"));
    setModal(true);
    m_pool.setMaxThreadCount(QThread::idealThreadCount());

    // The portion bookkeeping is shared state that outlives the window, so a new window starts it
    // again from the first entry.
    PhotoViewerState& s = Photo();
    s.PortionSize = 84;
    s.ResumeIndex = 0;
    s.PortionStart = 0;
    s.LastRunCount = 0;
    s.PortionCount = 0;
    s.PreviewTurnLeft = false;
    // The arrow keys stop moving the pointer right or down at these limits; a screen 1920 wide
    // gives 1880.
    s.PointerLimitX = s.ViewScreenWidth - 40;
    s.PointerLimitY = s.ViewScreenHeight - 40;

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // An always visible bar keeps the usable width the same for short and long folders, so Load
    // can subtract it without knowing the number of rows first.
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Load and placeWindow size Image1 themselves; a resizable widget would be stretched to the
    // viewport and lose its scrolling range.
    ScrollBox1->setWidgetResizable(false);
    QPalette sp = ScrollBox1->palette();
    sp.setColor(QPalette::Window, Background);
    ScrollBox1->setPalette(sp);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    ScrollBox1->viewport()->setPalette(sp);
    Image1 = new TPreviewSurface;
    Image1->setObjectName("Image1");
    Image1->setCursor(Qt::PointingHandCursor);
    ScrollBox1->setWidget(Image1);
    // Both objects are watched: events over the grid reach Image1, while those beside or below it
    // reach the viewport.
    ScrollBox1->viewport()->installEventFilter(this);
    Image1->installEventFilter(this);

    Panel2 = new TPanel(this, "Panel2");
    Panel2->setColor(QApplication::palette().color(QPalette::WindowText));
    Label2 = new QLabel(Panel2);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Panel1 = new TPanel(this, "Panel1");
    Panel1->setColor(FrameColor);
    Label1 = new QLabel(QCoreApplication::translate("TForm8g",
                                                    "Viewing - the Blank, the Cursor - the Arrow, "
                                                    "a scrolling Strip - Z, X, the Exit - Enter "
                                                    "to Copy - C, the Name - V, to Stop loading - "
                                                    "Ctrl, Loading forward - B, Loading back - N "),
                        Panel1);
    Label1->setObjectName("Label1");
    for (QLabel* l : {Label1, Label2}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, l == Label2 ? Qt::white : Qt::black);
        l->setPalette(lp);
    }

    PopupMenu1 = new QMenu(this);
    // The object name is set apart from the translated caption, so an action can be found by name
    // in any language.
    auto item = [&](const QString& name, const QString& caption) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    C1 = item("C1", QCoreApplication::translate("TForm8g", "To copy - C"));
    V1 = item("V1", QCoreApplication::translate("TForm8g", "Name - V"));
    pr1 = item("pr1", QCoreApplication::translate("TForm8g", "Viewing - the Blank"));
    e1 = item("e1", QCoreApplication::translate("TForm8g", "Exit - Enter"));
    mb1 = item("mb1", QCoreApplication::translate("TForm8g", "Loading forward - B"));
    mb2 = item("mb2", QCoreApplication::translate("TForm8g", "Loading back - N "));
    pG1 = item("pG1", QCoreApplication::translate("TForm8g", "To turn to the righ - G"));
    F1 = item("F1", QCoreApplication::translate("TForm8g", "To turn to the left - F"));
    connect(C1, &QAction::triggered, this, &TForm14::C1Click);
    connect(V1, &QAction::triggered, this, &TForm14::V1Click);
    connect(pr1, &QAction::triggered, this, &TForm14::pr1Click);
    // Goes through close(), and so through closeEvent and done, which stop a running load.
    connect(e1, &QAction::triggered, this, &QDialog::close);
    connect(mb1, &QAction::triggered, this, &TForm14::mb1Click);
    connect(mb2, &QAction::triggered, this, &TForm14::mb2Click);
    connect(pG1, &QAction::triggered, this, &TForm14::pG1Click);
    connect(F1, &QAction::triggered, this, &TForm14::F1Click);

    placeWindow();
    // Keys are seen before the focused control.
    // The map ignores the modifiers: a key pressed with Ctrl held (which
    // stops a load) still does what it does alone.
    new widgets::KeyHook(this, widgets::KeyHook::Offer::Every,
                         [this](QKeyEvent* k) { return handleKey(k->key()); });
}

// Jobs hold a pointer to m_budget, so the workers must have finished before the members are
// destroyed. Cancelling comes first, the wait second.
TForm14::~TForm14() {
    cancelJobs();
    m_pool.waitForDone();
}

void TForm14::placeWindow() {
    const PhotoViewerState& s = Photo();
    // The window, frame included, covers the screen from its top-left corner.
    m_frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    // The frame is taken off the screen size: with a screen of 1920 by 1080 and a frame of 2 by
    // 30, the inside is 1918 by 1050. Before the window is visible the frame counts as 0.
    setFixedSize(s.ViewScreenWidth - m_frame.width(), s.ViewScreenHeight - m_frame.height());
    move(0, 0);
    const int w = width(), h = height();
    // A surface no taller than the old area follows the area, so a refit leaves no
    // stray scrolling range.
    if (Image1->height() <= ScrollBox1->height()) Image1->resize(Image1->width(), h - StripHeight);
    ScrollBox1->setGeometry(0, 0, w, h - StripHeight);
    Panel2->setGeometry(0, h - StripHeight, 70, StripHeight);
    Label2->setGeometry(0, 0, 70, StripHeight);
    Panel1->setGeometry(70, h - StripHeight, w - 70, StripHeight);
    Label1->setGeometry(6, 0, w - 76, StripHeight);
}

// Slots may be empty, because Load gives up a job once its cell is done. Clearing the list drops
// only these references; a worker may still be finishing its job, which is why the destructor also
// waits for the pool.
void TForm14::cancelJobs() {
    for (auto& j : m_jobs)
        if (j) j->cancel();
    m_jobs.clear();
}

// Coordinates are logical, since the surface carries its pixel ratio. The pen is 2 wide and
// reaches past the rectangle, so callers update an area 2 larger on each side.
void TForm14::drawFrame(int x, int y) {
    QPainter p(&Image1->surface);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(FrameColor, 2));
    p.setBrush(Background);
    p.drawRoundedRect(QRect(x, y, FrameSize, FrameSize), 10, 10);
}

void TForm14::drawThumbnail(int x, int y, const QImage& img, QSize size) {
    // A picture that could not be decoded leaves its frame empty.
    if (img.isNull()) return;
    const QRect r = photo::thumbnailRect(size.width(), size.height(), x, y);
    QPainter p(&Image1->surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, img);
    Image1->update(QRect(x, y, FrameSize + 2, FrameSize + 2));
}

// Fills the grid from the first entry or, when PreviewContinue is set, from ResumeIndex. It does
// nothing while PreviewLoaded is set, so a command that wants another portion clears that flag
// first.
void TForm14::Load() {
    PhotoViewerState& s = Photo();
    if (s.PreviewLoaded || m_loading) return;
    m_loading = true;
    // A stop left over from an earlier close must not end this load at its first cell.
    m_stopRequested = false;
    // The B and N keys test these actions too, so disabling them blocks both the menu and the keys
    // until the load ends.
    mb1->setEnabled(false);
    mb2->setEnabled(false);

    int n = 0, start = 0;
    if (s.PreviewContinue) {
        // The flag is consumed here and serves a second purpose below: the cell loop sets it again
        // to say that the load ended early.
        s.PreviewContinue = false;
        s.PortionStart = s.ResumeIndex;
        // Entries still to show: with 200 in the folder and ResumeIndex 80, n is 120. With
        // ResumeIndex 200 it is 0, which leads to the restart below.
        n = s.PhotoLastIndex + 1 - s.ResumeIndex;
        if (n <= 0) { // the previous load reached the end: start over
            n = s.PhotoLastIndex + 1;
            start = 0;
            s.ResumeIndex = 0;
            s.PortionStart = 0;
            s.PreviewStepped = false;
        } else {
            start = s.ResumeIndex;
        }
    } else {
        n = s.PhotoLastIndex + 1;
        start = 0;
    }

    placeWindow();
    QScrollBar* vbar = ScrollBox1->verticalScrollBar();
    const int areaW = ScrollBox1->width() - vbar->sizeHint().width();
    const int areaH = ScrollBox1->height();

    // Columns count from the scroll area's own width; a column whose frame the
    // scroll bar would cover is given up.
    int layoutW = ScrollBox1->width();
    // Drops a column while the right edge of the last frame lies beyond areaW, but keeps at least
    // one. layoutW narrows by one pitch per dropped column, and gridLayout then works from that
    // width.
    for (int cols = (layoutW - 2 * GridOrigin) / CellPitch;
         cols > 1 && GridOrigin + (cols - 1) * CellPitch + FrameSize > areaW; --cols)
        layoutW -= CellPitch;
    const photo::GridLayout g = photo::gridLayout(layoutW, n, s.PortionSize);
    // A folder that fits one portion is drawn whole in one load, even where the
    // rows of a portion hold fewer cells; a larger one goes in full portions.
    const int total = s.PhotoLastIndex + 1;
    // The test uses the whole folder, not n, so the short last portion of a large folder still
    // follows the large-folder rule.
    const int portionLimit = total <= s.PortionSize ? n : g.portionCount;
    // Division rounded up: 20 cells in 8 columns give 27 / 8, which is 3 rows.
    const int portionRows = (std::min(n, portionLimit) + g.columns - 1) / g.columns;
    s.PreviewColumns = g.columns;
    s.PortionCount = g.portionCount;
    s.GridRows = g.rows;
    s.GridColumns = g.gridColumns;
    s.GridRemainder = g.remainder;
    // turnPicked uses this to find the cell of an entry, as the grid's first cell is entry start
    // and not entry 0.
    s.GridStart = start;

    const int fullH = g.rows * CellPitch + 2 * GridOrigin;
    // Only the rows one portion can draw get pixels; the rest is background.
    const int drawH = std::max(areaH, std::min(fullH, portionRows * CellPitch + 2 * GridOrigin));
    const qreal dpr = devicePixelRatioF();
    // The image is allocated in device pixels and then given the ratio, so painters on it work in
    // logical units: 1000 by 800 at 1.5 takes 1500 by 1200 pixels.
    Image1->surface = QImage((QSizeF(areaW, drawH) * dpr).toSize(), QImage::Format_RGB32);
    Image1->surface.setDevicePixelRatio(dpr);
    Image1->surface.fill(Background);
    // The widget gets the height of the full grid, even where the surface is shorter, so the
    // scroll range covers all rows until a stop trims it.
    Image1->resize(areaW, std::max(areaH, fullH));
    vbar->setValue(0);
    Image1->update();

    // Decode ahead every cell this load may draw, in drawing order.
    cancelJobs();
    const int ahead = std::min(n, portionLimit);
    // Job i belongs to entry start + i; the drawing loop relies on this when it looks up m_jobs by
    // p - start.
    for (int i = 0; i < ahead; ++i)
        m_jobs.push_back(photo::DecodeJob::start(
            &m_pool, s.PhotoFiles.value(start + i), thumbnailTarget(dpr),
            {photo::ThumbnailBudget, &m_budget, {}}, cachedThumbnails(dpr)));

    int p = start, drawn = 0, y = GridOrigin;
    // PreviewContinue ends the outer loop after the inner one has stopped at a cell.
    for (int j = 1; j <= g.rows && !s.PreviewContinue; ++j) {
        int x = GridOrigin;
        // A remainder of 0 means the last row is full, not empty.
        const int cells = (j == g.rows && g.remainder != 0) ? g.remainder : g.gridColumns;
        for (int c = 0; c < cells; ++c) {
            const bool ctrl = platform::ctrlHeld();
            // Events run before the stop test, so a close handled here takes effect before another
            // cell is drawn.
            platform::letEventsRun(platform::Input::Handled);
            if (ctrl || m_stopRequested || drawn >= portionLimit) {
                s.PreviewContinue = true;
                // p is the first entry not drawn, where the next load picks up. When a limit of 80
                // is reached from the start, p is 80 and entries 0 to 79 are on the grid.
                s.ResumeIndex = p;
                // Cuts the scrolling range to the rows reached so far.
                Image1->resize(areaW, j * CellPitch + 2 * GridOrigin);
                break;
            }
            ++drawn;
            drawFrame(x, y);
            Image1->update(QRect(x - 2, y - 2, FrameSize + 4, FrameSize + 4));
            const int k = p - start;
            const QString entry = s.PhotoFiles.value(p);
            ++p;
            // An entry that is no longer a regular file keeps its place with an empty frame, so
            // later cells still match their entries.
            if (k < int(m_jobs.size()) && platform::isRegularFile(entry)) {
                auto job = m_jobs[k];
                // The user scrolls and steers meanwhile; commands that would start
                // other work are refused while m_loading holds.
                platform::WaitFor wait(platform::Input::Handled);
                m_endWait = wait.finisher(); // a close ends it at once
                job->whenDone(m_endWait);
                wait.run();
                m_endWait = nullptr;
                // Closed meanwhile: nothing more is drawn, and the next cell stops.
                if (!m_closing && job->done()) {
                    // The job is known to be done here, so wait() is used to collect the result.
                    const photo::Decoded d = job->wait();
                    drawThumbnail(x, y, d.image, d.size);
                }
                // Gives up the list's hold on the job, so finished thumbnails do not pile up there
                // during a long load.
                m_jobs[k].reset();
            }
            x += CellPitch;
        }
        y += CellPitch;
        // The view follows the drawing down, one row at a time.
        vbar->setValue(vbar->value() + CellPitch);
        platform::letEventsRun(platform::Input::Handled);
    }
    cancelJobs();

    s.LastRunCount = drawn;
    s.PreviewLoaded = true;
    // After a step with B or N the position is kept even if the portion ran to the end. With 200
    // entries ResumeIndex becomes 200, and the next B finds nothing left and starts over.
    if (s.PreviewStepped) {
        s.PreviewContinue = true;
        s.ResumeIndex = p;
    }
    // What is not drawn yet: the rest after a portion, a stop or a step.
    const int remaining = s.PreviewContinue ? total - s.ResumeIndex : 0;
    // Total and rest: 200 entries with 80 drawn from the start show as 200-120.
    Label2->setText(QString::number(total) + "-" + QString::number(remaining));
    mb1->setEnabled(true);
    mb2->setEnabled(true);
    m_loading = false;
}

// Clears PreviewPicked before looking, so a miss leaves the commands with nothing to act on.
// PhotoIndex changes only on a hit.
bool TForm14::pickAt(QPoint pos) {
    PhotoViewerState& s = Photo();
    // The highest cell that may be picked, counted from the portion's start. With PortionStart 80
    // and ResumeIndex 160 it is 79, so the empty area past the drawn cells does not count.
    const int max = s.PreviewContinue ? s.ResumeIndex - s.PortionStart - 1 : s.PhotoLastIndex;
    s.PreviewPicked = false;
    const int rel = photo::pickCell(pos.x(), pos.y(), ScrollBox1->verticalScrollBar()->value(),
                                    s.PreviewColumns, max);
    if (rel < 0) return false;
    const int entry = s.PortionStart + rel;
    if (entry < 0 || entry >= s.PhotoFiles.size() || !platform::isRegularFile(s.PhotoFiles[entry]))
        return false;
    s.PreviewPicked = true;
    s.PhotoIndex = entry;
    return true;
}

bool TForm14::pick() {
    // Pending events are handled before the pointer's position is read.
    platform::letEventsRun(platform::Input::Handled);
    return pickAt(ScrollBox1->viewport()->mapFromGlobal(QCursor::pos()));
}

void TForm14::C1Click() {
    if (m_closing) return;
    if (!Photo().PreviewPicked) return;
    const PhotoViewerState& s = Photo();
    photo::copyFromPreview(this, s.PhotoFiles.value(s.PhotoIndex));
}

void TForm14::V1Click() {
    if (m_closing) return;
    const PhotoViewerState& s = Photo();
    if (!s.PreviewPicked) return;
    const QString path = s.PhotoFiles.value(s.PhotoIndex);
    // Four lines: folder, name, size and the entry's index counted from 0. The size is in
    // thousands of bytes, rounded down, so 2345678 shows as 2345; a negative size counts as 0.
    const QString text = photo::folderOf(path) + u'/' + '\n' + QFileInfo(path).fileName() + '\n' +
                         QString::number(std::max<qint64>(0, platform::fileSize(path)) / 1000) +
                         " Kb" + '\n' + QString::number(s.PhotoIndex);
    platform::showMessage(this, text);
}

void TForm14::pr1Click() {
    if (m_closing) return;
    if (!Photo().PreviewPicked) return;
    // The signal carries no argument: the receiver finds the picture through PhotoIndex. It is
    // emitted before accept() starts closing the window.
    emit showPicked();
    accept();
}

void TForm14::mb1Click() {
    if (m_closing) return;
    PhotoViewerState& s = Photo();
    // A folder within one portion is already fully shown unless its load was stopped: with 50
    // entries and a stop at 20, B goes on from 20.
    const int total = s.PhotoLastIndex + 1;
    // B continues a stopped load in a folder of any size.
    if (m_loading || (total <= s.PortionSize && !(s.PreviewContinue && s.ResumeIndex < total)))
        return;
    s.PreviewLoaded = false;
    s.PreviewStepped = true;
    Load();
}

// Goes back one portion; refused when the position shows that no full portion lies before the one
// on the grid.
void TForm14::mb2Click() {
    if (m_closing) return;
    PhotoViewerState& s = Photo();
    if (m_loading || s.PhotoLastIndex + 1 <= s.PortionSize || s.ResumeIndex <= s.PortionCount)
        return;
    // ResumeIndex lies behind the cells just drawn, so both those and one portion are taken off.
    // With portions of 80 in 200 entries, after the last 40 it is 200 - 80 - 40 = 80, the start of
    // the second portion.
    s.ResumeIndex = std::max(0, s.ResumeIndex - s.PortionCount - s.LastRunCount);
    s.PreviewLoaded = false;
    s.PreviewStepped = true;
    Load();
}

// Turns the picture file itself and then redraws its cell, if that cell has pixels on the surface.
void TForm14::turnPicked() {
    if (m_closing) return;
    PhotoViewerState& s = Photo();
    const bool left = s.PreviewTurnLeft;
    // The direction holds for one turn. It is cleared before the checks below, so a left turn they
    // refuse does not carry over to the next G.
    s.PreviewTurnLeft = false;
    if (!s.PreviewPicked || m_loading || s.GridColumns <= 0) return;
    const int rel = s.PhotoIndex - s.GridStart;
    // Cells in the grid: 3 rows of 8 with a remainder of 5 give 2 * 8 + 5 = 21.
    const int cells = s.GridRemainder != 0 ? (s.GridRows - 1) * s.GridColumns + s.GridRemainder
                                           : s.GridRows * s.GridColumns;
    if (rel < 0 || rel >= cells) return;
    const QString path = s.PhotoFiles.value(s.PhotoIndex);
    if (photo::rotationMimeType(photo::lowerExtension(path)).isEmpty() ||
        !platform::isRegularFile(path))
        return;
    if (!photo::turnFits(path)) {
        platform::showError(this, photo::TooLargeToTurnText.arg(path));
        return;
    }
    photo::turnPictureFile(path, left);
    // The reverse of the drawing loop: cell 19 in 8 columns is column 3 of row 2, both counted
    // from 0.
    const int x = GridOrigin + (rel % s.GridColumns) * CellPitch;
    const int y = GridOrigin + (rel / s.GridColumns) * CellPitch;
    // The surface may be shorter than the grid; for a cell below it the file is turned but nothing
    // is repainted.
    if (y + FrameSize < Image1->surface.deviceIndependentSize().height()) {
        {
            // The inner block ends this painter before drawFrame opens its own, since an image
            // takes only one active painter at a time.
            QPainter p(&Image1->surface);
            p.fillRect(QRect(x, y, FrameSize + 1, FrameSize + 1), Background);
        }
        drawFrame(x, y);
        // The turned picture's thumbnail is made anew (its time may still read
        // the same second) and replaces the cached one.
        const qreal dpr = devicePixelRatioF();
        auto job = photo::DecodeJob::start(&m_pool, path, thumbnailTarget(dpr),
                                           {photo::ThumbnailBudget, nullptr, {}},
                                           cachedThumbnails(dpr, true));
        m_loading = true; // no load or second turn while this one waits
        platform::WaitFor wait(platform::Input::Handled);
        job->whenDone(wait.finisher());
        wait.run();
        m_loading = false;
        // m_endWait is not set for this wait, so a close that came during it is noticed here, and
        // nothing more is drawn.
        if (m_closing) return;
        const photo::Decoded d = job->wait();
        drawThumbnail(x, y, d.image, d.size);
        Image1->update(QRect(x - 2, y - 2, FrameSize + 4, FrameSize + 4));
    }
    platform::letEventsRun(platform::Input::Handled);
}

void TForm14::pG1Click() {
    turnPicked();
}

void TForm14::F1Click() {
    // The flag must be set before the call, because turnPicked reads and clears it; without it the
    // turn goes right.
    Photo().PreviewTurnLeft = true;
    turnPicked();
}

void TForm14::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_closing = false;
    // Queued rather than called, so the show event returns before Load starts running events of
    // its own.
    QTimer::singleShot(0, this, &TForm14::Load);
}

// placeWindow moves the window and can bring control back here. It stores the new frame size
// before moving, so the comparison ends the repetition.
void TForm14::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    // A window manager reports the frame only after the window is mapped; without
    // a refit the bottom strip would hang below the screen.
    if (isVisible() && frameGeometry().size() - size() != m_frame) placeWindow();
}

void TForm14::closeEvent(QCloseEvent* e) {
    // Must come before the base call, which for a visible dialog goes on to reject() and done().
    if (m_loading) m_stopRequested = true; // the load stops at its cell, as with Ctrl
    QDialog::closeEvent(e);
}

// Both accept() and reject() end here, so showing a picture with pr1Click stops a load just as
// closing does.
void TForm14::done(int r) {
    // A window that is closing takes no new work; its load stops at the next cell.
    m_closing = true;
    if (m_loading) m_stopRequested = true;
    // Set only while Load waits for a thumbnail. The flags above are set first, because Load reads
    // them as soon as the wait ends.
    if (m_endWait) m_endWait();
    QDialog::done(r);
}

bool TForm14::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == Image1 || watched == ScrollBox1->viewport()) {
            // The global position is mapped to the viewport because Image1's own coordinates shift
            // with scrolling, while pickAt adds the scroll value itself.
            if (pickAt(ScrollBox1->viewport()->mapFromGlobal(
                    static_cast<QMouseEvent*>(event)->globalPosition().toPoint())))
                pr1Click();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (watched == Image1 || watched == ScrollBox1->viewport()) {
            auto* ce = static_cast<QContextMenuEvent*>(event);
            // The result is not needed: the menu opens over empty space too, and its commands test
            // PreviewPicked themselves.
            pickAt(ScrollBox1->viewport()->mapFromGlobal(ce->globalPos()));
            PopupMenu1->popup(ce->globalPos());
            return true;
        }
        break;
    case QEvent::Wheel:
        if (watched == ScrollBox1->viewport() || watched == Image1) {
            QScrollBar* vbar = ScrollBox1->verticalScrollBar();
            const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // A wheel event moves the grid by 8 whatever its angle; returning true keeps the
            // scroll area from adding its own step.
            vbar->setValue(vbar->value() + (dy > 0 ? -8 : 8));
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true for keys the map handles and false for the rest. While the window is closing, keys
// are swallowed so that no new command starts.
bool TForm14::handleKey(int key) {
    if (m_closing) return true;
    QScrollBar* vbar = ScrollBox1->verticalScrollBar();
    const PhotoViewerState& s = Photo();
    const QPoint at = QCursor::pos();
    switch (key) {
    case Qt::Key_Z:
    case Qt::Key_X:
        if (!ScrollBox1->hasFocus()) ScrollBox1->setFocus();
        vbar->setValue(vbar->value() + (key == Qt::Key_Z ? -10 : 10));
        return true;
    // The arrows move the real mouse pointer 5 pixels at a time, so thumbnails can be picked from
    // the keyboard. The limits are tested before the step: with a limit of 1880, a pointer at 1879
    // still goes to 1884.
    case Qt::Key_Up:
        if (at.y() > 60) QCursor::setPos(at.x(), at.y() - 5);
        return true;
    case Qt::Key_Down:
        if (at.y() < s.PointerLimitY) QCursor::setPos(at.x(), at.y() + 5);
        return true;
    case Qt::Key_Right:
        if (at.x() < s.PointerLimitX) QCursor::setPos(at.x() + 5, at.y());
        return true;
    case Qt::Key_Left:
        if (at.x() > 30) QCursor::setPos(at.x() - 5, at.y());
        return true;
    case Qt::Key_Space:
        if (pick()) pr1Click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        close();
        return true;
    case Qt::Key_C:
        // A miss needs no test here or in the next cases: pick() has cleared PreviewPicked, and
        // the command then does nothing.
        pick();
        C1Click();
        return true;
    case Qt::Key_V:
        pick();
        V1Click();
        return true;
    case Qt::Key_G:
        pick();
        pG1Click();
        return true;
    case Qt::Key_F:
        pick();
        F1Click();
        return true;
    case Qt::Key_B:
        // Follows the action's enabled state, so the key is ignored while Load has the menu entry
        // switched off.
        if (mb1->isEnabled()) mb1Click();
        return true;
    case Qt::Key_N:
        if (mb2->isEnabled()) mb2Click();
        return true;
    default:
        return false;
    }
}
