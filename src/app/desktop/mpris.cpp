/*
 * Puts the player on the session bus through two adaptors that keep nothing but a pointer to the
 * shared object behind them. A property read builds a fresh snapshot of window and engine, or asks
 * the engine for the position; most calls become key or bar presses in the player window. A timer
 * compares a new snapshot with the last one kept and announces just the differences, so changes
 * made in the window reach the desktop too. Covers are sought on a worker thread, and each finding
 * leads to a new snapshot.
 */
#include "app/desktop/mpris.h"

#include "app/desktop/mpris_arguments.h"
#include "app/desktop/track_art.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "playback/loudness.h"
#include "playback/player_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QThreadPool>
#include <QUrl>
#include <climits>
#include <cmath>
#include <unistd.h>

namespace {

// The path MPRIS reserves for "no track". An object path may not be empty on D-Bus, so an empty
// track id could not be sent in its place.
constexpr const char* NoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// Whole microseconds, the remainder dropped: 10000005 units give 1000000.
qlonglong toUs(long long units) {
    return units / mprisargs::UnitsPerUs;
}

// org.mpris.MediaPlayer2
class RootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ uriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ mimeTypes)
public:
    explicit RootAdaptor(Mpris* m) : QDBusAbstractAdaptor(m), m_mpris(m) {}
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Kavelo"); }
    QString desktopEntry() const { return QStringLiteral("org.kavelo.Kavelo"); }
    QStringList uriSchemes() const {
        return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
    }
    QStringList mimeTypes() const {
        return {QStringLiteral("video/mp4"), QStringLiteral("video/x-matroska"),
                QStringLiteral("video/webm"), QStringLiteral("video/x-msvideo"),
                QStringLiteral("video/mpeg"), QStringLiteral("audio/mpeg"),
                QStringLiteral("audio/mp4"), QStringLiteral("audio/flac"),
                QStringLiteral("audio/ogg"), QStringLiteral("audio/x-wav"),
                // Other players' playlists.
                QStringLiteral("audio/x-mpegurl"), QStringLiteral("application/vnd.apple.mpegurl"),
                QStringLiteral("audio/x-scpls"), QStringLiteral("application/xspf+xml")};
    }
public slots:
    // QtDBus exports an adaptor's public slots under their own names, so these must keep the
    // interface's exact spelling, capitals included.
    void Raise() { m_mpris->raise(); }
    void Quit() { m_mpris->quit(); }

private:
    Mpris* m_mpris;
};

// org.mpris.MediaPlayer2.Player
class PlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit PlayerAdaptor(Mpris* m) : QDBusAbstractAdaptor(m), m_mpris(m) {
        // A signal of an exported adaptor goes out on the bus, so passing the inner signal on here
        // is all that sending Seeked takes.
        connect(m, &Mpris::seeked, this, &PlayerAdaptor::Seeked);
    }
    // A property read answers from the state of this moment, not the last poll.
    QString playbackStatus() const { return m_mpris->look().status; }
    double rate() const { return m_mpris->look().rate; }
    void setRate(double) {} // the speed is the player's own keys' affair
    double minimumRate() const { return Mpris::MinimumRate; }
    double maximumRate() const { return Mpris::MaximumRate; }
    // Each of these getters builds the whole snapshot for its one value; the cache behind tags()
    // keeps the engine from being asked for the same file's tags on each read.
    QVariantMap metadata() const { return m_mpris->look().metadata; }
    double volume() const { return m_mpris->look().volume; }
    void setVolume(double v) { m_mpris->setVolume(v); }
    // Kept out of the snapshot on purpose: the position moves all through playback, and each poll
    // would otherwise find a difference and announce it.
    qlonglong position() const { return m_mpris->positionUs(); }
    bool canGoNext() const { return m_mpris->look().canGoNext; }
    bool canGoPrevious() const { return m_mpris->look().canGoPrevious; }
    bool canPlay() const { return m_mpris->look().canPlay; }
    bool canPause() const { return m_mpris->look().canPause; }
    bool canSeek() const { return m_mpris->look().canSeek; }
    bool canControl() const { return true; }
