#pragma once
// Every mpv property, option, command and value the engine uses, in one place.

namespace mpvname {

// Options set once when the player core is created.
inline constexpr char Vo[] = "vo";
inline constexpr char Ao[] = "ao";
inline constexpr char VoRender[] = "libmpv"; // draw through the render API
inline constexpr char VoNone[] = "null";
inline constexpr char VoOwn[] = "gpu";          // mpv's own output into a native window
inline constexpr char Wid[] = "wid";            // the native window mpv draws into
inline constexpr char GpuSoftware[] = "gpu-sw"; // accept a software OpenGL (no GPU)
inline constexpr char AudioFallbackToNull[] = "audio-fallback-to-null";
inline constexpr char InputCursor[] = "input-cursor";
inline constexpr char CursorAutohide[] = "cursor-autohide";
inline constexpr char AoNone[] = "null";
inline constexpr char KeepOpen[] = "keep-open";
inline constexpr char HrSeek[] = "hr-seek";
inline constexpr char Idle[] = "idle";
inline constexpr char Ytdl[] = "ytdl";
inline constexpr char LoadScripts[] = "load-scripts";
inline constexpr char Osc[] = "osc";
// mpv's other built-in scripts, which this program never shows or uses.
inline constexpr char LoadStatsOverlay[] = "load-stats-overlay";
inline constexpr char LoadOsdConsole[] = "load-osd-console";
inline constexpr char LoadAutoProfiles[] = "load-auto-profiles";
inline constexpr char OsdLevel[] = "osd-level";
inline constexpr char InputDefaultBindings[] = "input-default-bindings";
inline constexpr char InputVoKeyboard[] = "input-vo-keyboard";
inline constexpr char AudioClientName[] = "audio-client-name";
inline constexpr char Config[] = "config";
// Cover art (a picture track of an audio file, or a cover file beside it)
// is never played as video: the program shows its own cover for audio.
inline constexpr char AudioDisplay[] = "audio-display";
inline constexpr char CoverArtAuto[] = "cover-art-auto";
inline constexpr char ForceWindow[] = "force-window";
// The program loads a film's subtitle files itself (regular files only).
inline constexpr char SubAuto[] = "sub-auto";

// Properties read or written while a file is loaded.
inline constexpr char Pause[] = "pause";
inline constexpr char Speed[] = "speed";
inline constexpr char Volume[] = "volume";
inline constexpr char AudioFilters[] = "af";
inline constexpr char Duration[] = "duration";
inline constexpr char TimePos[] = "time-pos";
inline constexpr char SubDelay[] = "sub-delay";     // seconds
inline constexpr char AudioDelay[] = "audio-delay"; // seconds
inline constexpr char Hwdec[] = "hwdec";
inline constexpr char HwdecCurrent[] = "hwdec-current";
// The decoders mpv knows to be safe, asked for by name: in libmpv 0.35
// "auto" still means every decoder it has.
inline constexpr char HwdecSafe[] = "auto-safe";
inline constexpr char DisplayWidth[] = "dwidth";
inline constexpr char DisplayHeight[] = "dheight";
inline constexpr char EofReached[] = "eof-reached";
inline constexpr char CurrentAudioTrack[] = "current-tracks/audio/id";
inline constexpr char CurrentVideoTrack[] = "current-tracks/video/id";
inline constexpr char TrackList[] = "track-list"; // with /count, /N/type, /N/albumart
inline constexpr char CurrentSubtitleTrack[] = "current-tracks/sub/id";
inline constexpr char AudioTrack[] = "aid";    // a track id, or "no"
inline constexpr char SubtitleTrack[] = "sid"; // a track id, or "no"
inline constexpr char ChapterList[] = "chapter-list";

// The fields of a track-list entry and a chapter-list entry.
namespace track {
inline constexpr char Id[] = "id";
inline constexpr char Type[] = "type";
inline constexpr char Lang[] = "lang";
inline constexpr char Title[] = "title";
inline constexpr char Selected[] = "selected";
inline constexpr char External[] = "external";
inline constexpr char ExternalFilename[] = "external-filename";
inline constexpr char AlbumArt[] = "albumart";
inline constexpr char Video[] = "video";
inline constexpr char Audio[] = "audio";
inline constexpr char Subtitle[] = "sub";
} // namespace track
namespace chapter {
inline constexpr char Title[] = "title";
inline constexpr char Time[] = "time";
} // namespace chapter
// With the tag's name after it.
inline constexpr char MetadataByKey[] = "metadata/by-key/";
inline constexpr char Metadata[] = "metadata"; // the file's tags, a JSON object

// Commands.
inline constexpr char LoadFile[] = "loadfile";
inline constexpr char LoadReplace[] = "replace";
inline constexpr char StopCmd[] = "stop";
inline constexpr char Seek[] = "seek";
inline constexpr char SeekAbsoluteExact[] = "absolute+exact";
inline constexpr char SeekAbsoluteKeyframes[] = "absolute+keyframes";
inline constexpr char FrameStepCmd[] = "frame-step";
inline constexpr char FrameBackStepCmd[] = "frame-back-step";
inline constexpr char ScreenshotRaw[] = "screenshot-raw";
inline constexpr char ShotWithSubtitles[] = "subtitles";
inline constexpr char ShotVideoOnly[] = "video";
inline constexpr char VideoReload[] = "video-reload";
inline constexpr char SubAdd[] = "sub-add";      // file, then SubAddSelect or SubAddAuto
inline constexpr char SubAddSelect[] = "select"; // shown at once
inline constexpr char SubAddAuto[] = "auto";     // listed, not shown
// Run after a file is opened, before its decoders and outputs are made.
inline constexpr char PreloadedHook[] = "on_preloaded";

// Log levels, from the least to the most said.
inline constexpr char LogWarn[] = "warn";

inline constexpr char Yes[] = "yes";
inline constexpr char No[] = "no";

} // namespace mpvname
