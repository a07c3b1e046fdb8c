#include "photo/viewer/viewer_window.h"
#include <QCoreApplication>

#include "photo/cache/folder_scan.h"
#include "photo/codecs/imaging.h"
#include "photo/codecs/picture_facts.h"
#include "photo/codecs/picture_formats.h"
#include "photo/colors.h"
#include "photo/fit.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_request.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"
#include "photo/tools/compress_window.h"
#include "photo/tools/scale_window.h"
#include "photo/tools/transform_window.h"
#include "photo/viewer/animation.h"
#include "photo/viewer/remove_confirm_window.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/screen.h"
#include "platform/wallpaper.h"
#include "texts/program_texts.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

using photo::tcolor;

#include <sys/stat.h>

namespace {
const QColor PictureColor = tcolor(4470530);
const QColor ButtonColor = tcolor(15790080);
const QColor HighlightColor = tcolor(10069784);
constexpr int StripHeight = 44;
static QString MissingText() {
    return QCoreApplication::translate("TForm7g",
                                       "                     THERE IS NO FILE. THE FILE IS MISSED");
}
// Every picture extension in both cases: the dialog matches names case-sensitively.
QString openFilter() {
    QStringList lower, upper;
    for (const QString& e : photo::PictureExtensions()) {
        lower << u'*' + e;
        upper << u'*' + e.toUpper();
    }
    return QCoreApplication::translate("TForm7g", "Pictures (") + (lower + upper).join(u' ') + u')';
}

// Identifies a file's content well enough to tell a decode made earlier is still valid.
qint64 fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(platform::encodeFileName(path).constData(), &st) != 0) return -1;
    return (qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000) * 31 + st.st_size;
}

TPanel* makeButton(QWidget* parent, const QString& name, const QString& caption,
                   const QString& hint, int width, bool enabled) {
    TPanel* p = widgets::makeButton(parent, name, caption, {ButtonColor, hint});
    p->setFixedSize(width, 25);
    p->setEnabled(enabled);
    return p;
}
} // namespace

void TPhotoImage::setPicture(const QImage& img) {
    m_picture = img;
    update();
}

void TPhotoImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The picture holds device pixels (its pixel ratio set), drawn one to one.
    p.drawImage(QPointF(0, 0), m_picture);
}

