// The list branch of the open routine: advances through the in-memory list,
// loads and starts the next playable entry, ends the list or starts it over.
#include "app/main_window.h"
#include "app/player_state.h"
#include "editing/edit_record.h"
#include "engine/media_engine.h"
#include "lists/foreign_playlists.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/wait_for.h"
#include "playback/loudness.h"
#include "playback/sizing.h"
#include "texts/program_texts.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"
#include <QCoreApplication>

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <sys/stat.h>

namespace {

bool entryExists(const PlayerState& s, int i) {
    if (i < 1 || i > s.ListCount) return false;
    if (lists::isAddress(s.ListFiles[i])) return true; // the engine finds out
    // By the file system's bytes: an entry whose name is not UTF-8 is there too.
    struct stat st {};
    return !s.ListFiles[i].isEmpty() &&
           ::stat(platform::encodeFileName(s.ListFiles[i]).constData(), &st) == 0 &&
           !S_ISDIR(st.st_mode);
}

char entryMark(const PlayerState& s, int i) {
    return i >= 1 && i <= s.ListMarks.size() ? s.ListMarks[i - 1] : '0';
}

void enable(std::initializer_list<QWidget*> ws, bool on) {
    for (QWidget* w : ws)
        w->setEnabled(on);
}

bool isAudioPath(const PlayerState& s, const QString& path) {
    const QFileInfo info(path);
    if (info.suffix().isEmpty()) return false;
    const QString ext = QLatin1Char('.') + info.suffix().toLower();
    for (const QString& a : s.AudioExtensions)
        if (ext == a) return true;
    return false;
}

} // namespace

namespace {
bool startListEntry(TMainForm* m);
}

