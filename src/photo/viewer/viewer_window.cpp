// The viewer window itself: its controls, the button bar's layout, and what
// showing and closing the window start and end. The rest of the viewer is
// in files by what they hold: viewer_keys.cpp (the key map and the mouse),
// viewer_stepping.cpp (opening a folder, steps, the slideshow),
// viewer_display.cpp (showing a picture, full screen, re-fit),
// viewer_file_commands.cpp (turn, copy, move, remove, wallpaper, facts, the
// tools and the preview) and viewer_zoom.cpp (zoom and pan).
#include "photo/viewer/viewer_window.h"

#include "photo/cache/folder_scan.h"
#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"
#include "photo/photo_state.h"
#include "photo/viewer/animation.h"
#include "photo/viewer/viewer_parts.h"
#include "platform/file_names.h"
#include "platform/screen.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

using namespace viewer_parts;

namespace {
// The width set here is read back by the constructor as the button's nominalWidth, the size
// layoutBar returns to whenever there is room. The height of 25 matches the height that bar is
// given.
TPanel* makeButton(QWidget* parent, const QString& name, const QString& caption,
                   const QString& hint, int width, bool enabled) {
    TPanel* p = widgets::makeButton(parent, name, caption, {ButtonColor, hint});
    p->setFixedSize(width, 25);
    p->setEnabled(enabled);
    return p;
}
} // namespace

