// Audio tracks, subtitles and chapters: the three submenus after the
// specified items of the popup menu, the T and K keys, the film's own
// subtitle files, the tracks kept beside a film's stop record, and the
// tooltips and wheel of the seek and loudness bars.
#include "app/main_window.h"
#include "app/player_state.h"
#include "app/seek_previews.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "playback/loudness.h"
#include "playback/tracks.h"
#include "records/names.h"
#include "records/record_folder.h"
#include "records/safe_file.h"
#include "resume/track_choice.h"
#include "texts/program_texts.h"
#include "widgets/panel.h"
#include <QCoreApplication>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tracks::Kind;
using TrackKind = TdxMediaPlayer::TrackKind;

// How long a brief message stays on the file-name line.
constexpr int BriefMessageMs = 2500;

bool filmLoaded() {
    const PlayerState& s = State();
    return s.MediaPlayer && !s.NothingLoaded && s.MediaPlayer->FrameCount() != 0 &&
           !s.MediaPlayer->Loading();
}

QList<tracks::Track> loadedTracks() {
    return filmLoaded() ? tracks::parseTrackList(State().MediaPlayer->TrackListJson())
                        : QList<tracks::Track>();
}

QList<tracks::Chapter> loadedChapters() {
    return filmLoaded() ? tracks::parseChapterList(State().MediaPlayer->ChapterListJson())
                        : QList<tracks::Chapter>();
}

int64_t currentTrack(TrackKind kind) {
    int64_t id = 0;
    if (filmLoaded()) State().MediaPlayer->GetTrack(kind, id);
    return id;
}

// A regular file the engine may read whole (a FIFO or a device is never one).
bool subtitleFileFits(const QString& path) {
    return platform::isRegularFile(path) &&
           QFileInfo(path).size() <= TdxMediaPlayer::MaxSubtitleFileBytes;
}

