#include "app/seek_previews.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "engine/preview_core.h"
#include "platform/file_names.h"
#include "playback/loudness.h"
#include "playback/seek_marks.h"
#include "playback/tracks.h"
#include "widgets/bar_marks.h"
#include "widgets/panel.h"
#include "widgets/seek_preview_popup.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace {
// Frames kept for the session, in bytes of pixels.
constexpr int FrameCacheBytes = 48 * 1024 * 1024;
// The pointer rests when it has not moved for this long: one exact seek.
constexpr int RestMs = 120;
constexpr int FrameWidth = 200; // device-independent pixels

} // namespace

SeekPreviews::SeekPreviews(TMainForm* form, TPanel* bar)
    : QObject(form), m_form(form), m_bar(bar), m_popup(new TSeekPreviewPopup(form)),
      m_marks(new TBarMarks(bar)), m_rest(new QTimer(this)), m_watch(new QTimer(this)),
      m_frames(FrameCacheBytes) {
    // Without tracking, a widget gets move events only while a button is held down.
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    m_rest->setSingleShot(true);
    m_rest->setInterval(RestMs);
    connect(m_rest, &QTimer::timeout, this, &SeekPreviews::rest);
    // Runs only during a hover and catches what sends no event to the bar: a pointer that left
    // unnoticed, or a film that ended or changed under a still pointer.
    m_watch->setInterval(250);
    connect(m_watch, &QTimer::timeout, this, [this] {
        if (!m_hovering || !pointerOnBar() || previewableFilm() != m_hover.path) hide();
        refreshMarks();
    });
    // Marks follow the film: a slow check is enough for what changes at a load.
    auto* marksTimer = new QTimer(this);
    marksTimer->setInterval(500);
    connect(marksTimer, &QTimer::timeout, this, &SeekPreviews::refreshMarks);
    marksTimer->start();

    m_action = form->Menu1->addAction(QCoreApplication::translate("SeekPreviews", "Seek previews"));
    m_action->setCheckable(true);
    m_action->setChecked(m_enabled);
    connect(m_action, &QAction::toggled, this, &SeekPreviews::setEnabled);
}

SeekPreviews::~SeekPreviews() = default;

// Gives the preview core of the current player, or null when there is none. frameReady is
// connected once for each new core; connecting at every call would deliver each frame several
// times.
TPreviewCore* SeekPreviews::core() {
    TdxMediaPlayer* player = State().MediaPlayer;
    if (!player) return nullptr;
    TPreviewCore* core = &player->Preview();
    if (core != m_core) { // the engine's, for as long as the engine lives
        m_core = core;
        connect(core, &TPreviewCore::frameReady, this, &SeekPreviews::frameReady);
    }
    return core;
}

// Called by the popup item and by the settings alike. Setting the tick calls this again through
// toggled, and the comparison with isChecked ends the round there.
void SeekPreviews::setEnabled(bool on) {
    m_enabled = on;
    if (m_action->isChecked() != on) m_action->setChecked(on);
    if (!on) {
        hide();
        if (TPreviewCore* c = core()) c->release();
        m_coreFilm.clear();
    }
}

// Gives the path of the film when previews can be made of it, or an empty string. Addresses and
// anything but a regular file are left out, and so is a film that has ended.
QString SeekPreviews::previewableFilm() {
    refreshMarks(); // what the film holds, read again only when it changed
    const PlayerState& s = State();
    if (!s.MediaPlayer || s.NothingLoaded || s.MediaEnded || s.MediaPlayer->Loading() ||
        s.DurationValue <= 0)
        return {};
    const QString film = s.OpenFileName.isEmpty() ? s.LastOpenedName : s.OpenFileName;
    if (film.isEmpty() || film.contains(QLatin1String("://")) || !platform::isRegularFile(film))
        return {};
    // m_picture is false for a sound, also for one whose only video track is its cover.
    return m_picture && film == m_marksFilm ? film : QString();
}

bool SeekPreviews::pointerOnBar() const {
    return m_bar->isVisible() && m_bar->rect().contains(m_bar->mapFromGlobal(QCursor::pos()));
}

// In real pixels: a screen ratio of 1.5 asks for frames 300 wide. Before the window has a native
// handle the ratio counts as 1.
int SeekPreviews::frameWidth() const {
    const QWindow* w = m_bar->window()->windowHandle();
    return int(FrameWidth * (w ? w->devicePixelRatio() : 1.0));
}

// Returns false for nearly everything, so the bar still gets its own moves and clicks; only a
// tooltip request under the visible popup is swallowed.
bool SeekPreviews::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_bar) return false;
    switch (e->type()) {
    case QEvent::MouseMove:
        hover(static_cast<QMouseEvent*>(e)->position().toPoint().x());
        break;
    case QEvent::Leave:
        // The window system may say so when the popup appears; the pointer decides.
        if (!pointerOnBar()) hide();
        break;
    case QEvent::Hide:
        hide();
        break;
    case QEvent::ToolTip:
        // The popup carries the time text: no second tooltip beside it.
        if (m_popup->isVisible()) return true;
        break;
    default:
        break;
    }
    return false;
}

