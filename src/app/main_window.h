#pragma once
// The main window: the player. Its handlers are spread over the modules that
// own the commands (playback/, app/), all members of this one class.

#include "engine/media_engine.h"
#include "platform/wait_for.h"
#include "playback/player_settings.h"
#include "playback/player_window.h"

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class TPanel;
class TImageButton;
class QLabel;
class QMenu;
class QMimeData;
class QAction;
class QActionGroup;
class QTimer;
class TdxMediaPlayer;
class TForm6;
class TForm4;
class TForm7g;
class KeepAwake;
class TSettingsWindow;
struct VideoFit;

class TMainForm : public QWidget, public PlayerWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Controls, named as the other windows and the tests know them.
    TPanel* panelVideo = nullptr;
    QLabel* Image1 = nullptr; // cover picture, stretched over the video panel
    TPanel* Panel2 = nullptr; // control panel
    QWidget* p7 = nullptr;    // button row
    TImageButton *po, *pp, *pl, *ps, *pb, *pn, *pz, *px, *pc, *pr, *pf, *pv, *pa, *pj, *pg, *ph,
        *pe;
    QWidget* Shape1 = nullptr; // lime circle over px, blinking in slow motion
    TPanel* pv1 = nullptr;     // red panel over pv while cuts are recorded
    TPanel* Panel1 = nullptr;  // seek bar
    TPanel* Panel3 = nullptr;  // progress fill
    TPanel* Panel4 = nullptr;  // loudness bar
    TPanel* Panel5 = nullptr;  // loudness fill
    QLabel* Label1 = nullptr;  // current file name
    QMenu* Menu1 = nullptr;
    QAction *M1, *p1, *s1, *y1, *u1, *z1, *x1, *c1, *h1, *w1, *q1, *f8, *f9, *f7, *R1, *f6, *f4,
        *List, *Mp1, *Mp2, *mskv, *mpnv1, *mmcp, *E2;
    QAction* OpenAddress = nullptr;    // To open an address - Insert
    QActionGroup* mskvGroup = nullptr; // the slow-motion factors 2, 3, 4, 5, 7, 10
    QTimer *Timer1, *Timer2, *Timer3, *Timer4, *Timer5, *Timer6, *Timer7;

    // Open, play/pause, stop, drop, end of media.
    void poClick();
    void ppClick();
    void psClick();
    void DropFiles(const QStringList& files);
    // A file named on the command line: opens as a dropped file, or says it is missing.
    void OpenCommandLineFile(const QString& file);
    // A picture named on the command line: opens in the photo viewer, as the hidden list
    // hands a picture over, or says it is missing.
    void OpenCommandLinePicture(const QString& file);
    // Several things at once (the command line, a drop, the hand-over, the open
    // dialog's playlist): absolute paths, folders, playlists and http(s)
    // addresses. Films and sounds play as one list in the order given; pictures
    // alone open in the viewer; each thing that cannot open gets one line. A
    // single film opens as OpenCommandLineFile does.
    void OpenSeveral(const QStringList& locations);
    // What a drop on the window opens: its files, folders, playlists and links.
    void DropLocations(const QMimeData* mime);
    // Plays the locations in the list driver as a list of their own (no list
    // file, so no loudness or stop record is written for it).
    void PlayAsList(const QStringList& locations);
    // To open an address - Insert: asks for an http(s) address and plays it.
    void OpenAddressClick();
    void EndOfMedia();
    // Sizes and centres the window to VideoWidth/VideoHeight as the engine reported
    // them (reducing them to the video area), or to 513 x 385 without a video size.
    void SizeWindowToVideo();
    // Fits VideoWidth/VideoHeight to the screen and stores the reduced size,
    // the aspect and the full-screen size in the state; moves nothing.
    VideoFit FitVideoToScreen();
    // Places the engine's video window over the whole video panel.
    void PlaceVideoWindow();
    // Wayland only: lets the compositor place the window again for its new size.
    void PlaceAgainByCompositor();

    // The list branch of the open routine: advances the in-memory list and plays
    // the next playable entry, ends the list, or starts it over.
    void ListBranch();
    // Writes ListLoudness of the list being played into its list file.
    void StoreListLoudness();

    // Seeking, speed and loudness.
    void plClick();
    void mpnv1Click();
    void pxClick();
    void Timer3Timer();
    void Timer7Timer();
    void Image2MouseDown(int x);
    void Image4MouseDown(int x);
    void LoudnessDown();
    void LoudnessUp();
    void SendLoudness();
    void w1Click();
    void q1Click();
    void mskvClick(int factor);

    // Window geometry and screen modes.
    void pzClick();
    void pcClick();
    void Timer1Timer();
    void Timer2Timer();
    void StopResize();
    void HidePanel();
    void ShowPanel();
    void M1Click();
    void ApplyFullScreen();
    // The video panel at its full-screen size, centred on the screen.
    void SizeFullScreenVideo();
    void FormDblClick();
    void FormMouseDown(QMouseEvent* e);

    // The narrow face other windows and the desktop adapters use.
    bool pressKey(int key) override;
    int loudnessFill() const override;
    void showLoudnessFill(int width) override;
    void pressLoudnessBar(int width) override;
    int seekBarWidth() const override;
    void pressSeekBar(int x) override;
    void showProgressFill(int width) override;
    Transport transport() const override;
    void raiseFromDesktop() override;
    void openFromDesktop(const QString& address, bool tellRefused) override;
    QObject* asObject() override;

    // Command map.
    bool FormShortCut(int key);
    void p1Click();
    void s1Click();
    void y1Click();
    void u1Click();
    void z1Click();
    void x1Click();
    void c1Click();
    void h1Click();
    void f4Click();
    void f6Click();
    void f7Click();
    void f8Click();
    void f9Click();
    void R1Click();
    void ListClick();
    void Mp1Click();
    void Mp2Click();
    void mmcpClick();
    void E2Click();
    void paClick();
    void pbClick();
    void pnClick();
    void pjClick();
    void pgClick();
    void phClick();
    void peClick();
    void prClick();
    void pfClick();
    void pvClick();

    // Video editing (src/editing): the blink of pv1, the skip tick, the stop
    // command's save step, the seek-bar target during edited playback.
    void Timer4Timer();
    void Timer5Timer();
    void SaveCutList();
    void EditedSeek(int64_t target);
    void StartEditedPlayback();

    // Audio tracks, subtitles and chapters (src/app/track_menus.cpp): three
    // submenus after the specified items, built from the loaded film.
    QMenu *AudioMenu = nullptr, *SubtitleMenu = nullptr, *ChapterMenu = nullptr;
    QAction *mAudio = nullptr, *mSubtitles = nullptr, *mChapters = nullptr; // their items
    void UpdateTrackMenus();
    // After each load: the film's own subtitle files, then the menus.
    void TracksAfterLoad(const QString& film);
    void CycleAudio();     // K
    void CycleSubtitles(); // T
    void ChooseAudio(int64_t id);
    void ChooseSubtitles(int64_t id); // 0: off
    void AddSubtitlesClick();
    void ChapterClick(int index); // 0-based
    // Keys added beside the key map (T, K), looked at when the map does not list a key.
    bool AddedShortCut(int key);
    // The film-stop record's companion: the tracks in use, kept and given back.
    void StoreTrackChoice();
    void ApplyTrackChoice();
    // The engine's track list changed, or a subtitle file could not be read:
    // what waited for a file asked of the engine is done now.
    void TracksChanged();
    void SubtitlesFailed(const QString& path);
    // A brief message on the file-name line under the control panel.
    void ShowBriefMessage(const QString& text, int ms = 2500);

    // Playing controls added beside the specified ones (src/app/play_commands.cpp):
    // jumps both ways, the time on screen, going on where a film was left,
    // the settings window. Their popup items come after the track menus.
    QLabel* TimeLabel = nullptr; // "0:12:34 / 1:45:00" at the right of the file-name line
    QAction *mBack10, *mForward10, *mBack60, *mForward60, *mContinue, *mLoop, *mRememberPlaces,
        *mHardwareDecoding, *mSettings;
    // Jumps by seconds (negative: back) from the position, or from the
    // target of the jump before while a key is held.
    void JumpBy(int seconds);
    void JumpShortBack();
    void JumpShortForward();
    void JumpLongBack();
    void JumpLongForward();
    // I: to the place offered when the film opened.
    void ContinueClick();
    // D: the first press sets the loop's start, the second its end, the third clears it.
    void LoopClick();
    void SettingsClick();
    // The settings as kept in the data folder, and a change of them.
    const playback::PlayerSettings& Settings() const { return m_settings; }
    void ChangeSettings(const playback::PlayerSettings& s);
    void UpdateTimeLabel();
    // The file-name line between brief messages: the title, and the loop and
    // the speed while they are on.
    QString CaptionLine() const;
    TSettingsWindow* SettingsWindow = nullptr;
    // Speed, delays, frame steps, screenshots (src/app/engine_commands.cpp).
    QAction *mFaster, *mSlower, *mNormalSpeed, *mSubLater, *mSubEarlier, *mSubInTime, *mAudioLater,
        *mAudioEarlier, *mAudioInTime, *mFrameForward, *mFrameBack, *mScreenshot, *mScreenshotPlain;
    void SpeedStep(int direction); // ] and [: 0.1 faster or slower, 0.25..4
    void SpeedReset();             // Backspace
    void SetSpeed(double speed);
    void DelayStep(TdxMediaPlayer::TrackKind kind, int ms);
    void DelayReset(TdxMediaPlayer::TrackKind kind);
    void SetDelay(TdxMediaPlayer::TrackKind kind, int ms);
    void FrameStep(bool forward);    // . and ,: pauses
    void Screenshot(bool subtitles); // U and F12
    void DecoderChanged(const QString& decoder);
    QString LastScreenshot; // the file the last screenshot went to; empty when it failed

    // Cover picture. The stored cover decodes on a thread; coverPending() is
    // true until it is shown (or found unusable).
    void LoadCover();
    bool coverPending() const { return m_coverPending; }

    // Windows this one opened and keeps.
    TForm6* HelpWindow = nullptr;
    TForm4* ListWindow = nullptr;
    TForm7g* PhotoWindow = nullptr;
    class SeekPreviews* m_seekPreviews = nullptr; // the seek bar's frames and marks

    // An open routine is under way (it lets events run at its three points, and
    // the list driver at its two): a hand-over waits for its end.
    bool Opening() const { return m_openGate.busy(); }
    // The window is closing: the program ends, and routines that let events
    // run (the open routine) must not go on to show anything.
    bool Closing() const { return m_closing; }
    // The desktop is kept awake (a film with video plays).
    bool KeepingAwake() const;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void buildPlayMenu();
    void buildEngineMenu();
    QString m_decoder;   // the decoder last shown
    void LoadSettings(); // at start-up, once the data folder is known
    void KeepLoudness(); // at the end, when the loudness is kept for the next start
    // Where the film was left, kept when it is closed before its end, and
    // forgotten when it played to its end or N stopped it.
    void KeepContinuePoint(bool quitting);
    void ForgetContinuePoint();
    void OfferContinue();
    void ShowFullScreenBar();
    void HideFullScreenBar();
    void EndFullScreenBar(); // leaving full screen: the bar goes, its timer stops
    void placeTimeLabel();
    playback::PlayerSettings m_settings;
    int64_t m_continueAt = -1;         // the offered place of the film now open; -1 none
    bool m_stopForRecord = false;      // N stops: its own record keeps the place
    QTimer* m_jumpSettle = nullptr;    // after the last press of a held jump key
    QTimer* m_timeTimer = nullptr;     // the time label while a film is open
    QTimer* m_fullScreenBar = nullptr; // hides the bar shown in full screen
    QTimer* m_pointerWatch = nullptr;  // the pointer's moves in full screen
    QPoint m_pointerAt;
    QTimer* m_loopTimer = nullptr; // back to the loop's start once its end is reached
    struct {
        int stage = 0; // 0 off, 1 start set, 2 looping
        int64_t a = 0, b = 0;
    } m_loop;
    void clearLoop();
    struct {
        bool active = false; // a held key's jumps build on target
        bool fast = false;   // the last of them went to a keyframe
        int64_t target = 0;
    } m_jump;
    // Keeps the desktop awake while a picture plays (not for sound files).
    void UpdateKeepAwake(bool videoPlaying);
    bool m_closing = false;
    void buildControls();
    void buildMenu();
    void buildTrackMenus();
    QTimer* m_briefMessage = nullptr;
    // Subtitle files asked of the engine, which reads them in the background:
    // those beside the film, one chosen by hand (said once it is read, with
    // how many tracks of that file were listed before) and one to show once
    // it is listed (a stopped film's choice).
    QStringList m_sideSubtitles;
    QString m_subtitleAsked, m_subtitleToShow;
    qsizetype m_subtitleAskedBefore = 0;
    // The files beside a film are read on a worker before they are asked
    // for; a reading done for an earlier film is dropped by its number.
    quint64 m_sideReading = 0;
    bool m_subtitlesChosen = false; // by the user since the load: none shown by itself
    void AddSideSubtitles(const QStringList& paths);
    void placeControls();
    std::unique_ptr<TdxMediaPlayer> m_player;
    std::unique_ptr<KeepAwake> m_keepAwake;
    // Moving the borderless window with the mouse (FormMouseDown).
    bool isWindowSurface(const QPoint& pos) const;
    bool m_dragArmed = false;            // a left press on the window, not yet moved
    bool m_handMove = false;             // moving by hand: the window manager cannot
    QPoint m_dragOrigin;                 // global press position
    QPoint m_moveOffset;                 // press position relative to the window
    bool m_coverPending = false;         // the stored cover is being decoded
    platform::Gate m_openGate;           // held by the open routine while it runs
    platform::Delivery m_delivery{this}; // workers' results, handed back to this window
    // The 500 ms wait of rewind and of leaving slow motion. The auto-repeats
    // of the key that started it, made while it runs, are taken as one with
    // it: a held key repeats into one wait, not into a queue of waits. A
    // press made on purpose meanwhile is a command of its own, run after it.
    void CommandWait(int ms);
    bool PressedDuringWait(const QKeyEvent& e) const;
    // The window's key map, offered every press before any of its widgets
    // sees it; true when the press was used.
    bool KeyPressed(QKeyEvent* e);
    // Presses that reached the window while a wait ran (sent, not typed:
    // typed input stays queued), handed back to it once the wait is over.
    std::vector<std::unique_ptr<QKeyEvent>> m_pressesInWait;
    int m_pressKey = 0;     // the key whose press runs a command now
    ulong m_pressStamp = 0; // its time (the window system's ms; 0 unknown)
    struct {
        int key = 0;
        bool running = false;
        ulong startStamp = 0; // time of the press that started it; 0 unknown
        ulong length = 0;     // ms the wait lasted
    } m_wait;
};
