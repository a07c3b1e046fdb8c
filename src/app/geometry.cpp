// Window geometry and screen modes: the grow and shrink animation, hiding and
// showing the control panel, full screen on and off.
//
// Every size is set through resize(), so the window's minimum and maximum
// size apply before a width or height is read back, and the video panel
// follows the window through its anchoring (resizeEvent).
#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "playback/sizing.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

#ifdef KAVELO_HAVE_XSS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {
constexpr int Band = 61; // the control panel and the file name below the video

void setWidth(QWidget* w, int width) {
    w->resize(width, w->height());
}
void setHeight(QWidget* w, int height) {
    w->resize(w->width(), height);
}

// Left first, then top, from the size the constraints left the window.
void centre(QWidget* w) {
    const PlayerState& s = State();
    w->move((s.ScreenWidth - w->width()) / 2, w->y());
    w->move(w->x(), (s.WorkAreaHeight - w->height()) / 2);
}

} // namespace

// The video panel at its full-screen size, centred where it is smaller than the screen.
// A Wayland client cannot place its window: the compositor placed it when it
// was first shown, for its size then, and keeps its top-left corner when it
// grows, so a larger film's window (and its control panel) could reach past
// the screen's edge. Shown anew, the window is placed inside the work area.
void TMainForm::PlaceAgainByCompositor() {
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !isVisible() ||
        State().FullScreen)
        return;
    hide();
    show();
}

void TMainForm::SizeFullScreenVideo() {
    const PlayerState& s = State();
    int left = 0, top = 0;
    if (s.FullVideoWidth < s.ScreenWidth) left = (s.ScreenWidth - s.FullVideoWidth) / 2;
    if (s.FullVideoHeight < s.ScreenHeight) top = (s.ScreenHeight - s.FullVideoHeight) / 2;
    panelVideo->setGeometry(left, top, s.FullVideoWidth, s.FullVideoHeight);
}

namespace {

#ifdef KAVELO_HAVE_XSS
Display* x11Display() {
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->display();
    return nullptr;
}

// A window manager runs that keeps windows full screen on request.
bool managerDoesFullScreen(Display* d) {
    const Window root = DefaultRootWindow(d);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, root, check, 0, 1, False, XA_WINDOW, &type, &format, &n, &after,
                           &data) == Success &&
        data && n == 1) {
        const Window wm = *reinterpret_cast<Window*>(data);
        XFree(data);
        data = nullptr;
        // The manager's own window names itself: it is alive, not left over.
        found = XGetWindowProperty(d, wm, check, 0, 1, False, XA_WINDOW, &type, &format, &n, &after,
                                   &data) == Success &&
                data && n == 1 && *reinterpret_cast<Window*>(data) == wm;
    }
    if (data) XFree(data);
    return found;
}

// Without a manager nobody answers the request: the window states it itself,
// so that panels, compositors and tools that look see a full-screen window.
void markFullScreen(Display* d, WId window, bool on) {
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    if (on) {
        Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        XChangeProperty(d, window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&full), 1);
    } else {
        XDeleteProperty(d, window, state);
    }
    XFlush(d);
}
#endif

// The window manager's full-screen state keeps panels and docks off the
// window. Under a manager that keeps it, the manager places and sizes the
// window (setting the geometry by hand would take the state away again);
// without one the geometry is set by hand. Returns whether the manager does it.
// The offscreen platform (tests) has no manager but pretends one that sizes a
// full-screen window to its own screen and then ignores the program's geometry.
bool setFullScreenState(QWidget* w, bool on) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    const Qt::WindowStates st = w->windowState();
    w->setWindowState(on ? (st | Qt::WindowFullScreen) : (st & ~Qt::WindowFullScreen));
    // A Wayland compositor sizes and places a full-screen window itself.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) return true;
#ifdef KAVELO_HAVE_XSS
    if (Display* d = x11Display()) {
        if (managerDoesFullScreen(d)) return true;
        markFullScreen(d, w->winId(), on);
    }
#endif
    return false;
}
} // namespace

void TMainForm::HidePanel() {
    PlayerState& s = State();
    if (s.FullScreen || s.PanelHidden) return;
    y1->setEnabled(false);
    u1->setEnabled(true);
    Panel2->hide();
    TimeLabel->hide(); // nothing over the film
    s.PanelHidden = true;
    s.PanelHeight = 0;
    panelVideo->resize(panelVideo->width(), panelVideo->height() + Band);
    if (s.VideoAspect != 0.0) {
        const double w = panelVideo->height() * s.VideoAspect;
        if (w > s.ScreenWidth) {
            setHeight(this, Nearest(s.ScreenWidth / s.VideoAspect));
            setWidth(this, s.ScreenWidth);
        } else {
            setWidth(this, Nearest(w));
        }
        centre(this);
        PlaceVideoWindow();
    }
}

void TMainForm::ShowPanel() {
    PlayerState& s = State();
    if (s.FullScreen || !s.PanelHidden) return;
    s.PanelHidden = false;
    y1->setEnabled(true);
    u1->setEnabled(false);
    s.PanelHeight = Band;
    panelVideo->resize(panelVideo->width(), panelVideo->height() - Band);
    Panel2->show();
    if (s.VideoAspect != 0.0) {
        const double w = panelVideo->height() * s.VideoAspect;
        if (w < StartWindowWidth) {
            setHeight(this, Nearest(StartWindowWidth / s.VideoAspect + Band));
            setWidth(this, StartWindowWidth);
        } else {
            setWidth(this, Nearest(w));
        }
        centre(this);
        PlaceVideoWindow();
    }
    placeControls();
}