// Owned by the main window, the viewer is a dialog-type window: the window
// manager then keeps it with the player (minimised with it), while it keeps a
// full set of title bar buttons of its own.
TForm7g::TForm7g(QWidget* parent, PhotoRequestState& request)
    : QWidget(parent, (parent ? Qt::Dialog : Qt::Window) | Qt::WindowStaysOnTopHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_request(request) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Form7g");
    setWindowTitle(QCoreApplication::translate("TForm7g", "Kavelo - Photo "));
    setAcceptDrops(true);
    photo::initImaging();

    // FormCreate: the viewer state starts anew with each window.
    ResetPhotoState();
    PhotoViewerState& s = Photo();
    const platform::ScreenMetrics m = platform::screenMetrics();
    s.ViewScreenWidth = m_request.ScreenWidth > 0 ? m_request.ScreenWidth : m.width;
    s.ViewScreenHeight = m_request.ScreenHeight > 0 ? m_request.ScreenHeight : m.height;

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, PictureColor);
    setPalette(pal);
    setMinimumSize(520, 400);
    resize(758, 515);

    Panel13 = new TPanel(this, "Panel13");
    Panel13->setColor(PictureColor);
    Panel13->setGeometry(0, 0, 758, 515 - StripHeight);
    Image1 = new TPhotoImage(Panel13);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 0, 0);
    Panel13->installEventFilter(this);
    Image1->installEventFilter(this);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {Label1, Label2}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(lp);
    }

    Panel2 = new TPanel(this, "Panel2");
    Panel2->setColor(PictureColor);
    Panel11 = makeButton(Panel2, "Panel11", "< >",
                         QCoreApplication::translate("TForm7g", "Press a key 9"), 30, true);
    Panel12 = new TPanel(Panel2, "Panel12");
    Panel12->setColor(ButtonColor);
    Panel12->setFixedSize(48, 25);
    // At 48 pixels only "Man." shows; "< >" widens the group to show the intervals.
    auto radio = [&](const QString& name, const QString& caption, const QString& hint) {
        auto* r = new QRadioButton(caption, Panel12);
        r->setObjectName(name);
        r->setToolTip(hint);
        return r;
    };
    RadioButton9 = radio("RadioButton9", QCoreApplication::translate("TForm7g", "Man."),
                         QCoreApplication::translate("TForm7g", "Press a key 8"));
    RadioButton1 =
        radio("RadioButton1", "1", QCoreApplication::translate("TForm7g", "Press a key 1"));
    RadioButton2 =
        radio("RadioButton2", "2", QCoreApplication::translate("TForm7g", "Press a key 2"));
    RadioButton3 =
        radio("RadioButton3", "3", QCoreApplication::translate("TForm7g", "Press a key 3"));
    RadioButton4 =
        radio("RadioButton4", "5", QCoreApplication::translate("TForm7g", "Press a key 5"));
    RadioButton5 =
        radio("RadioButton5", "10", QCoreApplication::translate("TForm7g", "Press a key 6"));
    RadioButton6 =
        radio("RadioButton6", "20", QCoreApplication::translate("TForm7g", "Press a key 7"));
    RadioButton9->setChecked(true);
    layoutIntervals();
    Panel8 = makeButton(Panel2, "Panel8", QCoreApplication::translate("TForm7g", "Presurvey"),
                        QCoreApplication::translate("TForm7g", "Press a key - Enter, the Blank"),
                        80, false);
    Panel5 = makeButton(Panel2, "Panel5", QCoreApplication::translate("TForm7g", "Back"),
                        QCoreApplication::translate("TForm7g", "Arrow to the left"), 62, false);
    Panel4 = makeButton(Panel2, "Panel4", QCoreApplication::translate("TForm7g", "Stop"),
                        QCoreApplication::translate("TForm7g", "Arrow downwards"), 62, false);
    Panel3 = makeButton(Panel2, "Panel3", QCoreApplication::translate("TForm7g", "Forward"),
                        QCoreApplication::translate("TForm7g", "Arrow to the right"), 68, false);
    Panel7 = makeButton(Panel2, "Panel7", QCoreApplication::translate("TForm7g", "To copy"),
                        QCoreApplication::translate("TForm7g", "Arrow upwards"), 68, false);
    Panel6 = makeButton(Panel2, "Panel6", QCoreApplication::translate("TForm7g", "To open"), {}, 68,
                        true);
    Panel1 = makeButton(
        Panel2, "Panel1", QCoreApplication::translate("TForm7g", "Table"),
        QCoreApplication::translate("TForm7g", "To establish wall-paper on a desktop - F2"), 64,
        false);
    for (TPanel* b : {Panel11, Panel8, Panel5, Panel4, Panel3, Panel7, Panel6, Panel1})
        b->setProperty("nominalWidth", b->width());
    Panel2->resize(550, 25);
    m_barLeft = (758 - 550) / 2;
    Panel2->move(m_barLeft, 515 - 25 - 2);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto item = [&](const QString& name, const QString& caption) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        a->setEnabled(false);
        return a;
    };
    mn1 = item("mn1", QCoreApplication::translate("TForm7g", "Back"));
    mn2 = item("mn2", QCoreApplication::translate("TForm7g", "Stop"));
    mn3 = item("mn3", QCoreApplication::translate("TForm7g", "Forward"));
    mn4 = item("mn4", QCoreApplication::translate("TForm7g", "To copy a file"));
    mn5 = item("mn5", QCoreApplication::translate("TForm7g", "To move a file"));
    mn6 = item("mn6", QCoreApplication::translate("TForm7g", "To remove a file"));
    mn7 = item("mn7", QCoreApplication::translate("TForm7g", "To compress a photo"));
    mn8 = item("mn8", QCoreApplication::translate("TForm7g", "To transform files"));
    mn10 = item("mn10", QCoreApplication::translate("TForm7g", "Photo scale"));
    pG1 = item("pG1", QCoreApplication::translate("TForm7g", "To turn to the right - G"));
    F1 = item("F1", QCoreApplication::translate("TForm7g", "To turn to the left - F"));
    mn11 = item("mn11",
                QCoreApplication::translate("TForm7g", "To establish wall-paper on a desktop"));
    mn11->setShortcut(Qt::Key_F2);
    mnFacts = item("mnFacts", QCoreApplication::translate("TForm7g", "Facts of the picture - I"));
    ZoomMenu = PopupMenu1->addMenu(QCoreApplication::translate("TForm7g", "Zoom"));
    ZoomMenu->setObjectName("ZoomMenu");
    ZoomMenu->setEnabled(false);
    auto zoomItem = [&](const QString& name, const QString& caption) {
        QAction* a = ZoomMenu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    zmIn = zoomItem("zmIn", QCoreApplication::translate("TForm7g", "To zoom in - +"));
    zmOut = zoomItem("zmOut", QCoreApplication::translate("TForm7g", "To zoom out - -"));
    zmActual = zoomItem("zmActual",
                        QCoreApplication::translate("TForm7g", "Actual size, or fitted again - 0"));
    zmLeft = zoomItem("zmLeft", QCoreApplication::translate("TForm7g", "To look to the left - A"));
    zmRight =
        zoomItem("zmRight", QCoreApplication::translate("TForm7g", "To look to the right - D"));
    zmUp = zoomItem("zmUp", QCoreApplication::translate("TForm7g", "To look up - W"));
    zmDown = zoomItem("zmDown", QCoreApplication::translate("TForm7g", "To look down - S"));

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);
    Timer3 = new QTimer(this);
    Timer3->setInterval(300);

    connect(Panel6, &TPanel::clicked, this, &TForm7g::Panel6Click);
    connect(Panel3, &TPanel::clicked, this, &TForm7g::Panel3Click);
    connect(Panel5, &TPanel::clicked, this, &TForm7g::Panel5Click);
    connect(Panel4, &TPanel::clicked, this, &TForm7g::Panel4Click);
    connect(Panel11, &TPanel::clicked, this, &TForm7g::Panel11Click);
    connect(Panel8, &TPanel::clicked, this, &TForm7g::Panel8Click);
    connect(Panel1, &TPanel::clicked, this, &TForm7g::Panel1Click);
    connect(Panel7, &TPanel::clicked, this, &TForm7g::mn4Click);
    connect(mn1, &QAction::triggered, this, [this] {
        if (Panel5->isEnabled()) Panel5Click();
    });
    connect(mn2, &QAction::triggered, this, [this] {
        if (Panel4->isEnabled()) Panel4Click();
    });
    connect(mn3, &QAction::triggered, this, [this] {
        if (Panel3->isEnabled()) Panel3Click();
    });
    connect(mn4, &QAction::triggered, this, &TForm7g::mn4Click);
    connect(mn5, &QAction::triggered, this, &TForm7g::mn5Click);
    connect(mn6, &QAction::triggered, this, &TForm7g::mn6Click);
    connect(mn7, &QAction::triggered, this, &TForm7g::mn7Click);
    connect(mn8, &QAction::triggered, this, &TForm7g::mn8Click);
    connect(mn10, &QAction::triggered, this, &TForm7g::mn10Click);
    connect(mnFacts, &QAction::triggered, this, &TForm7g::mnFactsClick);
    connect(pG1, &QAction::triggered, this, &TForm7g::pG1Click);
    connect(F1, &QAction::triggered, this, &TForm7g::F1Click);
    connect(mn11, &QAction::triggered, this, [this] {
        if (Panel1->isEnabled()) Panel1Click();
    });
    // From the menu the pointer is over the menu: the zoom keeps the area's middle.
    const QPointF middle(-1, -1);
    connect(zmIn, &QAction::triggered, this, [this, middle] { zoomSteps(1, middle); });
    connect(zmOut, &QAction::triggered, this, [this, middle] { zoomSteps(-1, middle); });
    connect(zmActual, &QAction::triggered, this, [this] {
        setView(photo::zoom::toggleActual(m_view, {Photo().PhotoWidth, Photo().PhotoHeight},
                                          pictureArea()));
    });
    connect(zmLeft, &QAction::triggered, this, [this] { panStep(1, 0); });
    connect(zmRight, &QAction::triggered, this, [this] { panStep(-1, 0); });
    connect(zmUp, &QAction::triggered, this, [this] { panStep(0, 1); });
    connect(zmDown, &QAction::triggered, this, [this] { panStep(0, -1); });
    connect(Timer1, &QTimer::timeout, this, &TForm7g::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm7g::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TForm7g::Timer3Timer);
    const std::pair<QRadioButton*, int> intervals[] = {
        {RadioButton1, 1000}, {RadioButton2, 2000},  {RadioButton3, 3000},
        {RadioButton4, 5000}, {RadioButton5, 10000}, {RadioButton6, 20000}};
    for (const auto& entry : intervals) {
        // Named copies: clang 14 cannot capture structured bindings.
        QRadioButton* button = entry.first;
        const int ms = entry.second;
        connect(button, &QRadioButton::clicked, this,
                [this, button, ms] { intervalChosen(button, ms); });
    }
    connect(RadioButton9, &QRadioButton::clicked, this, &TForm7g::RadioButton9Click);

    highlight(Highlight::Stop);
    layoutStrip();
    if (QScreen* scr = QGuiApplication::primaryScreen())
        move(scr->geometry().center() - rect().center());
    // Keys are seen before the focused control.
    qApp->installEventFilter(this);
}

