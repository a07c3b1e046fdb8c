#pragma once
// The media engine: the program's only door to libmpv. One instance lives on
// the video panel from start-up to shutdown; each opened file replaces the
// previous one. Results are status codes; a call fails when its code is negative.

#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>

class TPanel;
class QWidget;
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
    // Create: shows "VIDEO IS NOT LOADED" on the panel.
    explicit TdxMediaPlayer(TPanel* videoPanel);
    virtual ~TdxMediaPlayer();
    TdxMediaPlayer(const TdxMediaPlayer&) = delete;
    TdxMediaPlayer& operator=(const TdxMediaPlayer&) = delete;

    // Loads a file synchronously, paused at its start. Always S_OK: the caller
    // judges the load by FrameCount (0 = nothing playable) and the panel caption.
    HRESULT Initialize(const QString& fileName);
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
    HRESULT RegisterEventMessage(QObject* target, int message);
    HRESULT GetEvent(long& code, intptr_t& param1, intptr_t& param2, int timeoutMs);

    // Duration of the current file in 100-ns units; 0 when nothing is loaded.
    int64_t FrameCount() const { return FFrameCount; }
    // The video window inside the panel (nullptr without video output).
    QWidget* VideoWindow() const;

private:
    struct Impl;
    Impl* d;
    int64_t FFrameCount = 0;
};
