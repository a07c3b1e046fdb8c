#include "app/main_window.h"

#include "app/desktop/keep_awake.h"
#include "app/help_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "photo/viewer/viewer_window.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include "playback/loudness.h"
#include "playback/sizing.h"
#include "texts/program_texts.h"
#include "widgets/pictures.h"
#include "widgets/window_parts.h"
#include <QPointer>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QWindow>

namespace {
constexpr QColor ControlPanelColor(0, 196, 196);

QTimer* makeTimer(QObject* parent, int ms, bool on) {
    auto* t = new QTimer(parent);
    t->setInterval(ms);
    if (on) t->start();
    return t;
}
} // namespace

static void initResources() {
    Q_INIT_RESOURCE(kavelo);
}

TMainForm::TMainForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    initResources(); // the pictures live in a static library
    setWindowTitle(QStringLiteral("Kavelo"));
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    new widgets::KeyHook(this, widgets::KeyHook::Offer::Every,
                         [this](QKeyEvent* e) { return KeyPressed(e); });
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(505, 100);
    buildControls();
    buildMenu();
    FormCreate();
}

TMainForm::~TMainForm() {
    // The help window's destroyed handler clears HelpWindow; run from
    // QWidget's destructor, when the help window goes with the other children,
    // it would touch a TMainForm that no longer exists.
    if (HelpWindow) disconnect(HelpWindow, nullptr, this, nullptr);
    // The engine goes first: its video window is a child of panelVideo.
    State().MediaPlayer = nullptr;
    m_player.reset();
    if (State().MainForm == this) State().MainForm = nullptr;
}