public slots:
    void Next() { m_mpris->next(); }
    void Previous() { m_mpris->previous(); }
    void Pause() { m_mpris->pause(); }
    void PlayPause() { m_mpris->playPause(); }
    void Stop() { m_mpris->stop(); }
    void Play() { m_mpris->play(); }
    void Seek(qlonglong offset) { m_mpris->seek(offset); }
    void SetPosition(const QDBusObjectPath& track, qlonglong position) {
        m_mpris->setPosition(track.path(), position);
    }
    void OpenUri(const QString& uri) { m_mpris->openUri(uri); }
signals:
    void Seeked(qlonglong position);

private:
    Mpris* m_mpris;
};

// The file in the engine: the list's entry while a list plays, else the opened file.
QString currentFile() {
    const PlayerState& s = State();
    // List entries count from 1. An index outside 1 to ListCount gives an empty name, which look()
    // treats as nothing loaded.
    if (s.ListPlaying)
        return s.ListIndex >= 1 && s.ListIndex <= s.ListCount ? s.ListFiles[s.ListIndex]
                                                              : QString();
    return s.OpenFileName;
}

} // namespace

Mpris::Mpris(PlayerWindow* window, QDBusConnection bus)
    : QObject(window->asObject()), m_form(window), m_bus(bus) {
    // Both adaptors are children of this object, which deletes them. They must exist before
    // registerObject below, since ExportAdaptors publishes the adaptors found among the object's
    // children.
    new RootAdaptor(this);
    new PlayerAdaptor(this);
    // Taken before the bus is tried, so view() holds a real state even when one of the returns
    // below is taken, and the first poll has something to compare with.
    m_view = look();
    if (!m_bus.isConnected()) return; // no session bus: the player works without it
    // The object goes up before the name: a client that sees the name appear may call at once and
    // must find the object there.
    if (!m_bus.registerObject(QString::fromLatin1(ObjectPath), this,
                              QDBusConnection::ExportAdaptors))
        return;
    for (const QString& name :
         {QString::fromLatin1(ServiceName),
          QStringLiteral("%1.instance%2").arg(QLatin1String(ServiceName)).arg(::getpid())}) {
        // The first name that is free wins. With the plain one taken, process 4242 becomes
        // org.mpris.MediaPlayer2.kavelo.instance4242.
        if (m_bus.registerService(name)) {
            m_service = name;
            break;
        }
    }
    // Neither name was to be had, so the object is withdrawn as well. An empty m_service means
    // "not on the bus" to registered(), announce() and the destructor.
    if (m_service.isEmpty()) {
        m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
        return;
    }
    // `dbus-send` without --print-reply sends a signal, not a call, unless told
    // --type=method_call; media-key scripts written that way are obeyed as well.
    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    // SLOT() looks methods up by name at run time, so these six must stay declared as slots of
    // this class, without arguments.
    const std::pair<const char*, const char*> commands[] = {
        {"PlayPause", SLOT(playPause())}, {"Play", SLOT(play())}, {"Pause", SLOT(pause())},
        {"Stop", SLOT(stop())},           {"Next", SLOT(next())}, {"Previous", SLOT(previous())}};
    // The empty service name accepts the signal from any sender.
    for (const auto& [name, slot] : commands)
        m_bus.connect(QString(), QString::fromLatin1(ObjectPath), player, QString::fromLatin1(name),
                      this, slot);
    // Every jump, whoever makes it: the seek bar, rewind, edited playback's skips,
    // a list resuming, these calls.
    if (State().MediaPlayer)
        State().MediaPlayer->SetSeekObserver([this](int64_t to) { emit seeked(toUs(to)); });
    // Finds what changed without a call from the bus, such as a button pressed in the window,
    // within about a quarter of a second. It runs only once a name is held.
    m_poll.setInterval(250);
    connect(&m_poll, &QTimer::timeout, this, &Mpris::refresh);
    m_poll.start();
}

