#pragma once
// The media engine: the program's only door to libmpv. One instance lives on
// the video panel from start-up to shutdown; each opened file replaces the
// previous one. Results are status codes; a call fails when its code is negative.

#include "engine/engine_state.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TPreviewCore;
struct mpv_handle;

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

// The event type the engine posts to its registered target when events are queued.
constexpr int EngineEventMessage = 2024;
// GetEvent's code for "the media played to its end".
constexpr long EC_COMPLETE = 1;

class TdxMediaPlayer {
public:
    // Create: tells texts::VideoNotLoaded to the caption sink. The video
    // window is made inside videoPanel; the engine writes what it learns of
    // a file and the transport into state, which must outlive it.
    TdxMediaPlayer(QWidget* videoPanel, EngineState& state, CaptionSink caption);
    virtual ~TdxMediaPlayer();
    TdxMediaPlayer(const TdxMediaPlayer&) = delete;
    TdxMediaPlayer& operator=(const TdxMediaPlayer&) = delete;

    // Loads a file synchronously, paused at its start. Always S_OK: the caller
    // judges the load by FrameCount (0 = nothing playable) and the caption.
    // While it waits for the first frame the GUI thread keeps running its
    // events (painting, timers, input), so callers must not start another load
    // meanwhile (Loading() tells). Only regular files are loaded.
    HRESULT Initialize(const QString& fileName);
    // A load is in progress (Initialize has not returned yet).
    bool Loading() const;
    // Ends the player core for good while its video window still stands:
    // mpv's output is gone (its thread joined) when this returns, so no
    // request of mpv's ever names a window torn down before it. Later calls
    // find no core and load nothing. The destructor does it too.
    void Shutdown();
    // Gives up the load in progress: Initialize returns with nothing loaded
    // and LoadError() empty. Stop() during a load does the same.
    void CancelLoad();
    // Why the last Initialize loaded nothing, in the engine's words; empty
    // after a successful or a cancelled load.
    QString LoadError() const;
    HRESULT Play();
    void Stop();
    void Pause();
    HRESULT StepPrev();
    HRESULT StepNext();
    HRESULT Faster();
    HRESULT Slower();
    HRESULT GetVolume(int& volume);
    HRESULT SetVolume(int volume);
    HRESULT GetBalance(int& balance);
    HRESULT SetBalance(int balance);
    HRESULT SetWindowPosition(const QRect& r); // left, top, right, bottom in panel coordinates
    HRESULT GetPlayingPosition(int64_t& position);
    HRESULT SetPlayingPosition(int64_t position);
    // To the keyframe nearest the position: quick, for a key held down. An
    // exact SetPlayingPosition should follow once the key is let go.
    HRESULT SetPlayingPositionFast(int64_t position);

    HRESULT RegisterEventMessage(QObject* target, int message);
    HRESULT GetEvent(long& code, intptr_t& param1, intptr_t& param2, int timeoutMs);

    // Tracks and chapters of the loaded file: the engine's own lists as JSON
    // text (playback/tracks.h reads them); empty when nothing is loaded.
    // These reads, the position, the tracks that play and the tags never wait
    // for mpv: they answer with what mpv last reported (it may be busy for
    // seconds drawing a heavy subtitle file, and the window must not wait).
    QByteArray TrackListJson() const;
    QByteArray ChapterListJson() const;
    enum class TrackKind { Audio, Subtitle };
    // The id of the track that plays (is shown); 0 for none (subtitles off).
    HRESULT GetTrack(TrackKind kind, int64_t& id) const;
    // Plays (shows) the track with this id; 0 turns subtitles off. Taken in
    // order with the calls after it, so a read that follows sees the change;
    // it also holds against files still being read that were to be shown.
    HRESULT SetTrack(TrackKind kind, int64_t id);
    // Asks mpv to add a subtitle file (a regular file of at most
    // MaxSubtitleFileBytes) to the loaded film, shown once read when select
    // is true, otherwise only listed. Returns at once: S_OK means asked. mpv
    // reads the files one after the other, in the order asked; each track
    // appears in the list later (the tracks observer is told), a file mpv
    // cannot read is told to the subtitle observer. Asks left when another
    // file loads (or the engine shuts down) are given up.
    HRESULT AddSubtitleFile(const QString& path, bool select);
    static constexpr qint64 MaxSubtitleFileBytes = qint64(50) << 20;
    // Told, from the event loop (never inside a call to the engine), whenever
    // the loaded file's track or chapter list has changed.
    void SetTracksObserver(std::function<void()> observer);
    // Told, from the event loop, of a subtitle file mpv could not read, by
    // the path AddSubtitleFile was given.
    void SetSubtitleFailedObserver(std::function<void(const QString& path)> observer);