void TMainForm::pcClick() {
    PlayerState& s = State();
    if (Timer2->isActive()) Timer2->stop();
    if (Timer1->isActive()) {
        Timer1->stop();
        if (!s.PanelHiddenByKey) ShowPanel();
        return;
    }
    if (s.VideoAspect != 0.0) {
        if (!Panel2->isHidden()) HidePanel();
        Timer1->start();
        s.ResizeStarted = false;
    }
}

void TMainForm::pzClick() {
    PlayerState& s = State();
    if (Timer1->isActive()) Timer1->stop();
    if (Timer2->isActive()) {
        Timer2->stop();
        if (!s.PanelHiddenByKey) ShowPanel();
        return;
    }
    if (s.VideoAspect != 0.0) {
        if (!Panel2->isHidden()) HidePanel();
        Timer2->start();
        s.ResizeStarted = false;
    }
}

// The first tick of an animation fits the window to the video's proportions;
// w and h come back as the window's size after that (or as it was).
static void fitFirstTick(TMainForm* f, double& w, double& h) {
    PlayerState& s = State();
    w = f->width();
    h = f->height();
    if (s.ResizeStarted) return;
    w = (h - s.PanelHeight) * s.VideoAspect;
    h = w / s.VideoAspect;
    w = h * s.VideoAspect;
    s.ResizeStarted = true;
    setHeight(f, Nearest(h + s.PanelHeight));
    h = f->height();
    setWidth(f, Nearest(w));
    w = f->width();
}

void TMainForm::Timer1Timer() {
    PlayerState& s = State();
    if (s.VideoAspect == 0.0) { // nothing to keep: a new file without video came in
        Timer1->stop();
        return;
    }
    double w = 0, h = 0;
    fitFirstTick(this, w, h);
    setWidth(this, width() + 3);
    const int W = width();
    if (W < s.ScreenWidth) {
        setHeight(this, Nearest(W / s.VideoAspect + s.PanelHeight));
        const int H = height();
        if (H >= s.WorkAreaHeight) {
            // Back to the width that matches the height this tick started with.
            setWidth(this, Nearest((h - s.PanelHeight) * s.VideoAspect));
            Timer1->stop();
            if (!s.PanelHiddenByKey) ShowPanel();
        }
    } else {
        Timer1->stop();
        setHeight(this, Nearest(W / s.VideoAspect + s.PanelHeight));
        if (!s.PanelHiddenByKey) ShowPanel();
    }
    centre(this);
}

void TMainForm::Timer2Timer() {
    PlayerState& s = State();
    if (s.VideoAspect == 0.0) {
        Timer2->stop();
        return;
    }
    double w = 0, h = 0;
    fitFirstTick(this, w, h);
    setWidth(this, width() - 3);
    const int W = width();
    setHeight(this, Nearest(W / s.VideoAspect + s.PanelHeight));
    if (W == int(w)) { // the minimum width stopped it
        Timer2->stop();
        if (!s.PanelHiddenByKey) ShowPanel();
    }
    centre(this);
}

void TMainForm::StopResize() {
    Timer1->stop();
    Timer2->stop();
    if (!State().PanelHiddenByKey) ShowPanel();
}

void TMainForm::FormDblClick() {
    PlayerState& s = State();
    if (!s.FullScreen) {
        // The taskbar needs no hiding here: the full-screen state keeps it off.
        Timer1->stop();
        Timer2->stop();
        activateWindow();
        setFocus();
        for (QAction* a : {y1, u1, z1, x1, c1})
            a->setEnabled(false);
        s.RestoreBounds = {width(), height(), x(), y(), panelVideo->width(), panelVideo->height()};
        Panel2->hide();
        Label1->hide();
        TimeLabel->hide();
        s.CursorHidden = false;
        if (!setFullScreenState(this, true)) {
            move(0, 0);
            resize(s.ScreenWidth, s.ScreenHeight);
        }
        SizeFullScreenVideo();
        s.FullScreen = true;
        PlaceVideoWindow();
        s.FullScreenWanted = true;
        return;
    }
    activateWindow();
    setFocus();
    EndFullScreenBar(); // the panel comes back as it was before full screen
    if (!s.PanelHidden) {
        Panel2->show();
        y1->setEnabled(true);
        u1->setEnabled(false);
    } else {
        y1->setEnabled(false);
        u1->setEnabled(true);
    }
    for (QAction* a : {z1, x1, c1})
        a->setEnabled(true);
    setFullScreenState(this, false);
    const std::array<int, 6>& b = s.RestoreBounds;
    resize(b[0], b[1]);
    move(b[2], b[3]);
    panelVideo->setGeometry(0, 0, b[4], b[5]);
    PlaceVideoWindow();
    s.FullScreenWanted = false;
    s.CursorHidden = true;
    s.FullScreen = false;
    Label1->show();
    placeControls();
}

void TMainForm::M1Click() {
    PlayerState& s = State();
    if (s.FullScreen) {
        FormDblClick();
        setCursor(Qt::PointingHandCursor);
    } else {
        FormDblClick();
        setCursor(Qt::BlankCursor);
        s.CursorHidden = true;
    }
}

void TMainForm::ApplyFullScreen() {
    PlayerState& s = State();
    if (!s.KeepRestoreBounds) s.RestoreBounds = s.ListEntryBounds;
    Panel2->hide();
    y1->setEnabled(false);
    u1->setEnabled(false);
    if (!setFullScreenState(this, true)) {
        move(0, 0);
        resize(s.ScreenWidth, s.ScreenHeight);
    }
    SizeFullScreenVideo();
    Label1->hide();
    TimeLabel->hide(); // shown with the panel by a move of the pointer or a key
    PlaceVideoWindow();
    for (QAction* a : {z1, x1, c1})
        a->setEnabled(false);
    s.FullScreen = true;
}

void TMainForm::f4Click() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
}
