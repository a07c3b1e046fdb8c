// The command map of the main window: the one-key map, the popup menu items
// that only route to a command, the mouse press on the window and the small
// handlers that open another window.
#include "app/commands.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "texts/program_texts.h"
#include "widgets/image_button.h"
#include <QCoreApplication>

#include <QAction>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#ifndef KAVELO_SITE_URL
// A build that defines this itself must give a quoted string literal, because ProgramSiteAddress
// hands the macro to QStringLiteral, which accepts nothing else.
#define KAVELO_SITE_URL ""
#endif

namespace {
// The Down and Up arrow keys, also reached from the menu items y1 and u1.
void panelDown(TMainForm& f) {
    // The timers stop before the panel is hidden, so that neither can fire later and act on the
    // panel. Stopping them also matters to FormMouseDown, which brings the panel back only when it
    // finds one of them running.
    f.Timer1->stop();
    f.Timer2->stop();
    f.HidePanel();
    // Remembers that the user asked for this: FormMouseDown leaves the panel hidden while the flag
    // is set.
    State().PanelHiddenByKey = true;
}

// The reverse of panelDown. Clearing the flag lets a mouse press show the panel again.
void panelUp(TMainForm& f) {
    f.Timer1->stop();
    f.Timer2->stop();
    f.ShowPanel();
    State().PanelHiddenByKey = false;
}

// Turns a member function into a plain function, the type KeyRoute::run holds. The method is a
// template argument, so each one gets its own function with nothing to capture; it must take no
// arguments and return void. Commands that need an argument use a captureless lambda in the tables
// instead.
template <void (TMainForm::*M)()> void call(TMainForm& f) {
    (f.*M)();
}

using F = TMainForm;
// Tested in this order; a listed key is used up even when its condition fails.
const KeyRoute Routes[] = {
    {Qt::Key_Q, nullptr, nullptr, call<&F::LoudnessDown>},
    {Qt::Key_W, nullptr, nullptr, call<&F::LoudnessUp>},
    {Qt::Key_Down, nullptr, nullptr, panelDown},
    {Qt::Key_Up, nullptr, nullptr, panelUp},
    {Qt::Key_M, nullptr, &F::M1, call<&F::M1Click>},
    {Qt::Key_L, &F::pp, nullptr, call<&F::mpnv1Click>},
    {Qt::Key_P, &F::pp, nullptr, call<&F::ppClick>},
    {Qt::Key_S, &F::ps, nullptr, call<&F::psClick>},
    {Qt::Key_Z, nullptr, &F::z1, call<&F::z1Click>},
    {Qt::Key_Space, nullptr, nullptr, call<&F::StopResize>},
    {Qt::Key_C, nullptr, &F::c1, call<&F::c1Click>},
    {Qt::Key_Right, nullptr, &F::w1, call<&F::w1Click>},
    {Qt::Key_Left, nullptr, &F::q1, call<&F::q1Click>},
    {Qt::Key_X, &F::px, nullptr, call<&F::pxClick>},
    {Qt::Key_F4, nullptr, nullptr,
     [](TMainForm& f) { f.setWindowState(f.windowState() | Qt::WindowMinimized); }},
    {Qt::Key_F7, nullptr, &F::f7, call<&F::f7Click>},
    {Qt::Key_E, nullptr, &F::E2, call<&F::E2Click>},
    {Qt::Key_B, &F::pb, nullptr, call<&F::pbClick>},
    {Qt::Key_O, &F::po, nullptr, call<&F::poClick>},
    {Qt::Key_N, &F::pn, nullptr, call<&F::pnClick>},
    {Qt::Key_R, &F::pr, nullptr, call<&F::prClick>},
    {Qt::Key_A, &F::pa, nullptr, call<&F::paClick>},
    {Qt::Key_J, &F::pj, nullptr, call<&F::pjClick>},
    {Qt::Key_Y, nullptr, &F::h1, call<&F::h1Click>},
    {Qt::Key_G, &F::pg, nullptr, call<&F::pgClick>},
    {Qt::Key_V, &F::pv, nullptr, call<&F::pvClick>},
    {Qt::Key_F, &F::pf, nullptr, call<&F::pfClick>},
    {Qt::Key_H, &F::ph, nullptr, call<&F::phClick>},
    {Qt::Key_F8, &F::pn, nullptr, call<&F::pnClick>},
    {Qt::Key_F6, &F::pb, nullptr, call<&F::pbClick>},
    {Qt::Key_F9, nullptr, &F::f9, call<&F::f9Click>},
    {Qt::Key_F11, nullptr, &F::f6, call<&F::f6Click>},
    {Qt::Key_F10, &F::pr, nullptr, call<&F::prClick>},
};

// Keys added beside the map above, for what every player offers; looked at
// only for keys the map does not list.
const KeyRoute AddedRoutes[] = {
    {Qt::Key_T, nullptr, &F::mSubtitles, call<&F::CycleSubtitles>},
    {Qt::Key_K, nullptr, &F::mAudio, call<&F::CycleAudio>},
    {Qt::Key_Home, nullptr, &F::mBack10, call<&F::JumpShortBack>},
    {Qt::Key_End, nullptr, &F::mForward10, call<&F::JumpShortForward>},
    {Qt::Key_PageUp, nullptr, &F::mBack60, call<&F::JumpLongBack>},
    {Qt::Key_PageDown, nullptr, &F::mForward60, call<&F::JumpLongForward>},
    {Qt::Key_I, nullptr, &F::mContinue, call<&F::ContinueClick>},
    {Qt::Key_D, nullptr, &F::mLoop, call<&F::LoopClick>},
    {Qt::Key_F5, nullptr, &F::mSettings, call<&F::SettingsClick>},
    {Qt::Key_BracketRight, nullptr, &F::mFaster, [](F& f) { f.SpeedStep(1); }},
    {Qt::Key_BracketLeft, nullptr, &F::mSlower, [](F& f) { f.SpeedStep(-1); }},
    {Qt::Key_Backspace, nullptr, &F::mNormalSpeed, call<&F::SpeedReset>},
    {Qt::Key_Equal, nullptr, &F::mSubLater,
     [](F& f) { f.DelayStep(TdxMediaPlayer::TrackKind::Subtitle, 100); }},
    {Qt::Key_Minus, nullptr, &F::mSubEarlier,
     [](F& f) { f.DelayStep(TdxMediaPlayer::TrackKind::Subtitle, -100); }},
    {Qt::Key_0, nullptr, &F::mSubInTime,
     [](F& f) { f.DelayReset(TdxMediaPlayer::TrackKind::Subtitle); }},
    {Qt::Key_F2, nullptr, &F::mAudioLater,
     [](F& f) { f.DelayStep(TdxMediaPlayer::TrackKind::Audio, 100); }},
    {Qt::Key_F1, nullptr, &F::mAudioEarlier,
     [](F& f) { f.DelayStep(TdxMediaPlayer::TrackKind::Audio, -100); }},
    {Qt::Key_F3, nullptr, &F::mAudioInTime,
     [](F& f) { f.DelayReset(TdxMediaPlayer::TrackKind::Audio); }},
    {Qt::Key_Period, nullptr, &F::mFrameForward, [](F& f) { f.FrameStep(true); }},
    {Qt::Key_Comma, nullptr, &F::mFrameBack, [](F& f) { f.FrameStep(false); }},
    {Qt::Key_U, nullptr, &F::mScreenshot, [](F& f) { f.Screenshot(true); }},
    {Qt::Key_F12, nullptr, &F::mScreenshotPlain, [](F& f) { f.Screenshot(false); }},
    {Qt::Key_Insert, &F::po, &F::OpenAddress, call<&F::OpenAddressClick>},
};

// Returns the first match, so a second entry for the same key in one table would never be reached.
// The pointer leads into the table itself, which lives as long as the program, so callers may keep
// it but must not delete it.
const KeyRoute* findIn(std::span<const KeyRoute> routes, int key) {
    for (const KeyRoute& r : routes)
        if (r.key == key) return &r;
    return nullptr;
}

// A listed key is used up even when its condition fails.
bool runRoute(TMainForm& f, const KeyRoute* r) {
    // False means that the key is not listed and the caller may pass it on.
    if (!r) return false;
    // With P pressed while pp is disabled, this returns true: ppClick does not run, yet the key
    // counts as handled.
    if (r->button && !(f.*(r->button))->isEnabled()) return true;
    if (r->item && !(f.*(r->item))->isEnabled()) return true;
    // A route without a command still uses up its key.
    if (r->run) r->run(f);
    return true;
}
} // namespace