TForm7g::~TForm7g() {
    if (m_prefetch) m_prefetch->cancel();
}

QString TForm7g::prefetching() const {
    return m_prefetch ? m_prefetch->path() : QString();
}

QString TForm7g::currentEntry() const {
    const PhotoViewerState& s = Photo();
    if (s.PhotoIndex < 0 || s.PhotoIndex >= s.PhotoFiles.size()) return {};
    return s.PhotoFiles[s.PhotoIndex];
}

void TForm7g::highlight(Highlight h) {
    Panel5->setColor(h == Highlight::Back ? HighlightColor : ButtonColor);
    Panel4->setColor(h == Highlight::Stop ? HighlightColor : ButtonColor);
    Panel3->setColor(h == Highlight::Forward ? HighlightColor : ButtonColor);
}

void TForm7g::releasePicture() {
    m_animation.reset();
    m_held = QImage();
    m_detail = QImage();
    if (m_developing) m_developing->cancel();
    m_developing.reset();
    Photo().PhotoHeld = false;
}

void TForm7g::layoutIntervals() {
    const QList<QRadioButton*> radios = {RadioButton9, RadioButton1, RadioButton2, RadioButton3,
                                         RadioButton4, RadioButton5, RadioButton6};
    constexpr int Narrow = 48, Wide = 257, Left = 2;
    // "Man." alone must fit the narrow group and all seven the wide one; the font
    // steps down until they do, so no caption is cut whatever the desktop font.
    const QStyle* st = RadioButton9->style();
    const int box = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, RadioButton9) +
                    st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, RadioButton9);
    QFont f = Panel12->font();
    auto need = [&](QRadioButton* r) {
        return box + QFontMetrics(f).horizontalAdvance(r->text()) + 2;
    };
    auto total = [&] {
        int sum = 0;
        for (QRadioButton* r : radios)
            sum += need(r);
        return sum;
    };
    while (need(RadioButton9) > Narrow - Left || total() > Wide - Left) {
        if (f.pointSizeF() > 6)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        else if (f.pointSizeF() <= 0 && f.pixelSize() > 8)
            f.setPixelSize(f.pixelSize() - 1);
        else
            break;
    }
    const int gap = std::max(0, (Wide - Left - total()) / int(radios.size()));
    int x = Left;
    for (QRadioButton* r : radios) {
        r->setFont(f);
        const int w = need(r) + gap;
        r->setGeometry(x, 0, w, 25);
        x += w;
    }
}