// The file read whole shows few enough cues at once for mpv to draw them
// (tracks::cuesAtOnce). Opened without waiting and checked regular on the
// open file itself: a FIFO put there meanwhile is never waited on.
bool subtitleCuesFit(const QString& path) {
    const int fd = platform::openForReading(path, O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    QFile f;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > TdxMediaPlayer::MaxSubtitleFileBytes ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray text = f.read(TdxMediaPlayer::MaxSubtitleFileBytes + 1);
    return text.size() <= TdxMediaPlayer::MaxSubtitleFileBytes &&
           tracks::cuesAtOnce(text) <= tracks::CuesAtOnceKept;
}

// The subtitle tracks mpv read from this file.
QList<tracks::Track> tracksOfFile(const QList<tracks::Track>& all, const QString& file) {
    QList<tracks::Track> out;
    for (const tracks::Track& t : all)
        if (t.kind == Kind::Subtitle && t.external && t.file == file) out << t;
    return out;
}

QAction* addChoice(QMenu* menu, const QString& caption, bool checked) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

// The seek bar shows the time under the pointer, the loudness bar the
// loudness; the wheel over the loudness bar turns it as Q and W do.
class BarTips : public QObject {
public:
    explicit BarTips(TMainForm* form) : QObject(form), f(form) {
        for (QWidget* bar : {static_cast<QWidget*>(f->Panel1), static_cast<QWidget*>(f->Panel4)}) {
            bar->setMouseTracking(true);
            bar->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* bar = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            tip(bar, m->position().toPoint(), m->globalPosition().toPoint(), false);
            break;
        }
        case QEvent::ToolTip: { // shown by the bar itself, with the text set here
            auto* h = static_cast<QHelpEvent*>(e);
            tip(bar, h->pos(), h->globalPos(), false);
            break;
        }
        case QEvent::Wheel:
            if (bar == f->Panel4) {
                auto* w = static_cast<QWheelEvent*>(e);
                wheel(w->angleDelta().y());
                tip(bar, w->position().toPoint(), w->globalPosition().toPoint(), true);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void tip(QWidget* bar, QPoint pos, QPoint global, bool show) {
        const QString text = bar == f->Panel1
                                 ? tracks::seekTip(pos.x(), bar->width(), State().DurationValue)
                                 : tracks::loudnessTip(f->Panel5->width());
        bar->setToolTip(text);
        if (text.isEmpty())
            QToolTip::hideText();
        else if (show || QToolTip::isVisible())
            QToolTip::showText(global, text, bar);
    }
    // A notch of a wheel is 120; finer wheels and touch pads add up to one.
    void wheel(int delta) {
        m_wheel += delta;
        for (; m_wheel >= 120; m_wheel -= 120)
            f->LoudnessUp();
        for (; m_wheel <= -120; m_wheel += 120)
            f->LoudnessDown();
    }
    TMainForm* f;
    int m_wheel = 0;
};

} // namespace

void TMainForm::buildTrackMenus() {
    AudioMenu = Menu1->addMenu(QCoreApplication::translate("BarTips", "Audio track - K"));
    SubtitleMenu = Menu1->addMenu(QCoreApplication::translate("BarTips", "Subtitles - T"));
    ChapterMenu = Menu1->addMenu(QCoreApplication::translate("BarTips", "Chapters"));
    mAudio = AudioMenu->menuAction();
    mSubtitles = SubtitleMenu->menuAction();
    mChapters = ChapterMenu->menuAction();
    for (QAction* a : {mAudio, mSubtitles, mChapters})
        a->setEnabled(false);
    // Rebuilt whenever the menu opens, so it shows what plays now.
    connect(Menu1, &QMenu::aboutToShow, this, &TMainForm::UpdateTrackMenus);
    m_briefMessage = new QTimer(this);
    m_briefMessage->setSingleShot(true);
    m_briefMessage->setInterval(BriefMessageMs);
    connect(m_briefMessage, &QTimer::timeout, this,
            [this] { Label1->setText(State().NothingLoaded ? QString() : CaptionLine()); });
    new BarTips(this);
    m_seekPreviews = new SeekPreviews(this, Panel1);
    // What a screen reader says of the bars: the place in the film and the loudness.
    Panel1->setAccessibleName(QCoreApplication::translate("BarTips", "Position"));
    Panel1->setBarValue([this] {
        const int64_t duration = State().NothingLoaded ? 0 : State().DurationValue;
        int64_t at = 0;
        if (duration <= 0 || !m_player || m_player->GetPlayingPosition(at) < 0) at = 0;
        const double seconds = double(std::clamp<int64_t>(at, 0, qMax<int64_t>(duration, 0))) / 1e7;
        return TPanel::BarValue{0, double(qMax<int64_t>(duration, 0)) / 1e7, seconds,
                                duration > 0 ? tracks::clockText(seconds) + QStringLiteral(" / ") +
                                                   tracks::clockText(double(duration) / 1e7)
                                             : QString()};
    });
    Panel4->setAccessibleName(QCoreApplication::translate("BarTips", "Loudness"));
    Panel4->setBarValue([this] {
        const int fill = std::clamp(Panel5->width(), 1, 81);
        return TPanel::BarValue{0, 100, std::round(fill * 100.0 / 81.0),
                                tracks::loudnessTip(Panel5->width())};
    });
}

void TMainForm::UpdateTrackMenus() {
    AudioMenu->clear();
    SubtitleMenu->clear();
    ChapterMenu->clear();
    const QList<tracks::Track> all = loadedTracks();

    const QList<tracks::Track> audio = tracks::ofKind(all, Kind::Audio);
    const int64_t aid = currentTrack(TrackKind::Audio);
    for (const tracks::Track& t : audio)
        connect(addChoice(AudioMenu, tracks::trackCaption(t), t.id == aid), &QAction::triggered,
                this, [this, id = t.id] { ChooseAudio(id); });
    mAudio->setEnabled(!audio.isEmpty());

    // A film without subtitles of its own still takes a file of them.
    const QList<tracks::Track> subs = tracks::ofKind(all, Kind::Subtitle);
    const bool subtitles = filmLoaded() && (tracks::hasVideo(all) || !subs.isEmpty());
    if (subtitles) {
        const int64_t sid = currentTrack(TrackKind::Subtitle);
        QAction* off =
            addChoice(SubtitleMenu, QCoreApplication::translate("BarTips", "Off"), sid == 0);
        off->setEnabled(!subs.isEmpty());
        connect(off, &QAction::triggered, this, [this] { ChooseSubtitles(0); });
        for (const tracks::Track& t : subs)
            connect(addChoice(SubtitleMenu, tracks::trackCaption(t), t.id == sid),
                    &QAction::triggered, this, [this, id = t.id] { ChooseSubtitles(id); });
        SubtitleMenu->addSeparator();
        connect(
            SubtitleMenu->addAction(QCoreApplication::translate("BarTips", "To add subtitles…")),
            &QAction::triggered, this, &TMainForm::AddSubtitlesClick);
    }
    mSubtitles->setEnabled(subtitles);

    const QList<tracks::Chapter> chapters = loadedChapters();
    for (int i = 0; i < chapters.size(); ++i)
        connect(ChapterMenu->addAction(tracks::chapterCaption(i + 1, chapters[i])),
                &QAction::triggered, this, [this, i] { ChapterClick(i); });
    mChapters->setEnabled(!chapters.isEmpty());
}

void TMainForm::TracksAfterLoad(const QString& film) {
    m_sideSubtitles.clear();
    m_subtitleAsked.clear();
    m_subtitleToShow.clear();
    m_subtitlesChosen = false;
    const quint64 reading = ++m_sideReading;
    // mpv keeps delays from file to file; each film starts without them.
    if (filmLoaded())
        for (TrackKind k : {TrackKind::Subtitle, TrackKind::Audio})
            State().MediaPlayer->SetDelay(k, 0);
    if (filmLoaded() && tracks::hasVideo(loadedTracks())) {
        const QFileInfo info(film);
        const QStringList names = tracks::sideSubtitleNames(
            info.fileName(), info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System));
        qint64 total = 0;
        for (const QString& name : names) {
            const QString path = info.dir().filePath(name);
            const qint64 size = QFileInfo(path).size();
            if (!subtitleFileFits(path) || total + size > tracks::SideSubtitleBytesKept) continue;
            m_sideSubtitles << path;
            total += size;
        }
        // Up to 100 MB to read: on a worker, the window goes on meanwhile.
        if (!m_sideSubtitles.isEmpty()) {
            QPointer<TMainForm> self(this);
            QThreadPool::globalInstance()->start([self, reading, paths = m_sideSubtitles] {
                QStringList fit;
                for (const QString& path : paths)
                    if (subtitleCuesFit(path)) fit << path;
                QMetaObject::invokeMethod(
                    qApp,
                    [self, reading, fit] {
                        if (self && self->m_sideReading == reading) self->AddSideSubtitles(fit);
                    },
                    Qt::QueuedConnection);
            });
        }
    }
    UpdateTrackMenus();
}

void TMainForm::AddSideSubtitles(const QStringList& paths) {
    if (!filmLoaded() || Closing()) return;
    // The first is shown, as a file put beside a film is meant to be, unless
    // the user has chosen subtitles meanwhile.
    bool show = !m_subtitlesChosen;
    for (const QString& path : paths)
        if (State().MediaPlayer->AddSubtitleFile(path, show) >= 0) show = false;
}

void TMainForm::ChooseAudio(int64_t id) {
    if (!filmLoaded()) return;
    State().MediaPlayer->SetTrack(TrackKind::Audio, id);
    ShowBriefMessage(tracks::audioMessage(loadedTracks(), id));
    UpdateTrackMenus();
}

void TMainForm::ChooseSubtitles(int64_t id) {
    if (!filmLoaded()) return;
    m_subtitlesChosen = true;
    State().MediaPlayer->SetTrack(TrackKind::Subtitle, id);
    ShowBriefMessage(tracks::subtitleMessage(loadedTracks(), id));
    UpdateTrackMenus();
}

void TMainForm::CycleAudio() {
    const QList<tracks::Track> all = loadedTracks();
    const int64_t next = tracks::nextAudio(all, currentTrack(TrackKind::Audio));
    if (next != 0) ChooseAudio(next);
}

void TMainForm::CycleSubtitles() {
    const QList<tracks::Track> all = loadedTracks();
    if (tracks::ofKind(all, Kind::Subtitle).isEmpty()) {
        if (filmLoaded()) ShowBriefMessage(QCoreApplication::translate("BarTips", "No subtitles"));
        return;
    }
    ChooseSubtitles(tracks::nextSubtitle(all, currentTrack(TrackKind::Subtitle)));
}

void TMainForm::AddSubtitlesClick() {
    if (!filmLoaded()) return;
    const QString film =
        State().OpenFileName.isEmpty() ? State().LastOpenedName : State().OpenFileName;
    const QString file = platform::openFileName(
        this, QCoreApplication::translate("BarTips", "To add subtitles"),
        QFileInfo(film).absolutePath(),
        QCoreApplication::translate("BarTips",
                                    "Subtitles (*.srt *.ass *.ssa *.vtt *.sub);;All files (*)"));
    if (file.isEmpty() || Closing()) return;
    if (!platform::isRegularFile(file)) {
        platform::showMessage(this, texts::FileMissing());
        return;
    }
    if (!subtitleCuesFit(file) && subtitleFileFits(file)) {
        platform::showMessage(this, QCoreApplication::translate(
                                        "BarTips", "These subtitles cannot be shown (more than %1 "
                                                   "lines at once): ")
                                            .arg(tracks::CuesAtOnceKept) +
                                        file);
        return;
    }
    if (!subtitleFileFits(file)) {
        platform::showMessage(this, QCoreApplication::translate(
                                        "BarTips", "These subtitles cannot be shown (the file is "
                                                   "larger than %1 MB): ")
                                            .arg(TdxMediaPlayer::MaxSubtitleFileBytes >> 20) +
                                        file);
        return;
    }
    m_subtitleAskedBefore = tracksOfFile(loadedTracks(), file).size();
    m_subtitlesChosen = true; // the film's own files still read no longer show by themselves
    if (State().MediaPlayer->AddSubtitleFile(file, true) < 0) {
        platform::showMessage(
            this,
            QCoreApplication::translate("BarTips", "These subtitles cannot be shown: ") + file);
        return;
    }
    m_subtitleAsked = file; // said once mpv has read it (TracksChanged) or could not
}

void TMainForm::TracksChanged() {
    if (!filmLoaded()) return;
    const QList<tracks::Track> all = loadedTracks();
    if (!m_subtitleAsked.isEmpty()) {
        const QList<tracks::Track> read = tracksOfFile(all, m_subtitleAsked);
        if (read.size() > m_subtitleAskedBefore) {
            m_subtitleAsked.clear();
            ShowBriefMessage(tracks::subtitleMessage(all, read.last().id)); // shown at once
        }
    }
    if (!m_subtitleToShow.isEmpty()) {
        if (const QList<tracks::Track> read = tracksOfFile(all, m_subtitleToShow);
            !read.isEmpty()) {
            m_subtitleToShow.clear();
            State().MediaPlayer->SetTrack(TrackKind::Subtitle, read.first().id);
        }
    }
    // The menus are built anew whenever the popup menu opens.
}

void TMainForm::SubtitlesFailed(const QString& path) {
    if (path == m_subtitleToShow) m_subtitleToShow.clear();
    if (path != m_subtitleAsked) return; // a file beside the film: passed over as before
    m_subtitleAsked.clear();
    platform::showMessage(
        this, QCoreApplication::translate("BarTips", "These subtitles cannot be shown: ") + path);
}

void TMainForm::ChapterClick(int index) {
    PlayerState& s = State();
    const QList<tracks::Chapter> chapters = loadedChapters();
    if (index < 0 || index >= chapters.size()) return;
    const int64_t target = std::llround(chapters[index].start * 1e7);
    if (s.EditedPlayback)
        EditedSeek(target); // a chapter inside a left-out fragment plays from its end
    else
        s.MediaPlayer->SetPlayingPosition(target);
    Panel3->resize(target > 0 && s.DurationValue > 0
                       ? qMax(3, ProgressWidth(s.SeekBarWidth, s.DurationValue, target))
                       : 3,
                   Panel3->height());
    ShowBriefMessage(tracks::chapterCaption(index + 1, chapters[index]));
}

void TMainForm::ShowBriefMessage(const QString& text, int ms) {
    Label1->setText(text);
    m_briefMessage->start(ms);
}

void TMainForm::StoreTrackChoice() {
    PlayerState& s = State();
    const QList<tracks::Track> all = loadedTracks();
    const QString folder = DataPath(resume::TrackChoiceFolder);
    // This film's own record, never one of a film of the same name elsewhere.
    const records::FilmRecord record = resume::findTrackChoice(folder, s.OpenFileName);
    // Stopped before the file beside it that was to show is listed: that
    // file is the choice, as it would have been a moment later.
    const QString coming = !m_subtitlesChosen && !m_sideSubtitles.isEmpty() &&
                                   tracksOfFile(all, m_sideSubtitles.first()).isEmpty()
                               ? m_sideSubtitles.first()
                               : QString();
    int subDelay = 0, audioDelay = 0;
    s.MediaPlayer->GetDelay(TrackKind::Subtitle, subDelay);
    s.MediaPlayer->GetDelay(TrackKind::Audio, audioDelay);
    // Nothing to choose (one sound track, no subtitles, no delays): no record,
    // and none left from an earlier stop of this film.
    if (tracks::ofKind(all, Kind::Audio).size() < 2 &&
        tracks::ofKind(all, Kind::Subtitle).isEmpty() && subDelay == 0 && audioDelay == 0 &&
        coming.isEmpty()) {
        if (!record.own.isEmpty()) records::removeRecord(record.own);
        return;
    }
    resume::TrackChoice c{s.OpenFileName,
                          currentTrack(TrackKind::Audio),
                          currentTrack(TrackKind::Subtitle),
                          {},
                          qBound(-resume::MaxDelayMs, subDelay, resume::MaxDelayMs),
                          qBound(-resume::MaxDelayMs, audioDelay, resume::MaxDelayMs)};
    if (const tracks::Track* t = tracks::findTrack(all, Kind::Subtitle, c.subtitle);
        t && t->external)
        c.subtitleFile = t->file;
    if (!coming.isEmpty()) c.subtitleFile = coming;
    const auto bytes = resume::encodeTrackChoice(c);
    if (!bytes) return;
    if (const records::IoStatus st = records::ensureFolder(folder); !st) {
        platform::showError(this, st.message);
        return;
    }
    if (const records::IoStatus st = records::replaceFile(record.path(), *bytes); !st)
        platform::showError(this, st.message);
}

void TMainForm::ApplyTrackChoice() {
    PlayerState& s = State();
    if (s.OpenFileName.isEmpty()) return;
    const QString path =
        resume::findTrackChoice(DataPath(resume::TrackChoiceFolder), s.OpenFileName).own;
    if (path.isEmpty()) return;
    // Read whole (two paths make it longer than a stop record), then gone:
    // used once, as the stop record is, and also when the film did not load.
    const auto bytes = records::readRecord(path, nullptr, resume::MaxTrackChoiceBytes);
    records::removeRecord(path);
    if (!filmLoaded()) return;
    const auto c = bytes ? resume::decodeTrackChoice(*bytes) : std::nullopt;
    if (!c || c->film != s.OpenFileName) return;
    s.MediaPlayer->SetDelay(TrackKind::Subtitle, c->subtitleDelayMs);
    s.MediaPlayer->SetDelay(TrackKind::Audio, c->audioDelayMs);
    const QList<tracks::Track> all = loadedTracks();
    if (tracks::findTrack(all, Kind::Audio, c->audio))
        s.MediaPlayer->SetTrack(TrackKind::Audio, c->audio);
    if (!c->subtitleFile.isEmpty()) {
        int64_t id = 0; // the file may have come with the film again
        for (const tracks::Track& t : all)
            if (t.kind == Kind::Subtitle && t.external && t.file == c->subtitleFile) id = t.id;
        if (id != 0)
            s.MediaPlayer->SetTrack(TrackKind::Subtitle, id);
        else if (m_sideSubtitles.contains(c->subtitleFile))
            m_subtitleToShow = c->subtitleFile; // still being read: shown once listed
        else if (subtitleFileFits(c->subtitleFile) && subtitleCuesFit(c->subtitleFile))
            s.MediaPlayer->AddSubtitleFile(c->subtitleFile, true);
    } else if (c->subtitle == 0 || tracks::findTrack(all, Kind::Subtitle, c->subtitle)) {
        s.MediaPlayer->SetTrack(TrackKind::Subtitle, c->subtitle);
    }
    UpdateTrackMenus();
}