std::span<const KeyRoute> KeyRoutes() {
    return Routes;
}

// Searches the main map only. AddedShortCut relies on that to tell whether a key is already taken.
const KeyRoute* FindKeyRoute(int key) {
    return findIn(Routes, key);
}

std::span<const KeyRoute> AddedKeyRoutes() {
    return AddedRoutes;
}

// True means the key was used up, not that a command ran.
bool TMainForm::FormShortCut(int key) {
    return runRoute(*this, FindKeyRoute(key));
}

// The main map wins even when its route is disabled: a key listed in both tables would never reach
// its added route. Insert is only in the added table, so it gets through to OpenAddressClick,
// provided po is enabled.
bool TMainForm::AddedShortCut(int key) {
    return !FindKeyRoute(key) && runRoute(*this, findIn(AddedRoutes, key));
}

// The menu does not pass through runRoute, so the button's state is tested here, the same
// condition the P key has in the map.
void TMainForm::p1Click() {
    if (pp->isEnabled()) ppClick();
}

void TMainForm::s1Click() {
    if (ps->isEnabled()) psClick();
}

// Shares panelDown with the Down key, then swaps the two menu items so that only the opposite
// command can be chosen next.
void TMainForm::y1Click() {
    panelDown(*this);
    u1->setEnabled(true);
    y1->setEnabled(false);
}

