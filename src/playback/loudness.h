#pragma once
// Loudness arithmetic of the loudness bar (fill width 1..81, 81 is full).

#include <cstdint>

// The loudness bar's full fill width.
inline constexpr int LoudnessBarWidth = 81;

// Loudness in hundredths of a decibel for a fill width, computed in exactly
// this order so stored values stay comparable: -5000 * (1 - w / 81).
double LoudnessForWidth(int w);

struct LoudnessStep {
    int width;       // new fill width
    double loudness; // new loudness
    bool send;       // whether the loudness changed and goes to the engine
};
// The Q key: five pixels quieter, never below width 1.
LoudnessStep LoudnessDownStep(int width, double loudness);
// The W key: five pixels louder; from above 75 straight to full.
LoudnessStep LoudnessUpStep(int width, double loudness);

// The seek target for a press x pixels into a bar barWidth wide; 0 for x = 0.
long long SeekTarget(long long duration, int barWidth, int x);
// The progress fill width for a position, nearest to barWidth * position / duration.
int ProgressWidth(int barWidth, long long duration, long long position);

// Loudness as stored in records: the player's loudness rounded, halves to
// even, kept inside the int32 field.
int32_t StoredLoudness(double loudness);
// Width of the loudness fill for a loudness L <= 0 from a record:
// 81 - round(81 / (-5000 / L)) for L < 0, 81 for L = 0.
int LoudnessFillWidth(int32_t loudness);