void TMainForm::ListBranch() {
    PlayerState& s = State();
    // A failed or skipped entry, and a continuous list starting over, advance
    // again: a loop here, so a long run of unplayable entries costs no stack.
    int wraps = 0; // continuous restarts in this run; a second one means nothing could start
    for (;;) {
        s.ListEnded = false;
        if (s.ListStepBack && s.ListSkipMissing) {
            if (s.ListIndex > 1) s.ListIndex -= 2;
            if (s.ListIndex <= 0) {
                s.ListIndex = 0;
                s.ListStepBack = s.ListSkipMissing = false;
            }
        }
        if (!s.MediaEnded) setFocus();
        // The loudness in effect is stored into the entry being left: the one
        // that was playing, or one that failed to load or was passed over (every
        // advance stores). A previous-clip request has already lowered
        // ListIndex by two.
        if (s.ListRecordLoudness) {
            const int played = s.ListStepBack ? s.ListIndex + 2 : s.ListIndex;
            if (played >= 1 && played <= s.ListCount) s.ListLoudness[played] = Nearest(s.Loudness);
        }

        s.ListIndex = qMax(s.ListIndex + 1, 1);
        if (s.ListIndex > s.ListCount) {
            // End of the list.
            if (s.ListContinuous) {
                const bool oneEntry = s.ListIndex == 2 && s.ListCount == 1;
                const bool stop =
                    wraps > 0 || (oneEntry ? s.ListItemFailed : s.ListMissingCount == s.ListCount);
                if (stop) {
                    panelVideo->setVisible(true);
                    psClick();
                    // Stop leaves list mode alone when the last entry failed to load.
                    s.ListPlaying = false;
                    s.ListStarted = false;
                    enable({pp, pl, pf, pv}, false);
                    return;
                }
                ++wraps;
                if (oneEntry) {
                    // The engine still holds the entry, rewound by its stop.
                    s.ListIndex = 1;
                    s.KeepRestoreBounds = true;
                    if (startListEntry(this)) return;
                    continue;
                }
                s.ListIndex = 0;
                s.ListMissingCount = 0;
                continue;
            }
            s.ListEnded = true;
            platform::showMessage(this, QCoreApplication::translate(
                                            "list_driver", "THE END OF REPRODUCTION OF THE LIST"));
            panelVideo->setVisible(true);
            pl->setEnabled(false);
            if (s.ListRecordLoudness) StoreListLoudness();
            if (s.ListItemFailed) {
                if (s.FullScreen) FormDblClick();
                Panel2->show();
            }
            setCursor(Qt::PointingHandCursor);
            s.CursorHidden = false;
            s.ListIndex = 0;
            s.ListPlaying = false;
            enable({po, pj, pa, pp, pb, pn, pr}, true);
            ps->setEnabled(false);
            s.ListStarted = false;
            if (s.NothingLoaded) enable({pp, pl}, false);
            if (!s.ListItemFailed && s.FullScreen) FormDblClick();
            if (s.ListMissingCount == s.ListCount) enable({pp, pl}, false);
            return;
        }

        panelVideo->setVisible(s.ShowPanelOnOpen);
        s.ShowPanelOnOpen = false;
        s.NothingLoaded = false;
        s.ListItemFailed = false;
        s.VideoAspect = 0.0;

        if (s.ListStepBack) {
            for (int i = s.ListIndex; i >= 1; --i) {
                if (entryExists(s, i)) {
                    s.ListIndex = i;
                    if (i == 1) s.ListStepBack = s.ListSkipMissing = false;
                    break;
                }
            }
        }
        for (int i = s.ListIndex; i <= s.ListCount; ++i) {
            if (entryExists(s, i)) {
                s.ListIndex = i;
                if (s.ListStartIndex >= 1 && s.ListStartIndex <= s.ListCount) {
                    s.ListIndex = s.ListStartIndex;
                    s.ListStartIndex = s.ListCount + 1;
                }
                ++s.ListFoundCount;
                break;
            }
        }
        if (s.ListFoundCount == 0) {
            platform::showMessage(
                this, QCoreApplication::translate("list_driver", "In this list there is no video"));
            s.ListPlaying = false;
            panelVideo->setVisible(true);
            // A big-screen play hid the pointer; nothing plays, so it shows again.
            setCursor(Qt::PointingHandCursor);
            s.CursorHidden = false;
            return;
        }

        // Load the entry.
        const QString path = s.ListFiles[s.ListIndex];
        const bool isAudio = isAudioPath(s, path);
        platform::letEventsRun(platform::Input::Handled);
        s.VideoWidth = s.VideoHeight = 0; // the engine reports the new entry's size, if any
        s.MediaPlayer->Initialize(path);
        // Stop or Exit while the entry loaded: the list is over.
        if (!s.ListPlaying || Closing()) return;
        s.DurationValue = s.MediaPlayer->FrameCount();
        if (s.DurationValue == 0)
            panelVideo->setCaption(texts::VideoNotLoaded);
        else
            s.KnownSeconds[path] = s.DurationValue / 10'000'000; // 100 ns units
        const QFileInfo info(path);
        s.CurrentFileTitle = info.fileName();
        Label1->setText(s.CurrentFileTitle);
        s.RecordFileName = QLatin1Char('/') + RecordNameOf(path);
        s.MediaPlayer->RegisterEventMessage(this, EngineEventMessage);
        TracksAfterLoad(path);

        const VideoFit f = FitVideoToScreen();
        std::array<int, 6> bounds{StartWindowWidth, StartWindowHeight, 0, 0, 0, 0};
        if (f.sized && f.videoAspect != 0.0) {
            bounds = {f.winW, f.winH, f.left, f.top, f.winW, f.winH - s.PanelHeight};
            if (!s.FullScreenWanted) {
                move(f.left, f.top);
                resize(f.winW, f.winH);
                panelVideo->setGeometry(0, 0, f.winW, f.winH - s.PanelHeight);
            }
        }
        // An entry without a video size is not sized here: the window stays
        // where it is (an audio entry gets its own size below).
        PlaceVideoWindow();
        if (entryMark(s, s.ListIndex) == '0' && s.ResumeList) {
            s.ResumeList = false;
            s.MediaPlayer->SetPlayingPosition(s.ListResumePosition);
        }
        platform::letEventsRun(platform::Input::Handled);
        enable({ps, px, pz, pl, pc, pp}, true);
        enable({pa, pj}, false);
        s.ListEntryBounds = bounds;

        // An audio entry that did not load is a failed entry, not an audio one.
        if (isAudio && s.DurationValue != 0) {
            panelVideo->setCaption(texts::AudioLoaded);
            s.ShowPanelOnOpen = true;
            bounds = {StartWindowWidth,
                      StartWindowHeight,
                      (s.ScreenWidth - StartWindowWidth) / 2,
                      (s.WorkAreaHeight - StartWindowHeight) / 2,
                      StartWindowWidth,
                      StartWindowHeight - s.PanelHeight};
            if (!s.FullScreenWanted) {
                move(bounds[2], bounds[3]);
                resize(bounds[0], bounds[1]);
                panelVideo->setGeometry(0, 0, bounds[4], bounds[5]);
            }
            s.ListEntryBounds = bounds;
        } else if (panelVideo->caption() == texts::VideoNotLoaded) {
            ++s.ListMissingCount;
            enable({pl, px, ps, pz, pc}, false);
            enable({pa, pj}, true);
            s.ListItemFailed = true;
            s.ListSkipMissing = true;
            s.NothingLoaded = true;
            s.ListStarted = false;
            Label1->clear();
            continue;
        }
        s.ListSkipMissing = false;
        s.ListStepBack = false;
        s.MediaPlayer->SetVolume(Nearest(s.Loudness));
        if (s.ListApplyLoudness) {
            s.Loudness = s.ListLoudness[s.ListIndex];
            s.MediaPlayer->SetVolume(Nearest(s.Loudness));
            showLoudnessFill(LoudnessFillWidth(int(s.Loudness)));
        }
        if (startListEntry(this)) return;
        if (s.ListIndex == s.ListCount) s.RestoreBounds = bounds;
    }
}

namespace {
// Starts entry ListIndex as it is loaded. False when the entry is passed over
// (an edited entry that cannot be played as edited) and the list advances.
bool startListEntry(TMainForm* m) {
    PlayerState& s = State();
    if (entryMark(s, s.ListIndex) != '1') {
        s.MediaPlayer->Play();
        m->panelVideo->setVisible(true);
        if (m->pg->isEnabled()) m->setFocus();
        if (s.FullScreenWanted) m->ApplyFullScreen();
        m->Timer3->start();
        m->pb->setEnabled(true);
        enable({m->pn, m->po, m->pr, m->pj, m->pv, m->pf, m->pa}, false);
        s.ListStarted = true;
        return true;
    }
    // An entry marked as edited plays through edited playback when its edit
    // record exists, and is passed over when it does not.
    if (!editing::hasEditRecord(s.ProgramDir, s.ListFiles[s.ListIndex])) return false;
    s.PlayEditedRequest = true;
    m->pb->setEnabled(true);
    enable({m->pn, m->po, m->pr, m->pj, m->pv, m->pf, m->pa}, false);
    s.ListStarted = true;
    m->prClick();
    return true;
}
} // namespace

void TMainForm::StoreListLoudness() {
    PlayerState& s = State();
    const lists::ListFileResult r = lists::writeListLoudness(s.ListFilePath, s);
    if (r.status == lists::ListFileStatus::Failed)
        platform::showError(this, r.error);
    else if (r.status == lists::ListFileStatus::NotAList)
        platform::showMessage(this, texts::NotAList());
    else
        platform::showMessage(this, texts::LoudnessStored());
}