void TMainForm::u1Click() {
    panelUp(*this);
    u1->setEnabled(false);
    y1->setEnabled(true);
}

// The Z key tests the menu item z1 in the map and then arrives here, so it needs both z1 and pz
// enabled. C works the same way with c1 and pc.
void TMainForm::z1Click() {
    if (pz->isEnabled()) pzClick();
}

void TMainForm::x1Click() {
    StopResize();
}

void TMainForm::c1Click() {
    if (pc->isEnabled()) pcClick();
}

QString ProgramSiteAddress() {
    return QStringLiteral(KAVELO_SITE_URL);
}

void TMainForm::mmcpClick() {
    const QString address = ProgramSiteAddress();
    // Tested first, so that an empty address is never handed to the desktop.
    if (address.isEmpty()) {
        platform::showMessage(this, QCoreApplication::translate(
                                        "commands", "This build of Kavelo has no program site."));
        return;
    }
    // A false result means the desktop did not take the address; the message repeats it so the
    // user can open it by hand.
    if (!QDesktopServices::openUrl(QUrl(address)))
        platform::showMessage(this, QCoreApplication::translate(
                                        "commands", "The program site could not be opened: ") +
                                        address);
}

void TMainForm::E2Click() {
    // close() goes through the window's close event, which may still refuse, so code after it must
    // not assume that the window is gone.
    close();
}

void TMainForm::peClick() {
    close();
}

void TMainForm::phClick() {
    // The pointer is the guard against a second help window. It is reset when the window is
    // destroyed, not when it is hidden, so the window has to be deleted before this opens another.
    if (HelpWindow) return;
    HelpWindow = new TForm6(this);
    connect(HelpWindow, &QObject::destroyed, this, [this] { HelpWindow = nullptr; });
    HelpWindow->show();
}

void TMainForm::pgClick() {
    // The disabled button keeps a second photo window from opening: the G key and
    // OpenCommandLinePicture both test it before they call here. It must be enabled again on
    // closed, or the viewer could not be reached any more.
    pg->setEnabled(false);
    PhotoWindow = new TForm7g(this, State()); // owned: transient for the player, minimised with it
    connect(PhotoWindow, &TForm7g::closed, this, [this] {
        pg->setEnabled(true);
        PhotoWindow = nullptr;
    });
    PhotoWindow->show();
}

// The start-up hand-over of a picture from the command line.
void TMainForm::OpenCommandLinePicture(const QString& file) {
    if (!platform::isRegularFile(file)) {
        platform::showMessage(this, texts::FileMissing());
        return;
    }
    // Both fields are set before pgClick, because the new photo window receives the player state
    // in its constructor. If pg is disabled no window opens and the request stays in the state.
    State().PhotoRequest = true;
    State().PhotoFileName = file;
    if (pg->isEnabled()) pgClick();
}

void TMainForm::FormMouseDown(QMouseEvent* e) {
    PlayerState& s = State();
    // The move itself starts once the held button travels (mouseMoveEvent), so
    // that a click or a double click never hands the pointer to the window manager.
    m_dragArmed = !s.FullScreen && e->button() == Qt::LeftButton;
    m_handMove = false;
    // Kept in screen coordinates, which stay comparable while the window itself moves.
    m_dragOrigin = e->globalPosition().toPoint();
    // A running timer means the panel may be about to change, so the press ends that and shows it
    // at once, unless the user hid it by key.
    if (Timer1->isActive() || Timer2->isActive()) {
        Timer1->stop();
        Timer2->stop();
        if (!s.PanelHiddenByKey) ShowPanel();
    }
    // In full screen each press, with any button, toggles the pointer: with CursorHidden false the
    // first press blanks it and sets the flag, the second shows the hand and clears it. Outside
    // full screen the hand is set and the flag is left as it was.
    if (!s.FullScreen) {
        setCursor(Qt::PointingHandCursor);
    } else if (s.CursorHidden) {
        setCursor(Qt::PointingHandCursor);
        s.CursorHidden = false;
    } else {
        setCursor(Qt::BlankCursor);
        s.CursorHidden = true;
    }
}