void SeekPreviews::hover(int x) {
    if (!enabled()) return;
    const QString film = previewableFilm();
    TPreviewCore* previewCore = film.isEmpty() ? nullptr : core();
    if (!previewCore || previewCore->refused(film)) {
        hide();
        return;
    }
    // The last frame stands in until a new one arrives, so it must be dropped when the film
    // changes, or the old film's picture would appear over the new one.
    if (film != m_coreFilm) {
        m_coreFilm = film;
        m_lastFrame = QImage();
    }
    const int width = m_bar->width();
    const int64_t duration = State().DurationValue;
    // The pointer may report a place beyond the bar, so x is clamped first; 1e7 turns position
    // units into seconds.
    const double seconds = double(SeekTarget(duration, width, std::clamp(x, 0, width))) / 1e7;
    m_hovering = true;
    m_hover.path = film;
    m_hover.seconds = seconds;
    m_hover.text = tracks::seekTip(x, width, duration);
    const QString chapter = seekmarks::chapterAt(m_chapters, seconds);
    if (!chapter.isEmpty()) m_hover.text += QStringLiteral(" – ") + chapter;
    m_hover.bucket = seekmarks::frameBucket(seconds, double(duration) / 1e7, width);
    QToolTip::hideText();
    // Frames are kept by film and bucket, not by exact time, so coming back to the same part of
    // the bar needs no new request.
    if (const QImage* cached = m_frames.object({film, m_hover.bucket})) {
        show(*cached);
    } else {
        show(m_lastFrame);
        previewCore->request(film, seconds, false, frameWidth());
    }
    // Every move starts the wait again, so only a pointer still for RestMs causes the slower exact
    // seek.
    m_rest->start();
    m_watch->start();
}

void SeekPreviews::rest() {
    // The exact frame may be in the cache already, in which case hover has shown it.
    if (!m_hovering || m_frames.contains({m_hover.path, m_hover.bucket})) return;
    if (TPreviewCore* c = core()) c->request(m_hover.path, m_hover.seconds, true, frameWidth());
}

void SeekPreviews::frameReady(const QString& path, double seconds, bool exact,
                              const QImage& frame) {
    QImage f = frame;
    // Made at the screen's density: shown 200 device-independent pixels wide.
    f.setDevicePixelRatio(qMax(1.0, double(frame.width()) / FrameWidth));
    const int64_t duration = State().DurationValue;
    const int64_t bucket = seekmarks::frameBucket(seconds, double(duration) / 1e7, m_bar->width());
    // The cache owns the new image and counts its bytes against FrameCacheBytes. It may drop an
    // image at any insert, so the code below shows f and not the cached one.
    if (exact) m_frames.insert({path, bucket}, new QImage(f), int(f.sizeInBytes()));
    // An answer that comes after the pointer has left is still cached above, but not shown.
    if (!m_hovering || path != m_hover.path) return;
    // A keyframe stands in until the exact frame of where the pointer is.
    if (bucket == m_hover.bucket || !exact) {
        m_lastFrame = f;
        show(f);
    }
}

void SeekPreviews::show(const QImage& frame) {
    m_popup->setContent(frame, m_hover.text);
    const QPoint top = m_bar->mapToGlobal(QPoint(0, 0));
    const int x = m_bar->mapToGlobal(m_bar->mapFromGlobal(QCursor::pos())).x();
    m_popup->showAbove(qBound(top.x(), x, top.x() + m_bar->width()), top);
}

// Also the way to end a hover: with m_hovering off, frames still on their way do not bring the
// popup back.
void SeekPreviews::hide() {
    m_hovering = false;
    m_rest->stop();
    m_watch->stop();
    m_popup->hide();
}

// Called from two timers and from every hover, so it first builds a short key from what the marks
// depend on and parses the track and chapter lists only when that key has changed.
void SeekPreviews::refreshMarks() {
    const PlayerState& s = State();
    const bool loaded =
        s.MediaPlayer && !s.NothingLoaded && !s.MediaPlayer->Loading() && s.DurationValue > 0;
    const QString film = s.OpenFileName.isEmpty() ? s.LastOpenedName : s.OpenFileName;
    // The engine's lists come in after the load: their sizes are in the key.
    const QByteArray trackList = loaded ? s.MediaPlayer->TrackListJson() : QByteArray();
    const QByteArray chapterList = loaded ? s.MediaPlayer->ChapterListJson() : QByteArray();
    const QString key = loaded ? QStringLiteral("%1|%2|%3|%4|%5|%6")
                                     .arg(film)
                                     .arg(s.DurationValue)
                                     .arg(s.EditedPlayback)
                                     .arg(s.CutTotal)
                                     .arg(trackList.size())
                                     .arg(chapterList.size())
                               : QString();
    if (key == m_marksKey) return;
    m_marksKey = key;
    m_marksFilm = loaded ? film : QString();
    m_chapters.clear();
    m_picture = false;
    // With nothing loaded the key is empty, so the marks are cleared once and not at every tick.
    if (!loaded) {
        m_marks->setMarks({}, {});
        return;
    }
    const QList<tracks::Track> all = tracks::parseTrackList(trackList);
    m_picture = std::any_of(all.begin(), all.end(), [](const tracks::Track& t) {
        return t.kind == tracks::Kind::Video && !t.albumArt;
    });
    QList<double> starts;
    for (const tracks::Chapter& c : tracks::parseChapterList(chapterList)) {
        starts << c.start;
        m_chapters.append({c.start, c.title});
    }
    // CutPositions counts from 1, so the address of element 1 is passed as the start. Ranges are
    // shaded only in edited playback, where they are really skipped.
    const QList<QPair<double, double>> shaded =
        s.EditedPlayback ? seekmarks::skippedRanges(&s.CutPositions[1], s.CutTotal, s.DurationValue)
                         : QList<QPair<double, double>>();
    m_marks->setMarks(seekmarks::chapterTicks(starts, double(s.DurationValue) / 1e7), shaded);
}