void TForm7g::layoutStrip() {
    const bool full = Photo().ViewerFullScreen;
    const int w = width(), h = height();
    Panel13->setGeometry(0, 0, w, full ? h : h - StripHeight);
    Label1->setGeometry(8, h - StripHeight + 1, w - 80, 16);
    Label2->setGeometry(w - 70, h - StripHeight + 1, 62, 16);

    layoutBar();
}

void TForm7g::layoutBar() {
    // The bar follows the width of the interval group. It stays where it was placed
    // at creation unless that would push its right end out of the window. In a
    // narrower window the buttons give up their spare pixels, then their captions
    // take a smaller font, so that no caption is cut down to the minimum width.
    const QList<TPanel*> buttons = {Panel11, Panel8, Panel5, Panel4,
                                    Panel3,  Panel7, Panel6, Panel1};
    const int w = width(), h = height();
    const int avail = std::max(0, w - Panel12->width());
    int nominal = 0;
    for (TPanel* b : buttons)
        nominal += b->property("nominalWidth").toInt();
    QFont f = font();
    constexpr int Padding = 8;
    auto least = [&](TPanel* b) {
        return std::min(b->property("nominalWidth").toInt(),
                        QFontMetrics(f).horizontalAdvance(b->caption()) + Padding);
    };
    auto leastSum = [&] {
        int sum = 0;
        for (TPanel* b : buttons)
            sum += least(b);
        return sum;
    };
    while (nominal > avail && leastSum() > avail) {
        if (f.pointSizeF() > 5)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        else if (f.pointSizeF() <= 0 && f.pixelSize() > 7)
            f.setPixelSize(f.pixelSize() - 1);
        else
            break;
    }
    const int least_ = leastSum();
    // Spare pixels shared in proportion to what each button can give up.
    const int spare = std::clamp(avail - least_, 0, std::max(0, nominal - least_));
    int given = 0, slack = nominal - least_, x = 0;
    QList<QWidget*> order = {Panel11, Panel12, Panel8, Panel5, Panel4,
                             Panel3,  Panel7,  Panel6, Panel1};
    for (QWidget* item : order) {
        if (item != Panel12) {
            auto* b = static_cast<TPanel*>(item);
            b->setFont(f);
            const int give = b->property("nominalWidth").toInt() - least(b);
            int extra = slack > 0 ? int(qint64(spare) * give / slack) : 0;
            if (b == Panel1) extra = spare - given; // the rounding rest goes to the last
            given += extra;
            b->setFixedWidth(least(b) + extra);
        }
        item->move(x, 0);
        x += item->width();
    }
    Panel2->resize(x, 25);
    Panel2->move(std::max(0, std::min(m_barLeft, w - x)), h - 25 - 2);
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

void TForm7g::prefetchNext() {
    // The neighbour in the direction of the last step, by hand or timed, so the
    // next step shows at once.
    const PhotoViewerState& s = Photo();
    if (s.PhotoLastIndex < 1 || s.PhotoIndex < 0 || s.PhotoIndex > s.PhotoLastIndex) return;
    const int next = m_stepBackward ? photo::stepBack(s.PhotoIndex, s.PhotoLastIndex)
                                    : photo::stepForward(s.PhotoIndex, s.PhotoLastIndex);
    decodeAhead(s.PhotoFiles[next]);
}

void TForm7g::decodeAhead(const QString& path) {
    if (m_prefetch && m_prefetch->path() == path) return;
    if (m_prefetch) m_prefetch->cancel();
    m_prefetchStamp = fileStamp(path);
    m_prefetch = photo::DecodeJob::start(QThreadPool::globalInstance(), path, pictureTarget(),
                                         {photo::ViewerBudget, nullptr, {}});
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
    PhotoViewerState& s = Photo();
    m_stepBackward = false;
    if (s.ManualMode) {
        s.PhotoIndex = photo::stepForward(s.PhotoIndex, s.PhotoLastIndex);
        s.PhotoReload = true;
        ipl();
        prefetchNext();
    } else {
        s.SlideBackward = false;
        Timer1->start();
        highlight(Highlight::Forward);
        prefetchNext();
    }
}

void TForm7g::Panel5Click() {
    PhotoViewerState& s = Photo();
    m_stepBackward = true;
    if (s.ManualMode) {
        s.PhotoIndex = photo::stepBack(s.PhotoIndex, s.PhotoLastIndex);
        s.PhotoReload = true;
        ipl();
        prefetchNext();
    } else {
        s.SlideBackward = true;
        Timer1->start();
        highlight(Highlight::Back);
        prefetchNext();
    }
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

void TForm7g::Timer3Timer() {
    if (m_decoding || m_listing) return;
    Timer3->stop();
    Panel6Click();
}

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
    if (m_prefetch && m_prefetch->path() == path) m_prefetch.reset();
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

void TForm7g::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_request.PhotoRequest || e->spontaneous()) return;
    Timer3->start();
    // What the timer will open is listed and decoded while it runs, so the
    // picture appears when it fires.
    const QString& path = m_request.PhotoFileName;
    const QString folder = photo::folderOf(path);
    m_scanAhead = photo::FolderScan::start(QThreadPool::globalInstance(), folder);
    if (photo::isPictureName(path.mid(folder.size() + 1)) && platform::isRegularFile(path))
        decodeAhead(path);
}

