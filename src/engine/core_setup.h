#pragma once
// Making a player core: the options every core gets, the output it draws
// to and the hook that holds a file before its outputs are made. Plain
// calls on a core's own handle, safe on any thread; used by the engine and
// by a start made before the engine existed.

#include "engine/media_engine.h"

namespace enginecore {

using Output = TdxMediaPlayer::Output;

// The output an engine gets on this platform: none without a panel or a
// display, mpv's own window on X11 (unless the render API is preferred),
// the render API elsewhere.
Output chooseOutput(bool hasPanel);
void preferRenderApi(bool on);

// A player core with every setting that does not depend on the output,
// initialized and logging from logLevel up; nullptr when it cannot be made.
// An option mpv refuses is logged and the core made all the same, as mpv
// plays with its default for that option.
mpv_handle* createCore(const char* logLevel);
// yt-dlp is on the PATH: mpv's ytdl hook is on (ytdl=yes) then, and only then.
bool ytDlpInstalled();

// Gives a core from createCore its output. mpv makes its video and sound
// outputs after the preloaded hook of a file, so the output may be given
// while the first file is being opened, as long as the hook holds it.
void setOutput(mpv_handle* mpv, Output output);

// The video output's window is made when a file with video has been opened,
// before mpv makes its decoders and outputs for it.
void addPreloadedHook(mpv_handle* mpv);

// Sets one option, logging a refusal with mpv's reason; false when refused.
bool setOption(mpv_handle* mpv, const char* name, const char* value);

// The ids of the property observers and the hook every core has.
constexpr uint64_t EofObserverId = 1;
constexpr uint64_t DurationObserverId = 2;
constexpr uint64_t PreloadedHookId = 3;
// What the window reads after a load, kept as mpv reports it: a read of mpv's
// own waits for its core, which may be busy for seconds drawing subtitles.
constexpr uint64_t TrackListObserverId = 5;
constexpr uint64_t ChapterListObserverId = 6;
constexpr uint64_t MetadataObserverId = 7;
constexpr uint64_t TimePosObserverId = 8;
constexpr uint64_t AudioIdObserverId = 9;
constexpr uint64_t SubtitleIdObserverId = 10;

} // namespace enginecore