void TMainForm::buildControls() {
    panelVideo = new TPanel(this, QStringLiteral("panelVideo"));
    panelVideo->setCaptionTranslated(true);
    panelVideo->setColor(Qt::black);
    panelVideo->setFontColor(Qt::blue);
    QFont f = panelVideo->font();
    f.setPixelSize(16);
    panelVideo->setFont(f);
    panelVideo->setCursor(Qt::ArrowCursor);
    // Presses on the video area, the video included, go to the window itself.
    panelVideo->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image1 = new QLabel(panelVideo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(pictures::cover(devicePixelRatioF()));
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->setColor(ControlPanelColor);
    Panel2->resize(473, 38);
    Panel2->setCursor(Qt::PointingHandCursor);

    p7 = new QWidget(Panel2);
    p7->setObjectName(QStringLiteral("p7"));
    p7->setGeometry(0, 1, 473, 21);
    struct ButtonDef {
        TImageButton** slot;
        const char* name;
        const char* icon;
        const char* hint;
        int left, width;
        bool enabled;
    };
    const ButtonDef defs[] = {
        {&po, "po", "open", QT_TRANSLATE_NOOP("TMainForm", "To open a videofile O, F9"), 0, 25,
         true},
        {&pp, "pp", "play", QT_TRANSLATE_NOOP("TMainForm", "Reproduction, pause - P"), 25, 25,
         false},
        {&pl, "pl", "rewind", QT_TRANSLATE_NOOP("TMainForm", "Rewind back video on 10 seconds - L"),
         50, 25, false},
        {&ps, "ps", "stop", QT_TRANSLATE_NOOP("TMainForm", "Stops reproduction - S"), 75, 25,
         false},
        {&pb, "pb", "liststop", QT_TRANSLATE_NOOP("TMainForm", "List stop - B. Lists - B, F6"), 100,
         25, true},
        {&pn, "pn", "filmstop", QT_TRANSLATE_NOOP("TMainForm", "Video stop - N. Video - N, F8"),
         125, 25, true},
        {&pz, "pz", "shrink",
         QT_TRANSLATE_NOOP("TMainForm",
                           "Reduction of the size of the screen - Z, Stop - the Blank"),
         150, 25, true},
        {&px, "px", "slow",
         QT_TRANSLATE_NOOP("TMainForm", "Reduction of speed of reproduction - X"), 175, 25, true},
        {&pc, "pc", "grow",
         QT_TRANSLATE_NOOP("TMainForm", "Increase in the size of the screen - C, Stop - the Blank"),
         200, 25, true},
        {&pr, "pr", "edited", QT_TRANSLATE_NOOP("TMainForm", "Reproduction edited video - R, f10"),
         225, 25, true},
        {&pf, "pf", "undo",
         QT_TRANSLATE_NOOP("TMainForm", "A cancellation of deleting of a fragment of video - F"),
         250, 25, true},
        {&pv, "pv", "edit", QT_TRANSLATE_NOOP("TMainForm", "Editing video - V"), 275, 25, true},
        {&pa, "pa", "lists",
         QT_TRANSLATE_NOOP("TMainForm", "Creation or reproduction of the list of video - A, F7"),
         300, 25, true},
        {&pj, "pj", "hidden",
         QT_TRANSLATE_NOOP("TMainForm", "The list of the latent films, photos - J, F11"), 325, 25,
         true},
        {&pg, "pg", "photo", QT_TRANSLATE_NOOP("TMainForm", "Viewing a photo"), 350, 25, true},
        {&ph, "ph", "help", QT_TRANSLATE_NOOP("TMainForm", "Help - H"), 375, 50, true},
        // 48 rather than 50 wide: the row is two pixels wider than the control panel.
        {&pe, "pe", "exit", QT_TRANSLATE_NOOP("TMainForm", "Exit - E"), 425, 48, true},
    };
    for (const ButtonDef& d : defs) {
        auto* b = new TImageButton(p7, QString::fromLatin1(d.name),
                                   QStringLiteral(":/icons/%1.png").arg(QLatin1String(d.icon)),
                                   tr(d.hint));
        b->setColor(ControlPanelColor);
        b->setGeometry(d.left, 0, d.width, 21);
        b->setEnabled(d.enabled);
        *d.slot = b;
    }

    Shape1 = new QWidget(p7);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(px->geometry().adjusted(6, 4, -6, -4));
    Shape1->setStyleSheet(QStringLiteral("background: lime; border-radius: 6px;"));
    Shape1->hide();
    pv1 = new TPanel(p7, QStringLiteral("pv1"));
    pv1->setColor(Qt::red);
    pv1->setGeometry(pv->geometry());
    pv1->setAccessibleName(pv->toolTip()); // it stands for the button it covers
    pv1->hide();

    Panel1 = new TPanel(Panel2, QStringLiteral("Panel1"));
    Panel1->setGeometry(2, 23, 377, 13);
    Panel1->setColor(QColor(0, 90, 90));
    Panel3 = new TPanel(Panel1, QStringLiteral("Panel3"));
    Panel3->setGeometry(0, 0, 3, 13);
    Panel3->setColor(QColor(240, 200, 40));
    Panel3->setAttribute(Qt::WA_TransparentForMouseEvents);

    Panel4 = new TPanel(Panel2, QStringLiteral("Panel4"));
    Panel4->setGeometry(388, 23, LoudnessBarWidth, 13);
    Panel4->setColor(QColor(0, 90, 90));
    Panel5 = new TPanel(Panel4, QStringLiteral("Panel5"));
    Panel5->setGeometry(0, 1, LoudnessBarWidth, 11);
    Panel5->setColor(QColor(120, 230, 120));
    Panel5->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(lp);
    // Under the video panel, which covers it while the control panel is hidden.
    Label1->stackUnder(panelVideo);
    panelVideo->installEventFilter(this);
    Shape1->installEventFilter(this);

    Timer1 = makeTimer(this, 50, false);
    Timer2 = makeTimer(this, 50, false);
    Timer3 = makeTimer(this, 1000, false);
    Timer4 = makeTimer(this, 500, false);
    Timer5 = makeTimer(this, 200, false);
    Timer6 = makeTimer(this, 50000, true);
    Timer7 = makeTimer(this, 500, false);
    connect(Timer3, &QTimer::timeout, this, &TMainForm::Timer3Timer);
    connect(Timer7, &QTimer::timeout, this, &TMainForm::Timer7Timer);

    connect(po, &TPanel::clicked, this, &TMainForm::poClick);
    connect(pp, &TPanel::clicked, this, &TMainForm::ppClick);
    connect(ps, &TPanel::clicked, this, &TMainForm::psClick);
    connect(pl, &TPanel::clicked, this, &TMainForm::plClick);
    connect(px, &TPanel::clicked, this, &TMainForm::pxClick);
    connect(pz, &TPanel::clicked, this, &TMainForm::pzClick);
    connect(pc, &TPanel::clicked, this, &TMainForm::pcClick);
    connect(pg, &TPanel::clicked, this, &TMainForm::pgClick);
    connect(ph, &TPanel::clicked, this, &TMainForm::phClick);
    connect(pe, &TPanel::clicked, this, &TMainForm::peClick);
    connect(pb, &TPanel::clicked, this, &TMainForm::pbClick);
    connect(pn, &TPanel::clicked, this, &TMainForm::pnClick);
    connect(pa, &TPanel::clicked, this, &TMainForm::paClick);
    connect(pj, &TPanel::clicked, this, &TMainForm::pjClick);
    connect(pr, &TPanel::clicked, this, &TMainForm::prClick);
    connect(pf, &TPanel::clicked, this, &TMainForm::pfClick);
    connect(pv, &TPanel::clicked, this, &TMainForm::pvClick);
    connect(pv1, &TPanel::clicked, this, &TMainForm::pvClick);
    connect(Timer4, &QTimer::timeout, this, &TMainForm::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &TMainForm::Timer5Timer);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
    connect(Panel1, &TPanel::pressed, this,
            [this](QMouseEvent* e) { Image2MouseDown(int(e->position().x())); });
    connect(Panel4, &TPanel::pressed, this,
            [this](QMouseEvent* e) { Image4MouseDown(int(e->position().x())); });
}

void TMainForm::buildMenu() {
    Menu1 = new QMenu(this);
    auto add = [this](const char* caption) {
        QAction* a = Menu1->addAction(tr(caption));
        return a;
    };
    M1 = add(QT_TRANSLATE_NOOP("TMainForm", "The big screen - M"));
    p1 = add(QT_TRANSLATE_NOOP("TMainForm", "Reproduction, pause - P"));
    s1 = add(QT_TRANSLATE_NOOP("TMainForm", "Stop - S"));
    y1 = add(QT_TRANSLATE_NOOP("TMainForm", "To remove the control panel - an arrow downwards"));
    u1 = add(QT_TRANSLATE_NOOP("TMainForm", "To show the control panel - an arrow upwards"));
    u1->setEnabled(false);
    z1 = add(QT_TRANSLATE_NOOP("TMainForm", "Reduction of the screen - Z"));
    x1 = add(QT_TRANSLATE_NOOP("TMainForm", "The discontinuance of change of the screen - Blank"));
    c1 = add(QT_TRANSLATE_NOOP("TMainForm", "Increase in the screen - C"));
    h1 = add(QT_TRANSLATE_NOOP("TMainForm", "To remove, show a cover - Y"));
    w1 = add(QT_TRANSLATE_NOOP("TMainForm", "The following clip - an arrow to the right"));
    q1 = add(QT_TRANSLATE_NOOP("TMainForm", "The previous clip - an arrow to the left"));
    f8 = add(QT_TRANSLATE_NOOP("TMainForm", "The list of the stopped films - F8, N"));
    f9 = add(QT_TRANSLATE_NOOP("TMainForm", "The list of video - F9"));
    f7 = add(QT_TRANSLATE_NOOP("TMainForm", "To open lists of video - F7"));
    R1 = add(QT_TRANSLATE_NOOP("TMainForm", "The list of the edited films - F10"));
    f6 = add(QT_TRANSLATE_NOOP("TMainForm", "The list of the latent films, photos - J, F11"));
    f4 = add(QT_TRANSLATE_NOOP("TMainForm", "To restore a window - F4"));
    List = add(QT_TRANSLATE_NOOP("TMainForm", "The stopped lists - F6, B"));
    Mp1 = add(QT_TRANSLATE_NOOP("TMainForm", "To replace drawing"));
    Mp2 = add(QT_TRANSLATE_NOOP("TMainForm", "To remove drawing"));
    QMenu* speed = Menu1->addMenu(tr("Installation of speed of reproduction"));
    mskv = speed->menuAction();
    mskvGroup = new QActionGroup(this);
    for (int n : {2, 3, 4, 5, 7, 10}) {
        QAction* a = speed->addAction(QString::number(n));
        a->setObjectName(QStringLiteral("mskv%1").arg(n));
        a->setCheckable(true);
        a->setChecked(n == 2);
        a->setActionGroup(mskvGroup);
        // The group must not move the check mark by itself: the handler decides.
        connect(a, &QAction::triggered, this, [this, n] { mskvClick(n); });
    }
    mpnv1 = add(QT_TRANSLATE_NOOP("TMainForm", "Rewind back video on 10 seconds - L"));
    OpenAddress = add(QT_TRANSLATE_NOOP("TMainForm", "To open an address - Insert"));
    mmcp = add(QT_TRANSLATE_NOOP("TMainForm", "Program site"));
    E2 = add(QT_TRANSLATE_NOOP("TMainForm", "Exit - E"));

    connect(p1, &QAction::triggered, this, &TMainForm::p1Click);
    connect(s1, &QAction::triggered, this, &TMainForm::s1Click);
    connect(mpnv1, &QAction::triggered, this, &TMainForm::mpnv1Click);
    connect(w1, &QAction::triggered, this, &TMainForm::w1Click);
    connect(q1, &QAction::triggered, this, &TMainForm::q1Click);
    connect(M1, &QAction::triggered, this, &TMainForm::M1Click);
    connect(y1, &QAction::triggered, this, &TMainForm::y1Click);
    connect(u1, &QAction::triggered, this, &TMainForm::u1Click);
    connect(z1, &QAction::triggered, this, &TMainForm::z1Click);
    connect(x1, &QAction::triggered, this, &TMainForm::x1Click);
    connect(c1, &QAction::triggered, this, &TMainForm::c1Click);
    connect(h1, &QAction::triggered, this, &TMainForm::h1Click);
    connect(f4, &QAction::triggered, this, &TMainForm::f4Click);
    connect(Mp1, &QAction::triggered, this, &TMainForm::Mp1Click);
    connect(Mp2, &QAction::triggered, this, &TMainForm::Mp2Click);
    connect(mmcp, &QAction::triggered, this, &TMainForm::mmcpClick);
    connect(OpenAddress, &QAction::triggered, this, &TMainForm::OpenAddressClick);
    connect(E2, &QAction::triggered, this, &TMainForm::E2Click);
    connect(f7, &QAction::triggered, this, &TMainForm::f7Click);
    connect(f8, &QAction::triggered, this, &TMainForm::f8Click);
    connect(f9, &QAction::triggered, this, &TMainForm::f9Click);
    connect(f6, &QAction::triggered, this, &TMainForm::f6Click);
    connect(R1, &QAction::triggered, this, &TMainForm::R1Click);
    connect(List, &QAction::triggered, this, &TMainForm::ListClick);
    buildTrackMenus();
    buildPlayMenu();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { Menu1->popup(mapToGlobal(pos)); });
}

