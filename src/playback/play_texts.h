#pragma once
// Plain texts and names of the playing controls: the time on screen, the
// speed and delays, the continue offer and the screenshot file names.

#include <QString>
#include <cstdint>

namespace playback {

// "0:12:34" from 100 ns units (negative counts as 0).
QString clockText(int64_t units);
// "0:12:34 / 1:45:00".
QString positionText(int64_t position, int64_t duration);
// "Speed: 1.5" (one decimal, two below 1 as 0.25 needs them).
QString speedText(double speed);
// "Subtitle delay: -300 ms", "Audio delay: +100 ms", "... 0 ms".
QString delayText(const QString& what, int ms);
// "Continue from 0:42:10 – press I".
QString continueOffer(int64_t position);

// The speed one step (0.1) up or down from speed, kept in 0.25..4 and on
// the tenths grid (0.25 steps up to 0.3 and from 0.3 down to 0.25).
double nextSpeed(double speed, int direction);

// "Film 0-12-34.567.png" for film "/x/Film.mkv" at 12 min 34.567 s; the
// characters a file name cannot hold ('/', NUL) become '_'.
QString screenshotName(const QString& film, int64_t position, const QString& extension);
// The user's pictures folder as xdg-user-dir tells it (the home folder's
// Pictures when that tool is missing or says nothing), with "/Kavelo".
QString defaultScreenshotFolder();

} // namespace playback