Mpris::~Mpris() {
    // Without a name the constructor returned before it set the observer, and the object is
    // already withdrawn, so there is nothing to undo.
    if (m_service.isEmpty()) return;
    // The observer holds a bare pointer to this object, and the engine may jump again after it is
    // gone.
    if (State().MediaPlayer) State().MediaPlayer->SetSeekObserver(nullptr);
    m_bus.unregisterService(m_service);
    m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
}

// Const to its callers, yet it may fill the tag cache and start a search for the cover. It does
// not touch m_view or the track number; refresh() keeps those.
MprisView Mpris::look() const {
    const PlayerState& s = State();
    const PlayerWindow::Transport t = m_form->transport();
    MprisView v;
    const QString file = currentFile();
    const bool loaded = !s.NothingLoaded && !file.isEmpty();
    if (loaded && s.Playing)
        v.status = QStringLiteral("Playing");
    else if (loaded && t.stop)
        v.status = QStringLiteral("Paused"); // stopping is still possible: playback is under way
    // Converted before dividing: a fill of 30 on a bar 60 wide must read 0.5, where integers would
    // give 0.
    v.volume = double(m_form->loudnessFill()) / LoudnessBarWidth;
    // The arrow keys' conditions: the menu item, then the handler's own test.
    const bool list = s.ListPlaying && s.DurationValue != 0 && s.ListCount > 1;
    // With three files, entry 1 has only a next, entry 2 has both and entry 3 has only a previous.
    // A list of one file has neither.
    v.canGoNext = t.next && list && s.ListIndex < s.ListCount;
    v.canGoPrevious = t.previous && list && s.ListIndex > 1;
    v.canPlay = t.playPause;
    v.canPause = t.playPause;
    v.canSeek = loaded && s.DurationValue > 0;
    if (loaded && s.CurrentRate > 0) v.rate = s.CurrentRate;
    if (loaded) {
        v.trackId = QStringLiteral("/org/kavelo/Kavelo/track/%1").arg(m_track);
        v.metadata.insert(QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(v.trackId)));
        // A length not known yet is left out, not sent as 0.
        if (s.DurationValue > 0)
            v.metadata.insert(QStringLiteral("mpris:length"), qlonglong(toUs(s.DurationValue)));
        const FileTags& t = tags(file);
        // Only the last suffix is dropped from a file name standing in for the title:
        // "film.part1.mkv" shows as "film.part1".
        v.metadata.insert(QStringLiteral("xesam:title"),
                          t.title.isEmpty() ? QFileInfo(file).completeBaseName() : t.title);
        v.metadata.insert(QStringLiteral("xesam:url"),
                          QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
        if (!t.artists.isEmpty()) v.metadata.insert(QStringLiteral("xesam:artist"), t.artists);
        if (!t.album.isEmpty()) v.metadata.insert(QStringLiteral("xesam:album"), t.album);
        if (!t.artUrl.isEmpty()) v.metadata.insert(QStringLiteral("mpris:artUrl"), t.artUrl);
    } else {
        v.trackId = QString::fromLatin1(NoTrack);
        v.metadata.insert(QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(v.trackId)));
    }
    return v;
}

const Mpris::FileTags& Mpris::tags(const QString& file) const {
    const PlayerState& s = State();
    // The length is part of the key, so tags read before it was known are read again once it is.
    const QString key = file + QLatin1Char('|') + QString::number(s.DurationValue);
    // While the engine is still loading, the cache and its old key stay as they are, so a later
    // call tries again.
    if (key == m_tags.key || !s.MediaPlayer || s.MediaPlayer->Loading()) return m_tags;
    FileTags t;
    t.key = key;
    t.title = s.MediaPlayer->Tag("title").trimmed();
    t.album = s.MediaPlayer->Tag("album").trimmed();
    // One entry, as the tag stands: separators differ between formats, and a
    // name like "AC/DC" must stay whole.
    const QString artist = s.MediaPlayer->Tag("artist").trimmed();
    if (!artist.isEmpty()) t.artists << artist;
    // Never looked for here: the getters and the poll run on the GUI thread.
    if (const auto art = m_art.constFind(file); art == m_art.constEnd())
        findArt(file);
    else if (!art->isEmpty())
        t.artUrl = QUrl::fromLocalFile(*art).toString(QUrl::FullyEncoded);
    // Kept even while the cover is still being sought. An empty entry in m_art means it was sought
    // and not found, which starts no second search.
    m_tags = t;
    return m_tags;
}

