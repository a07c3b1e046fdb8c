#pragma once
// The one program-wide player state. Every window reads and writes it
// directly; a window that wants something played sets a request pair here
// and calls the main window's open routine, which consumes the request.

#include "engine/engine_state.h"
#include "photo/photo_request.h"
#include "records/names.h" // RecordNameOf

#include <QHash>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>

class TdxMediaPlayer;
class TMainForm;

// The engine's part (loaded file, transport) is EngineState and the photo
// viewer's (its request, the screen) PhotoRequestState: the main window hands
// them to the engine and the viewer it makes.
struct PlayerState : EngineState, PhotoRequestState {
    // Engine and current file.
    TdxMediaPlayer* MediaPlayer = nullptr; // owned by the main window
    TMainForm* MainForm = nullptr;         // the main window, for windows that call its routines
    QString OpenFileName;
    QString LastOpenedName;
    QString CurrentFileTitle;
    QString RecordFileName; // "/" + title with ".ini" in place of its extension
    QString ProgramDir;     // no trailing separator
    int64_t DurationValue = 0;
    // The length in seconds of what has played this session, by path or
    // address: what an exported playlist says of its entries.
    QHash<QString, qint64> KnownSeconds;
    int64_t PlayPosition = 0;
    bool MediaEnded = false;
    bool ShowPanelOnOpen = true;
    // Lower case with the dot; the common lossless and compressed audio
    // formats besides the four classic ones.
    static constexpr int AudioExtensionCount = 15;
    using AudioExtensionList = std::array<QString, AudioExtensionCount>;
    static AudioExtensionList defaultAudioExtensions() {
        return {".mp3", ".wav", ".wma", ".mid",  ".flac", ".ogg", ".oga", ".opus",
                ".m4a", ".aac", ".aif", ".aiff", ".wv",   ".ape", ".mka"};
    }
    AudioExtensionList AudioExtensions = defaultAudioExtensions();

    // Screen and window geometry.
    int WorkAreaHeight = 0;
    double ScreenAspect = 0.0;
    double VideoAspect = 0.0;
    int FullVideoWidth = 0, FullVideoHeight = 0;
    int PanelHeight = 61;
    bool PanelHidden = false;
    bool PanelHiddenByKey = false;
    bool FullScreen = false;
    bool FullScreenWanted = false;
    // width, height, left, top, video panel width, video panel height
    std::array<int, 6> RestoreBounds{};
    std::array<int, 6> ListEntryBounds{};
    bool KeepRestoreBounds = false;
    bool ResizeStarted = false;
    bool CursorHidden = false;
    bool CoverHidden = false;

    // Transport and loudness.
    double Loudness = -50; // hundredths of a decibel, -5000..0
    int SeekBarWidth = 0;
    int64_t RewindMark = 0, RewindTarget = 0;

    // Requests set by other windows before they call the open routine.
    bool OpenRequest = false;
    QString RequestedFileName;
    bool PlayEditedRequest = false;
    QString EditedFileName;
    bool ResumeFilm = false;
    QString ResumeFileName;
    bool ResumeEdited = false;
    int64_t FilmResumePosition = 0;

    // Started media.
    bool FilmStarted = false;
    bool ListStarted = false;

    // Playlist playback; the arrays are indexed from 1.
    static constexpr int MaxListEntries = 1000;
    bool ListPlaying = false;
    std::array<QString, MaxListEntries + 1> ListFiles{};
    int ListCount = 0;
    uint32_t ListSignature = 0;
    std::array<int, MaxListEntries + 1> ListNameBytes{};
    std::array<int, MaxListEntries + 1> ListLoudness{};
    QByteArray ListMarks; // one '0' or '1' per entry, ListMarks[i-1] for entry i
    int ListIndex = 0;
    int ListStartIndex = 0;
    int ListFoundCount = 0, ListMissingCount = 0;
    bool ListContinuous = false;
    bool ListRecordLoudness = false, ListApplyLoudness = false;
    bool ListItemFailed = false, ListStepBack = false, ListSkipMissing = false;
    bool ListEnded = false;
    bool EndHandling = false;
    uint8_t ListWindowMode = 0;
    bool ListHasLoudness = false;
    bool ListWindowHidden = false;
    QString StopListName, ListFilePath, ListsDir;
    bool ResumeList = false;
    int64_t ListResumePosition = 0;

    // Video editing; CutPositions is indexed from 1.
    static constexpr int MaxCutPositions = 1024;
    std::array<int64_t, MaxCutPositions + 1> CutPositions{};
    int CutCount = 0;
    int CutTotal = 0;
    int CutIndex = 0;
    bool CutRecording = false;
    bool CutBlink = false;
    bool EditedPlayback = false;
    QString EditRecordPath;
    QString EditedStopPath;
    int64_t EditedResumePosition = 0;
    bool EditedResumeRequest = false;
    bool EditStarted = false;
    uint8_t EditChoice = 0;
    bool EditDialogUnanswered = false;
};

// The single state object of the running program.
PlayerState& State();

// Puts every variable back to its start value (start-up, and between tests).
void ResetState();

// Data folders and files below the program folder.
QString DataPath(const QString& name); // ProgramDir + "/" + name

// Sizes and ratios are computed in double precision; a real result becomes an
// integer by rounding to the nearest, halves to the even neighbour (2.5 -> 2).
inline int64_t Nearest64(double x) {
    return static_cast<int64_t>(std::nearbyint(x));
}
inline int Nearest(double x) {
    return static_cast<int>(std::nearbyint(x));
}