    // The speed the film plays at outside slow motion (0.25..4); slow motion
    // on stays on, divided as before. NormalRate and CurrentRate follow.
    // The sound keeps its pitch (mpv's own pitch correction).
    HRESULT SetNormalRate(double rate);
    // Subtitle or audio delay in milliseconds (positive: later).
    HRESULT GetDelay(TrackKind kind, int& ms) const;
    HRESULT SetDelay(TrackKind kind, int ms);
    // One frame forward or back, paused; waits (at most a second) until mpv
    // shows it and gives the position it landed on.
    HRESULT FrameStep(bool forward, int64_t& landed);
    // The frame shown, at the video's own size, with the subtitles as shown
    // or without them; null when there is no picture.
    QImage Screenshot(bool subtitles);
    // Hardware decoding by mpv's safe list, or software only: for cores made
    // from now on and for the one running (mpv falls back to software by
    // itself when a decoder fails).
    static void SetHardwareDecodingDefault(bool on);
    static bool HardwareDecoding();
    void SetHardwareDecoding(bool on);
    // The decoder mpv uses now ("vaapi", "no" for software); empty without a picture.
    QString HardwareDecoder() const;

    // Duration of the current file in 100-ns units; 0 when nothing is loaded.
    int64_t FrameCount() const { return FFrameCount; }
    // The video window inside the panel (nullptr until a file with video
    // needed one, and without video output).
    QWidget* VideoWindow() const;

    // Told whenever the engine starts or stops running a file, with whether
    // a picture is playing (running, and the file has video).
    void SetPlayingObserver(std::function<void(bool videoPlaying)> observer);
    // Told after every jump of the position (SetPlayingPosition), with the target.
    void SetSeekObserver(std::function<void(int64_t position)> observer);
    // Counts every jump of the position, whoever asks for it, and every file
    // loaded: a measurement of what played between two reads of the position
    // holds only while the count stays the same.
    uint64_t JumpCount() const { return FJumps; }
    // A tag of the loaded file as mpv read it ("title", "artist", "album"; any
    // letter case), or empty when the file has none or nothing is loaded.
    QString Tag(const char* key) const;

    // mpv's own log lines ("[prefix] level: text") from the given level up,
    // the most recent two thousand; the level is "warn" unless changed.
    void SetLogLevel(const char* level);
    QStringList LogMessages() const;

    // How the picture reaches the screen. Chosen at construction from the
    // platform: X11 lets mpv draw into a native child window of the panel
    // (its own output, no second composition); elsewhere mpv renders through
    // its render API into an OpenGL widget; without a display nothing is drawn.
    enum class Output { None, NativeWindow, RenderApi };
    Output VideoOutput() const;
    // For tests and benchmarks: engines created afterwards use the render API
    // even where a native window could be had.
    static void PreferRenderApi(bool on);

    // The program was started to play this file: makes the player core and
    // starts reading the file now, on a worker thread, while the windows are
    // built. The next engine created takes both over: its first Initialize
    // of this file continues that load, and any other file replaces it.
    // It may be called before the application object exists, once the
    // numeric locale is "C" for good (libmpv refuses any other); mpv then
    // opens the file but makes no output before EarlyPlatformKnown, or
    // that engine, has given it one.
    static void StartEarly(const QString& fileName);
    // The application object exists: an early start learns its video
    // output, which mpv waits for before it makes any.
    static void EarlyPlatformKnown();
    // Loads the player library in the background (the program was started
    // without a film), so that the first film opens without waiting for it.
    static void Preload();

    // The seek bar's preview core (a second, hidden player core), made at
    // its first use. Every new file and the end of the engine release it, so
    // it never holds a film that no longer plays.
    TPreviewCore& Preview();

private:
    struct Impl;
    Impl* d;
    int64_t FFrameCount = 0;
    std::unique_ptr<TPreviewCore> m_preview;
    uint64_t FJumps = 0;
};