void Mpris::findArt(const QString& file) const {
    // Further calls may come before the answer does; one search per file at a time is enough.
    if (m_artSought.contains(file)) return;
    m_artSought.insert(file);
    // The search starts from const look(), but its answer has to change the caches and call
    // refresh().
    auto* self = const_cast<Mpris*>(this);
    // The poster is fetched here, before the job starts, and the file name is copied, so the
    // worker itself reads no member. The pointer to this object is used only in the posted part.
    QThreadPool::globalInstance()->start([file, post = m_delivery.poster(), self] {
        const QString found = art::artFor(file);
        post([self, file, found] {
            self->m_artSought.remove(file);
            self->m_art.insert(file, found);
            // Must come before refresh(): with the old key still in place tags() would return the
            // cached entry, without the cover.
            self->m_tags.key.clear(); // read anew, with the cover
            self->refresh();
        });
    });
}

void Mpris::refresh() {
    // Another file (or another length for the same name) is a new track.
    const PlayerState& s = State();
    const QString file = s.NothingLoaded
                             ? QString()
                             : currentFile() + QLatin1Char('|') + QString::number(s.DurationValue);
    // Done before look(), which writes the number into the track's path. A file first seen as
    // "a.mkv|0" and then with its length counts as two tracks, 1 and 2; unloading it moves the
    // number on as well.
    if (file != m_lastFile) {
        m_lastFile = file;
        ++m_track;
    }
    MprisView now = look();
    if (m_view.status == QLatin1String("Stopped") && now.status != m_view.status) {
        // Played again: its tags and cover are read anew (a cover may have come beside it).
        m_tags.key.clear();
        m_art.remove(currentFile());
        // The snapshot above was built from the old cache, so it is taken again.
        now = look();
    }
    if (now == m_view) return;
    QVariantMap changed;
    if (now.status != m_view.status) changed.insert(QStringLiteral("PlaybackStatus"), now.status);
    if (now.metadata != m_view.metadata) changed.insert(QStringLiteral("Metadata"), now.metadata);
    if (now.volume != m_view.volume) changed.insert(QStringLiteral("Volume"), now.volume);
    if (now.rate != m_view.rate) changed.insert(QStringLiteral("Rate"), now.rate);
    if (now.canGoNext != m_view.canGoNext)
        changed.insert(QStringLiteral("CanGoNext"), now.canGoNext);
    if (now.canGoPrevious != m_view.canGoPrevious)
        changed.insert(QStringLiteral("CanGoPrevious"), now.canGoPrevious);
    if (now.canPlay != m_view.canPlay) changed.insert(QStringLiteral("CanPlay"), now.canPlay);
    if (now.canPause != m_view.canPause) changed.insert(QStringLiteral("CanPause"), now.canPause);
    if (now.canSeek != m_view.canSeek) changed.insert(QStringLiteral("CanSeek"), now.canSeek);
    // Becomes the base of the next comparison, whether or not the announcement below can be sent.
    m_view = now;
    announce(QStringLiteral("org.mpris.MediaPlayer2.Player"), changed);
}

