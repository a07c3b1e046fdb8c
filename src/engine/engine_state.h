#pragma once
// What the engine writes about the file it loaded and the transport, and
// the one value it reads (the rate step). The owner hands one to the engine
// it makes; the program's player state is one (PlayerState derives from it),
// a test holds one of its own.

#include <QString>
#include <cstdint>
#include <functional>

struct EngineState {
    bool NothingLoaded = true; // set when a load finds a negative duration
    bool Playing = false;
    // The picture's size plus the 8 x 34 frame of the original renderer window.
    int VideoWidth = 0, VideoHeight = 0;
    uint8_t SpeedFactor = 2; // read: Faster and Slower multiply or divide by it
    double NormalRate = 0.0; // the rate a load starts with
    double CurrentRate = 0.0;
};

// Told the engine's caption (texts::VideoLoaded, texts::VideoNotLoaded).
using CaptionSink = std::function<void(const QString& caption)>;