void TMainForm::FormCreate() {
    ResetState();
    PlayerState& s = State();
    s.MainForm = this;
    m_player = std::make_unique<TdxMediaPlayer>(
        panelVideo, s, [panel = QPointer<TPanel>(panelVideo)](const QString& caption) {
            if (panel) panel->setCaption(caption);
        });
    s.MediaPlayer = m_player.get();
    s.ProgramDir = platform::dataFolderPath();
    // Playback needs no records: a folder it cannot use is reported once the window is
    // up, and each command that writes a record reports its own failure later.
    const QString problem = platform::prepareDataFolder(s.ProgramDir);
    if (!problem.isEmpty()) {
        const QString text =
            tr("Kavelo cannot keep its lists and resume points in the folder\n%1\n(%2).\n"
               "Files still play. Set KAVELO_DATA_DIR to another folder to keep them.")
                .arg(s.ProgramDir, problem);
        QTimer::singleShot(0, this, [this, text] { platform::showMessage(this, text); });
    }
    LoadCover();
    LoadSettings();

    const platform::ScreenMetrics m = platform::screenMetrics();
    s.ScreenWidth = m.width;
    s.ScreenHeight = m.height;
    s.WorkAreaHeight = m.workAreaHeight;
    s.ScreenAspect = s.ScreenHeight > 0 ? double(s.ScreenWidth) / s.ScreenHeight : 0.0;
    s.FullVideoWidth = s.ScreenWidth;
    s.FullVideoHeight = s.ScreenHeight;

    setMaximumSize(qMax(505, s.ScreenWidth), qMax(100, s.ScreenHeight));
    // Centred on the full screen height, not the work area.
    setGeometry((s.ScreenWidth - StartWindowWidth) / 2, (s.ScreenHeight - StartWindowHeight) / 2,
                StartWindowWidth, StartWindowHeight);
    panelVideo->setGeometry(0, 0, StartWindowWidth, StartWindowHeight - s.PanelHeight);
    placeControls();
    s.SeekBarWidth = Panel1->width();

    m_keepAwake = std::make_unique<KeepAwake>();
    connect(Timer6, &QTimer::timeout, this, [this] {
        if (m_keepAwake) m_keepAwake->tick();
    });
    m_player->SetPlayingObserver([this](bool videoPlaying) { UpdateKeepAwake(videoPlaying); });
    m_player->SetTracksObserver([this] { TracksChanged(); });
    m_player->SetSubtitleFailedObserver([this](const QString& path) { SubtitlesFailed(path); });
}