void TForm7g::closeEvent(QCloseEvent* e) {
    if (m_decoding || m_listing || m_turning) { // closed once the picture or the list is in
        if (m_decoding) m_decoding->cancel();
        if (m_listingDone) m_listingDone();
        m_closePending = true;
        e->ignore();
        return;
    }
    releasePicture();
    Timer1->stop();
    if (m_prefetch) m_prefetch->cancel();
    qApp->removeEventFilter(this);
    e->accept();
    emit closed();
}

void TForm7g::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutStrip();
    if (Photo().PhotoShown && !Timer2->isActive()) Timer2->start();
}

void TForm7g::contextMenuEvent(QContextMenuEvent* e) {
    PopupMenu1->popup(e->globalPos());
}

bool TForm7g::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Image1 || watched == Panel13)) {
        toggleFullScreen();
        return true;
    }
    if ((watched == Image1 || watched == Panel13) && zoomEvent(watched, event)) return true;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return handleKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool TForm7g::handleKey(QKeyEvent* k) {
    if (m_previewGate.busy()) {
        // The preview is still unwinding (its load lets events run): keys wait
        // for it and then arrive in order, so no command runs inside it.
        std::shared_ptr<QKeyEvent> copy(static_cast<QKeyEvent*>(k->clone()));
        m_previewGate.queue([this, copy] { handleKey(copy.get()); });
        return true;
    }
    PhotoViewerState& s = Photo();
    const bool keypad = k->modifiers().testFlag(Qt::KeypadModifier);
    auto digit = [&](QRadioButton* b) {
        if (s.ViewerFullScreen) return true;
        b->click(); // selects it and runs its choice
        b->setFocus();
        return true;
    };
    switch (k->key()) {
    case Qt::Key_Right:
        if (Panel3->isEnabled()) Panel3Click();
        return true;
    case Qt::Key_Left:
        if (Panel5->isEnabled()) Panel5Click();
        return true;
    case Qt::Key_Down:
        if (Panel4->isEnabled()) Panel4Click();
        return true;
    case Qt::Key_Up:
        if (mn4->isEnabled()) mn4Click();
        return true;
    case Qt::Key_M:
        toggleFullScreen();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (Panel8->isEnabled()) Panel8Click();
        return true;
    case Qt::Key_F4:
        showMinimized();
        return true;
    case Qt::Key_E:
        close();
        return true;
    case Qt::Key_G:
        if (pG1->isEnabled()) pG1Click();
        return true;
    case Qt::Key_F:
        if (F1->isEnabled()) F1Click();
        return true;
    case Qt::Key_F2:
        if (Panel1->isEnabled()) Panel1Click();
        return true;
    // Zoom and pan (keys of the keypad too).
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift
        zoomSteps(1, zoomAnchor());
        return true;
    case Qt::Key_Minus:
        zoomSteps(-1, zoomAnchor());
        return true;
    case Qt::Key_0:
        zmActual->trigger();
        return true;
    case Qt::Key_I:
        if (mnFacts->isEnabled()) mnFactsClick();
        return true;
    case Qt::Key_A:
        panStep(1, 0);
        return true;
    case Qt::Key_D:
        panStep(-1, 0);
        return true;
    case Qt::Key_W:
        panStep(0, 1);
        return true;
    case Qt::Key_S:
        panStep(0, -1);
        return true;
    default:
        break;
    }
    if (keypad) return false;
    switch (k->key()) {
    case Qt::Key_1:
        return digit(RadioButton1);
    case Qt::Key_2:
        return digit(RadioButton2);
    case Qt::Key_3:
        return digit(RadioButton3);
    case Qt::Key_4:
        return digit(RadioButton4);
    case Qt::Key_5:
        return digit(RadioButton5);
    case Qt::Key_6:
        return digit(RadioButton6);
    case Qt::Key_7:
        return digit(RadioButton9);
    default:
        return false;
    }
}