// The image is implicitly shared, so keeping it copies no pixels. update() only schedules a paint,
// so several calls in a row may end in one repaint. The control's size is not touched: a picture
// of another size also needs a new geometry, or it is cut off or leaves old space around it. A
// null image draws nothing.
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
    // An accepted close deletes the window, so it must be created with new. closeEvent relies on
    // the reverse as well: an ignored close keeps the object alive for work that still uses it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Form7g");
    setWindowTitle(QCoreApplication::translate("TForm7g", "Kavelo - Photo "));
    setAcceptDrops(true);
    photo::initImaging();

    // FormCreate: the viewer state starts anew with each window.
    ResetPhotoState();
    // A reference to the shared viewer state, so the sizes below are written into it. They have to
    // follow the reset above, which starts that state anew.
    PhotoViewerState& s = Photo();
    const platform::ScreenMetrics m = platform::screenMetrics();
    // Each dimension is chosen by itself: a positive value in the request wins, anything else
    // falls back to the measured screen. A request of 0 by 1080 on a 1920 by 1200 screen gives
    // 1920 by 1080.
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
    // A child of Panel13, so its position is relative to the picture area and it is clipped to
    // that area. It has no size until a picture is given one.
    Image1 = new TPhotoImage(Panel13);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 0, 0);
    // Both widgets are watched, because mouse events go first to the one under the pointer: Image1
    // over the picture, Panel13 around it.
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
        // Radio buttons with the same parent exclude each other by default, so sharing Panel12 is
        // what makes the seven a single choice. No button group is needed, but moving one to
        // another parent would take it out of the choice.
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
    // From here on the number in the name is not the interval: RadioButton4 stands for 5 seconds,
    // RadioButton5 for 10 and RadioButton6 for 20. The keys in the hints follow neither, being 5,
    // 6 and 7.
    RadioButton4 =
        radio("RadioButton4", "5", QCoreApplication::translate("TForm7g", "Press a key 5"));
    RadioButton5 =
        radio("RadioButton5", "10", QCoreApplication::translate("TForm7g", "Press a key 6"));
    RadioButton6 =
        radio("RadioButton6", "20", QCoreApplication::translate("TForm7g", "Press a key 7"));
    // setChecked does not emit clicked, the signal the interval handlers are connected to, so a
    // button can be checked from code without starting its handler.
    RadioButton9->setChecked(true);
    // Needs all seven radio buttons to exist. Their places are worked out for the wide group, so
    // they do not depend on the group's present width.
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
    // Recorded before the first layoutBar, which overwrites the fixed widths. Without the stored
    // value a button narrowed once could not find its way back to full width.
    for (TPanel* b : {Panel11, Panel8, Panel5, Panel4, Panel3, Panel7, Panel6, Panel1})
        b->setProperty("nominalWidth", b->width());
    // 550 is the sum of the eight buttons (502) and the narrow interval group (48). Centred in the
    // 758 pixel window the bar starts at 104, and layoutBar keeps that left edge as long as the
    // bar fits there.
    Panel2->resize(550, 25);
    m_barLeft = (758 - 550) / 2;
    Panel2->move(m_barLeft, 515 - 25 - 2);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto item = [&](const QString& name, const QString& caption) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        // Entries start disabled and have to be enabled separately from the bar's buttons, as the
        // two do not share one state.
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
    // Zoom is switched as a whole through its submenu, so its own items are left enabled.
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

    // Timer1 gets no interval here, unlike the other two. None of the three is made single-shot,
    // so once started each repeats until it is stopped.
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
    // The slot is called directly and not through a click, so a disabled button would not hold it
    // back. The button's state is therefore asked first, here and for Stop, Forward and the
    // wallpaper.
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
    // A positive count zooms in, a negative one out. The point is captured by copy, because the
    // action fires after the constructor's local has gone.
    connect(zmIn, &QAction::triggered, this, [this, middle] { zoomSteps(1, middle); });
    connect(zmOut, &QAction::triggered, this, [this, middle] { zoomSteps(-1, middle); });
    // The next view is worked out from the present one, the picture's full size and the area's
    // size, all read when the action fires, so a picture or window changed since then is taken
    // into account.
    connect(zmActual, &QAction::triggered, this, [this] {
        setView(photo::zoom::toggleActual(m_view, {Photo().PhotoWidth, Photo().PhotoHeight},
                                          pictureArea()));
    });
    // Left and up are the positive steps, the reverse of screen coordinates, where x grows to the
    // right and y downwards.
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
    // Button and interval in milliseconds are captured by copy, since the table is gone when a
    // click comes. Using clicked instead of toggled means a press on the button already checked
    // counts too, while the button being unchecked does not.
    for (const auto& entry : intervals) {
        // Named copies: clang 14 cannot capture structured bindings.
        QRadioButton* button = entry.first;
        const int ms = entry.second;
        connect(button, &QRadioButton::clicked, this,
                [this, button, ms] { intervalChosen(button, ms); });
    }
    connect(RadioButton9, &QRadioButton::clicked, this, &TForm7g::RadioButton9Click);

    highlight(Highlight::Stop);
    // Has to come after all controls are made, as it places the labels, the picture area and the
    // bar and measures the button captions.
    layoutStrip();
    // Centred on the whole screen, not on the area left free by desktop panels. On a 1920 by 1080
    // screen at the origin the centres are (959, 539) and (378, 257), which puts the window at
    // (581, 282). With no primary screen the place is left to the window system.
    if (QScreen* scr = QGuiApplication::primaryScreen())
        move(scr->geometry().center() - rect().center());
    hookKeys();
    // The zero timer puts the redraw off to the event loop, so it does not run inside the watch's
    // own callback. With the window as its receiver, a call still waiting is dropped when the
    // window is destroyed.
    m_profileWatch = std::make_unique<photo::colour::ScreenProfileWatch>(
        [this] { QTimer::singleShot(0, this, &TForm7g::screenProfileChanged); });
}

// Defined here because the header only forward-declares the types held by unique_ptr, such as the
// animation and the profile watch. Their full definitions are included in this file, and deleting
// them needs those.
TForm7g::~TForm7g() = default; // the decodes ahead are dropped with it

// An index of -1, or one equal to the list's size, gives an empty string, so callers can test the
// result instead of checking the index themselves.
QString TForm7g::currentEntry() const {
    const PhotoViewerState& s = Photo();
    if (s.PhotoIndex < 0 || s.PhotoIndex >= s.PhotoFiles.size()) return {};
    return s.PhotoFiles[s.PhotoIndex];
}