void TMainForm::UpdateKeepAwake(bool videoPlaying) {
    // A sound file with a picture in it (cover art) is still music.
    const bool film = videoPlaying && panelVideo->caption() != texts::AudioLoaded;
    if (m_keepAwake && !m_closing) m_keepAwake->setActive(film);
}

bool TMainForm::KeepingAwake() const {
    return m_keepAwake && m_keepAwake->active();
}

// Anchoring: the video panel keeps its distance to all four sides, the control
// panel sits at the bottom, centred, and the file name below it.
void TMainForm::placeControls() {
    const int band = height() - (panelVideo->y() + panelVideo->height());
    Image1->setGeometry(panelVideo->rect());
    Panel2->move((width() - Panel2->width()) / 2, height() - band);
    Label1->setGeometry(4, height() - 22, qMax(0, width() - 8), 20);
    if (TimeLabel && TimeLabel->isVisible()) placeTimeLabel();
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    // In full screen the window manager may size the window after the
    // program has placed the video: the video keeps its full-screen place.
    if (State().FullScreen && State().MainForm == this)
        SizeFullScreenVideo();
    else if (e->oldSize().isValid()) {
        const QSize d = e->size() - e->oldSize();
        panelVideo->resize(panelVideo->width() + d.width(), panelVideo->height() + d.height());
    }
    placeControls();
    PlaceVideoWindow(); // the video follows the window
    QWidget::resizeEvent(e);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == panelVideo && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        placeControls();
    if (watched == Shape1 && e->type() == QEvent::MouseButtonPress) {
        pxClick();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TMainForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    placeControls();
}

bool TMainForm::event(QEvent* e) {
    if (e->type() == QEvent::Type(EngineEventMessage)) {
        EndOfMedia();
        return true;
    }
    return QWidget::event(e);
}

void TMainForm::closeEvent(QCloseEvent* e) {
    m_closing = true;
    // A load waiting for its first frame ends now, and any loop the open
    // routine runs in returns (Closing()) instead of asking anything more.
    if (m_player) m_player->CancelLoad();
    KeepContinuePoint(true);
    KeepLoudness();
    Timer6->stop();
    m_keepAwake.reset(); // the desktop may go idle again
    // The program ends with its main window: the photo viewer goes too.
    if (PhotoWindow) PhotoWindow->close();
    // mpv's output goes while its window is still mapped: an output that
    // outlived its window would end the program with an X error from mpv's
    // thread (BadWindow in XUnmapWindow) instead of a clean exit.
    if (m_player) m_player->Shutdown();
    QWidget::closeEvent(e);
    // Whatever dialog or local event loop is open below this (a question,
    // the open dialog, a load), it ends now and so does the program; a window
    // left open elsewhere must not keep a program without its player alive.
    if (e->isAccepted()) QCoreApplication::quit();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e) {
    e->acceptProposedAction();
    DropLocations(e->mimeData());
}

void TMainForm::DropLocations(const QMimeData* mime) {
    // Files, folders and playlists by their paths, links by their addresses.
    QStringList files;
    for (const QUrl& u : mime->urls()) {
        if (u.isLocalFile())
            files << u.toLocalFile();
        else if (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"))
            files << u.toString(QUrl::FullyEncoded);
    }
    activateWindow();
    setFocus();
    OpenSeveral(files);
}

// Modifiers are not looked at: Ctrl+O is O.
bool TMainForm::KeyPressed(QKeyEvent* e) {
    // While a file loads only Stop and Exit are taken; the rest would act on
    // a film that is not there yet.
    if (State().MediaPlayer && State().MediaPlayer->Loading()) {
        if (e->key() == Qt::Key_S) {
            if (ps->isEnabled())
                psClick(); // its engine Stop gives the load up
            else
                State().MediaPlayer->CancelLoad();
        } else if (e->key() == Qt::Key_E) {
            FormShortCut(e->key());
        }
        return true;
    }
    // Esc leaves full screen, as in every player; no command uses the key.
    if (e->key() == Qt::Key_Escape && State().FullScreen) {
        M1Click();
        return true;
    }
    if (PressedDuringWait(*e)) return true;
    if (m_wait.running) { // no command runs inside the one waiting
        m_pressesInWait.emplace_back(e->clone());
        return true;
    }
    m_pressKey = e->key();
    m_pressStamp = e->timestamp();
    const bool fullScreen = State().FullScreen;
    const bool taken = FormShortCut(e->key()) || AddedShortCut(e->key());
    // A key in full screen shows the time and the panel, unless it left full screen.
    if (fullScreen && State().FullScreen) ShowFullScreenBar();
    m_pressKey = 0;
    m_pressStamp = 0;
    return taken;
}

// Presses that the control panel's own controls leave unhandled come up to
// the window; they are not presses on the window.
bool TMainForm::isWindowSurface(const QPoint& pos) const {
    const QWidget* c = childAt(pos);
    return !(c && (c == Panel2 || Panel2->isAncestorOf(c)));
}

void TMainForm::mousePressEvent(QMouseEvent* e) {
    if (!isWindowSurface(e->position().toPoint())) {
        e->ignore();
        return;
    }
    FormMouseDown(e);
    e->accept();
}

// The second press of a double click comes as this event alone.
void TMainForm::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!isWindowSurface(e->position().toPoint())) {
        e->ignore();
        return;
    }
    if (e->button() == Qt::LeftButton) FormDblClick();
    FormMouseDown(e);
    e->accept();
}

void TMainForm::mouseMoveEvent(QMouseEvent* e) {
    const QPoint global = e->globalPosition().toPoint();
    if (m_handMove) {
        move(global - m_moveOffset);
        return;
    }
    if (!m_dragArmed || !(e->buttons() & Qt::LeftButton) ||
        (global - m_dragOrigin).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragArmed = false;
    if (State().FullScreen) return;
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    // No window manager to do it: X11 lets the program move its window itself.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_handMove = true;
        m_moveOffset = m_dragOrigin - pos();
        move(global - m_moveOffset);
    }
}

void TMainForm::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_dragArmed = false;
        m_handMove = false;
    }
    QWidget::mouseReleaseEvent(e);
}