void Mpris::announce(const QString& interface, const QVariantMap& changed) {
    if (m_service.isEmpty() || changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(ObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last list would name properties changed without their value; it is empty because each
    // value goes along.
    signal << interface << changed << QStringList();
    m_bus.send(signal);
}

void Mpris::raise() {
    m_form->raiseFromDesktop();
}

void Mpris::quit() {
    m_form->pressKey(Qt::Key_E); // the Exit item, as the key E
}

void Mpris::playPause() {
    m_form->pressKey(Qt::Key_P);
    // Announces the new state at once instead of at the next poll; the other commands do the same.
    refresh();
}

void Mpris::play() {
    // The key P toggles, so it is pressed only when the state differs: a Play sent during playback
    // would otherwise pause it.
    if (!State().Playing) m_form->pressKey(Qt::Key_P);
    refresh();
}

void Mpris::pause() {
    if (State().Playing) m_form->pressKey(Qt::Key_P);
    refresh();
}

void Mpris::stop() {
    m_form->pressKey(Qt::Key_S);
    refresh();
}

void Mpris::next() {
    m_form->pressKey(Qt::Key_Right);
    refresh();
}

void Mpris::previous() {
    m_form->pressKey(Qt::Key_Left);
    refresh();
}

qlonglong Mpris::positionUs() const {
    const PlayerState& s = State();
    int64_t pos = 0;
    // Nothing loaded, no engine or a failed query all read as position 0.
    if (s.NothingLoaded || !s.MediaPlayer || s.MediaPlayer->GetPlayingPosition(pos) != S_OK)
        return 0;
    return toUs(pos);
}

void Mpris::seekTo(long long target) {
    PlayerState& s = State();
    if (s.NothingLoaded || !s.MediaPlayer || s.DurationValue <= 0) return;
    // Holds the target within the film for both branches below; films without a length were turned
    // away above.
    target = qBound(0LL, target, (long long)s.DurationValue);
    const int width = m_form->seekBarWidth();
    if (s.EditedPlayback) {
        // Edited playback seeks through its cut list: the seek bar's own handler, at the
        // pixel of the target.
        m_form->pressSeekBar(qMax(1, ProgressWidth(width, s.DurationValue, qMax(1LL, target))));
    } else {
        // The engine gets the exact target, not one rounded to a pixel of the bar. The bar's
        // handler is not run here, so its fill is drawn separately.
        s.MediaPlayer->SetPlayingPosition(target);
        m_form->showProgressFill(qMax(3, ProgressWidth(width, s.DurationValue, qMax(1LL, target))));
    }
}

void Mpris::seek(qlonglong offsetUs) {
    const PlayerState& s = State();
    if (s.NothingLoaded || !s.MediaPlayer) return;
    int64_t pos = 0;
    if (s.MediaPlayer->GetPlayingPosition(pos) != S_OK) return;
    // Counted from the engine's position now, not from a snapshot. At 5 s (50000000 units), an
    // offset of -10000000 microseconds would land at -5 s and is held to 0.
    const mprisargs::SeekAnswer a = mprisargs::seekBy(pos, offsetUs, s.DurationValue);
    if (a.next)
        next(); // past the end: the next clip, as the desktop expects
    else
        seekTo(a.target);
}

void Mpris::setPosition(const QString& trackId, qlonglong positionUs) {
    // Brings the track id up to date first, so a call meant for a clip that has since given way to
    // another no longer matches and is dropped.
    refresh();
    if (trackId != m_view.trackId) return;
    // A position outside the film is ignored, whereas seek() holds it to the start or goes on to
    // the next clip.
    if (const auto target = mprisargs::positionTarget(positionUs, State().DurationValue))
        seekTo(*target);
}

void Mpris::openUri(const QString& uri) {
    // Addresses other than local files are refused without a word: the desktop asked.
    m_form->openFromDesktop(uri, false);
}

void Mpris::setVolume(double volume) {
    // The loudness bar's own handler, at the fill width of that share of the bar.
    m_form->pressLoudnessBar(mprisargs::loudnessWidth(volume, LoudnessBarWidth));
    // Announces the volume as the bar now shows it, which may differ from the value asked for by
    // the rounding to its width.
    refresh();
}

#include "mpris.moc"