// All three buttons are coloured on each call, so the previous highlight goes without being
// remembered and exactly one remains.
void TForm7g::highlight(Highlight h) {
    Panel5->setColor(h == Highlight::Back ? HighlightColor : ButtonColor);
    Panel4->setColor(h == Highlight::Stop ? HighlightColor : ButtonColor);
    Panel3->setColor(h == Highlight::Forward ? HighlightColor : ButtonColor);
}

// Finds the largest font, going down from the group's own, at which the captions fit, then lays
// the buttons side by side and shares out the room left over. Panel12 itself is not resized.
void TForm7g::layoutIntervals() {
    const QList<QRadioButton*> radios = {RadioButton9, RadioButton1, RadioButton2, RadioButton3,
                                         RadioButton4, RadioButton5, RadioButton6};
    // Narrow repeats the width Panel12 is given at its creation, so the two must change together.
    // With Left taken off, "Man." has 46 pixels and the full row 255.
    constexpr int Narrow = 48, Wide = 257, Left = 2;
    // "Man." alone must fit the narrow group and all seven the wide one; the font
    // steps down until they do, so no caption is cut whatever the desktop font.
    const QStyle* st = RadioButton9->style();
    // The width a radio button needs besides its text: the round mark and the space before the
    // caption, as the current style draws them.
    const int box = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, RadioButton9) +
                    st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, RadioButton9);
    QFont f = Panel12->font();
    // The font is captured by reference, so every measurement uses the size the loop below has
    // reached.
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
        // A font is sized in points or in pixels, and pointSizeF() is -1 for one sized in pixels,
        // hence the two branches. The break at the smallest size is what ends the loop when the
        // captions still do not fit.
        if (f.pointSizeF() > 6)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        else if (f.pointSizeF() <= 0 && f.pixelSize() > 8)
            f.setPixelSize(f.pixelSize() - 1);
        else
            break;
    }
    // If the captions need 199 of the 255 pixels, each of the seven gets (255 - 199) / 7 = 8 more.
    // The division's remainder stays empty at the right, and the gap is never negative when the
    // captions need more than there is.
    const int gap = std::max(0, (Wide - Left - total()) / int(radios.size()));
    int x = Left;
    for (QRadioButton* r : radios) {
        r->setFont(f);
        const int w = need(r) + gap;
        r->setGeometry(x, 0, w, 25);
        x += w;
    }
}

