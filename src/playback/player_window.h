#pragma once
// What other windows and the desktop adapters may ask of the main window:
// its keys, its two bars and the state of its transport, never its widgets.
// TMainForm is the one implementation (app/player_window.cpp).

#include <QString>

class QObject;

class PlayerWindow {
public:
    // The key as the user's, through the main window's key map; true when used.
    virtual bool pressKey(int key) = 0;

    // The loudness bar's fill width, 1..LoudnessBarWidth (playback/loudness.h).
    virtual int loudnessFill() const = 0;
    // Shows this fill width; the caller has set the loudness it stands for.
    virtual void showLoudnessFill(int width) = 0;
    // A press on the loudness bar that leaves this fill width, as the user's.
    virtual void pressLoudnessBar(int width) = 0;

    // The seek bar's width in pixels.
    virtual int seekBarWidth() const = 0;
    // A press on the seek bar x pixels in, as the user's.
    virtual void pressSeekBar(int x) = 0;
    // Shows this progress fill width; the caller has moved the position.
    virtual void showProgressFill(int width) = 0;

    // Which transport commands the window offers now.
    struct Transport {
        bool stop = false, next = false, previous = false, playPause = false;
    };
    virtual Transport transport() const = 0;

    // Raises the window from the desktop, and opens an address the desktop gave.
    virtual void raiseFromDesktop() = 0;
    virtual void openFromDesktop(const QString& address, bool tellRefused) = 0;

    // The window as the parent of objects that live as long as it does.
    virtual QObject* asObject() = 0;

protected:
    ~PlayerWindow() = default;
};