// Only geometry is set here; nothing is shown or hidden. In full screen the picture area takes the
// strip's height too, while the labels and the bar keep their places at the bottom edge.
void TForm7g::layoutStrip() {
    const bool full = Photo().ViewerFullScreen;
    const int w = width(), h = height();
    Panel13->setGeometry(0, 0, w, full ? h : h - StripHeight);
    // At a width of 758 the path runs from 8 to 686 and the index from 688 to 750, so the two do
    // not overlap and 8 pixels stay free at each side.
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
    // What the eight buttons may share once the interval group has its width. At 758 pixels that
    // is 710 with the narrow group, enough for the nominal 502. With a 257 pixel group it is 501,
    // so a single pixel is already missing.
    const int avail = std::max(0, w - Panel12->width());
    int nominal = 0;
    for (TPanel* b : buttons)
        nominal += b->property("nominalWidth").toInt();
    // Each layout starts from the window's own font, not the one used last, so captions grow back
    // when the window is widened.
    QFont f = font();
    constexpr int Padding = 8;
    // The least width is the caption plus padding but at most the nominal width. A long caption
    // thus cannot make a button wider than planned, and the sum of the least widths cannot exceed
    // the nominal sum.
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
    // The font is left alone while the buttons fit at full width, or would fit once narrowed to
    // their captions. It shrinks only when neither is enough, and stops at the smallest size even
    // if the bar is still too wide.
    while (nominal > avail && leastSum() > avail) {
        if (f.pointSizeF() > 5)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        else if (f.pointSizeF() <= 0 && f.pixelSize() > 7)
            f.setPixelSize(f.pixelSize() - 1);
        else
            break;
    }
    // Taken after the loop, so that it is measured with the font finally chosen.
    const int least_ = leastSum();
    // Spare pixels shared in proportion to what each button can give up.
    const int spare = std::clamp(avail - least_, 0, std::max(0, nominal - least_));
    int given = 0, slack = nominal - least_, x = 0;
    QList<QWidget*> order = {Panel11, Panel12, Panel8, Panel5, Panel4,
                             Panel3,  Panel7,  Panel6, Panel1};
    // Panel12 is in the order for its place only: its width, narrow or widened, is taken as it is.
    for (QWidget* item : order) {
        if (item != Panel12) {
            auto* b = static_cast<TPanel*>(item);
            b->setFont(f);
            const int give = b->property("nominalWidth").toInt() - least(b);
            // Shares are rounded down: with 99 to spare out of 100, a button able to give up 20
            // gets 19 back. The product is formed in 64 bits, and no slack at all means no share,
            // which also avoids a division by zero.
            int extra = slack > 0 ? int(qint64(spare) * give / slack) : 0;
            // Panel1 must stay last in the order, because `given` has to hold the shares of all
            // the others by then. The widths then add up to the space exactly.
            if (b == Panel1) extra = spare - given; // the rounding rest goes to the last
            given += extra;
            b->setFixedWidth(least(b) + extra);
        }
        item->move(x, 0);
        x += item->width();
    }
    Panel2->resize(x, 25);
    // With x = 550 in a 758 pixel window the bar stays at 104, as 208 would be the furthest left
    // edge that fits. A bar filling a 520 pixel window moves to 0, and one wider than the window
    // also starts at 0, so it runs out at the right only.
    Panel2->move(std::max(0, std::min(m_barLeft, w - x)), h - 25 - 2);
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They are passed over so that the requested file is not opened again.
void TForm7g::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_request.PhotoRequest || e->spontaneous()) return;
    Timer3->start();
    // What the timer will open is listed and decoded while it runs, so the
    // picture appears when it fires.
    const QString& path = m_request.PhotoFileName;
    const QString folder = photo::folderOf(path);
    // The scan runs on the global thread pool and is kept in m_scanAhead, where the deferred open
    // can pick it up.
    m_scanAhead = photo::FolderScan::start(QThreadPool::globalInstance(), folder);
    // Skips the folder and the separator: for "/a/b.jpg" with the folder "/a", mid(3) is "b.jpg".
    // A path that is no picture by name, or no regular file, is not decoded ahead, though its
    // folder is still listed.
    if (photo::isPictureName(path.mid(folder.size() + 1)) && platform::isRegularFile(path))
        decodeAhead(path);
}

void TForm7g::closeEvent(QCloseEvent* e) {
    // Work that still uses this object must end before it may be deleted, so the close is refused
    // and noted in m_closePending. A running decode is cancelled and the wait for the list is
    // ended early, but a turn being saved is left to finish.
    if (m_decoding || m_listing || m_turning) { // closed once the picture or the list is in
        if (m_decoding) m_decoding->cancel();
        // Empty when no wait has set it, and calling an empty std::function throws, hence the
        // test.
        if (m_listingDone) m_listingDone();
        m_closePending = true;
        e->ignore();
        return;
    }
    releasePicture();
    // Deletion after a close is deferred to the event loop, so a slideshow tick could otherwise
    // still reach the closed window.
    Timer1->stop();
    m_ahead.clear();
    // No key reaches the map of a closed window (the hook itself goes with
    // the window: a close may come from the map, inside the hook).
    qApp->removeEventFilter(m_keys);
    e->accept();
    // The receivers run while the object still exists, because its deletion waits for the event
    // loop. They should not keep the pointer beyond that.
    emit closed();
}
