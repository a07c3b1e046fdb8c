// The desktop's media controls over a real session bus (the test runs under
// dbus-run-session), talking to the real main window playing real media.
// Calls come from a second bus connection, as playerctl or a media key would.
#include "app/desktop/mpris.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "playback/loudness.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <limits>

namespace {

const QString Service = QString::fromLatin1(Mpris::ServiceName);
const QString Path = QString::fromLatin1(Mpris::ObjectPath);
const QString Root = QStringLiteral("org.mpris.MediaPlayer2");
const QString Player = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Records the PropertiesChanged signals of the player interface.
class Changes : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> seen;
    QList<qlonglong> seeked;
public slots:
    void changed(const QString& interface, const QVariantMap& props, const QStringList&) {
        if (interface == Player) seen << props;
    }
    void jumped(qlonglong position) { seeked << position; }
};

// Runs a program to its end while this process keeps answering on the bus;
// returns its standard output.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    QDeadlineTimer t(20000);
    while (p.state() != QProcess::NotRunning && !t.hasExpired())
        QTest::qWait(10);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void ffmpeg(const QStringList& args) {
    run(QStringLiteral("ffmpeg"),
        QStringList{"-nostdin", "-hide_banner", "-loglevel", "error", "-y"} + args);
}

class Mpris2 : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "run this test under dbus-run-session";
        mpris = new Mpris(form.get());
        ASSERT_TRUE(mpris->registered());
        ASSERT_EQ(mpris->service(), Service);
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client")));
        ASSERT_TRUE(client->connect(Service, Path,
                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("PropertiesChanged"), &changes,
                                    SLOT(changed(QString, QVariantMap, QStringList))));
        ASSERT_TRUE(client->connect(Service, Path, Player, QStringLiteral("Seeked"), &changes,
                                    SLOT(jumped(qlonglong))));
        // Extracted covers go to a cache folder of the test's own.
        oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", folder.file("cache").toUtf8());
    }
    void TearDown() override {
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        if (oldCache.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", oldCache);
        MainWindowTest::TearDown(); // the window owns mpris
    }

    // A call from the other connection; the event loop runs meanwhile, so this
    // process can answer itself.
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(Service, Path, interface, method);
        m.setArguments(args);
        QDBusPendingCall pending = client->asyncCall(m, 10000);
        waitFor([&] { return pending.isFinished(); }, 15000);
        EXPECT_FALSE(pending.isError())
            << method.toStdString() << ": " << pending.error().message().toStdString();
        return pending.reply();
    }
    QVariant get(const QString& interface, const QString& name) {
        const QDBusMessage r = call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
        return r.arguments().isEmpty() ? QVariant()
                                       : r.arguments().first().value<QDBusVariant>().variant();
    }
    void set(const QString& interface, const QString& name, const QVariant& value) {
        call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
             {interface, name, QVariant::fromValue(QDBusVariant(value))});
    }
    QString status() { return get(Player, QStringLiteral("PlaybackStatus")).toString(); }
    QVariantMap metadata() {
        return qdbus_cast<QVariantMap>(
            get(Player, QStringLiteral("Metadata")).value<QDBusArgument>());
    }
    // The last announced value of a property, or an invalid QVariant.
    QVariant announced(const QString& name) {
        for (qsizetype i = changes.seen.size() - 1; i >= 0; --i)
            if (changes.seen[i].contains(name)) return changes.seen[i].value(name);
        return {};
    }
    bool waitAnnounced(const QString& name, const QVariant& value) {
        return waitFor([&] { return announced(name) == value; }, 10000);
    }

    // What playerctl, the desktop's usual client, shows of the player.
    QString playerctl(const QString& format) {
        return run(QStringLiteral("playerctl"),
                   {QStringLiteral("--player=kavelo"), QStringLiteral("metadata"),
                    QStringLiteral("--format"), format});
    }
    // The Metadata property as dbus-send prints it, with its D-Bus types.
    QString rawMetadata() {
        return run(QStringLiteral("dbus-send"),
                   {"--session", "--print-reply", "--dest=" + Service, Path,
                    "org.freedesktop.DBus.Properties.Get", "string:" + Player, "string:Metadata"});
    }
    // Opens a file and pauses it once it plays, so that a short clip does not end meanwhile.
    void openPaused(const QString& file) {
        openViaDialog(file);
        ASSERT_TRUE(waitFor([] { return State().Playing; }));
        call(Player, "Pause");
    }
    bool waitSeeked(qlonglong near) {
        return waitFor(
            [&] {
                return !changes.seeked.isEmpty() &&
                       std::llabs(changes.seeked.last() - near) < 150'000;
            },
            10000);
    }

    Mpris* mpris = nullptr;
    std::unique_ptr<QDBusConnection> client;
    Changes changes;
    QByteArray oldCache;
};

TEST_F(Mpris2, DesktopSeesAnIdlePlayer) {
    EXPECT_EQ(get(Root, "Identity").toString(), "Kavelo");
    EXPECT_EQ(get(Root, "DesktopEntry").toString(), "org.kavelo.Kavelo");
    EXPECT_TRUE(get(Root, "CanQuit").toBool());
    EXPECT_EQ(get(Root, "SupportedUriSchemes").toStringList(),
              (QStringList{"file", "http", "https"}));
    EXPECT_EQ(status(), "Stopped");
    EXPECT_FALSE(get(Player, "CanPlay").toBool()) << "the play button is disabled";
    EXPECT_FALSE(get(Player, "CanGoNext").toBool());
    EXPECT_EQ(metadata().value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");

    // The disabled buttons decide: nothing is loaded, so nothing happens.
    call(Player, "PlayPause");
    call(Player, "Next");
    call(Player, "Seek", {qlonglong(1'000'000)});
    EXPECT_FALSE(State().Playing);
    EXPECT_EQ(status(), "Stopped");

    // Nothing changes, nothing is announced.
    const qsizetype before = changes.seen.size();
    QTest::qWait(700);
    EXPECT_EQ(changes.seen.size(), before);
}

TEST_F(Mpris2, PlaysPausesSeeksAndStopsAFilm) {
    const QString file = fixtures::copyMedia("video720.mp4", folder.file("My film.mp4"));
    openViaDialog(file);
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    EXPECT_EQ(status(), "Playing");
    ASSERT_TRUE(waitAnnounced("PlaybackStatus", "Playing"));
    const QVariantMap meta = metadata();
    EXPECT_EQ(meta.value("xesam:url").toString(),
              QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    EXPECT_EQ(meta.value("xesam:title").toString(), "My film");
    EXPECT_NEAR(meta.value("mpris:length").toLongLong(), 3'000'000, 200'000);
    const QString track = meta.value("mpris:trackid").value<QDBusObjectPath>().path();
    EXPECT_TRUE(track.startsWith("/org/kavelo/Kavelo/track/")) << track.toStdString();

    // The clip is short: it is paused while nothing is being tried on it.
    call(Player, "Pause");
    ASSERT_TRUE(waitFor([] { return !State().Playing; }));
    EXPECT_EQ(status(), "Paused");
    EXPECT_TRUE(waitAnnounced("PlaybackStatus", "Paused"));
    EXPECT_FALSE(form->pl->isEnabled()) << "paused as by the key P";

    // What a media key does: playerctl, a desktop widget, or plain dbus-send.
    QProcess send;
    send.start("dbus-send", {"--session", "--type=method_call", "--dest=" + Service, Path,
                             Player + ".PlayPause"});
    ASSERT_TRUE(waitFor([&] { return send.state() == QProcess::NotRunning; }));
    EXPECT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    call(Player, "PlayPause");
    ASSERT_TRUE(waitFor([] { return !State().Playing; }));
    EXPECT_EQ(status(), "Paused");

    call(Player, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(2'000'000)});
    EXPECT_NEAR(get(Player, "Position").toLongLong(), 2'000'000, 100'000);
    call(Player, "Seek", {qlonglong(-1'500'000)});
    EXPECT_NEAR(get(Player, "Position").toLongLong(), 500'000, 100'000);
    // A stale track id is ignored.
    call(Player, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/kavelo/Kavelo/track/999")), qlonglong(0)});
    EXPECT_NEAR(get(Player, "Position").toLongLong(), 500'000, 100'000);
    // Numbers any caller may send: held to the film, never wrapped round.
    struct OutOfRange {
        const char* method;
        qlonglong value;
        qlonglong landsAt;
    } outOfRange[] = {
        {"SetPosition", qlonglong(1) << 62, 500'000}, // past the end: ignored
        {"SetPosition", std::numeric_limits<qlonglong>::max(), 500'000},
        {"SetPosition", -1, 500'000},
        {"Seek", std::numeric_limits<qlonglong>::min(), 0}, // before the start: the start
        {"SetPosition", 1'000'000, 1'000'000},
        {"Seek", -(qlonglong(1) << 62), 0},
    };
    for (const OutOfRange& o : outOfRange) {
        if (QLatin1String(o.method) == QLatin1String("Seek"))
            call(Player, o.method, {o.value});
        else
            call(Player, o.method, {QVariant::fromValue(QDBusObjectPath(track)), o.value});
        EXPECT_NEAR(get(Player, "Position").toLongLong(), o.landsAt, 100'000)
            << o.method << " " << o.value;
    }
    // Past the end of a film that plays alone: there is no next clip, nothing moves.
    call(Player, "Seek", {std::numeric_limits<qlonglong>::max()});
    EXPECT_NEAR(get(Player, "Position").toLongLong(), 0, 100'000);
    call(Player, "SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(500'000)});

    call(Player, "Play");
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    call(Player, "Play"); // already playing: stays so
    EXPECT_TRUE(State().Playing);

    call(Player, "Stop");
    EXPECT_EQ(status(), "Stopped");
    const qsizetype before = changes.seen.size();
    QTest::qWait(700);
    EXPECT_EQ(changes.seen.size(), before) << "a loaded film's metadata is announced once";
    EXPECT_FALSE(form->ps->isEnabled());
    EXPECT_TRUE(waitAnnounced("PlaybackStatus", "Stopped"));
}

TEST_F(Mpris2, VolumeIsTheLoudnessBar) {
    openViaDialog(fixtures::media("video320.mp4"));
    set(Player, "Volume", 0.5);
    EXPECT_EQ(form->Panel5->width(), 41);
    EXPECT_DOUBLE_EQ(State().Loudness, LoudnessForWidth(41));
    EXPECT_DOUBLE_EQ(get(Player, "Volume").toDouble(), 41.0 / 81);
    EXPECT_TRUE(waitAnnounced("Volume", 41.0 / 81));

    set(Player, "Volume", 0.0); // the bar's least fill
    EXPECT_EQ(form->Panel5->width(), 1);
    set(Player, "Volume", 3.0); // more than full
    EXPECT_EQ(form->Panel5->width(), 81);
    EXPECT_EQ(State().Loudness, 0);

    // The key Q moves the bar; the desktop hears of it.
    form->FormShortCut(Qt::Key_Q);
    EXPECT_TRUE(waitAnnounced("Volume", 76.0 / 81));
}

TEST_F(Mpris2, RateTellsTheSpeedSlowMotionIncluded) {
    EXPECT_DOUBLE_EQ(get(Player, "Rate").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(get(Player, "MinimumRate").toDouble(), 0.025);
    EXPECT_DOUBLE_EQ(get(Player, "MaximumRate").toDouble(), 4.0);
    openViaDialog(fixtures::media("hues.mp4"));
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    form->FormShortCut(Qt::Key_X); // slow motion, twice slower
    EXPECT_DOUBLE_EQ(get(Player, "Rate").toDouble(), 0.5);
    EXPECT_TRUE(waitAnnounced("Rate", 0.5));
    form->FormShortCut(Qt::Key_X);
    for (int i = 0; i < 10; ++i)
        form->AddedShortCut(Qt::Key_BracketRight); // 2 times faster
    EXPECT_DOUBLE_EQ(get(Player, "Rate").toDouble(), 2.0);
    EXPECT_TRUE(waitAnnounced("Rate", 2.0));
}

TEST_F(Mpris2, NextAndPreviousStepThroughAPlayingList) {
    lists::ListContents c;
    for (const char* name : {"1 first.mp4", "2 second.mp4", "3 third.mp4"})
        c.entries << lists::ListEntry{fixtures::copyMedia("video720.mp4", folder.file(name)), 0,
                                      '0'};
    lists::listToState(c, State());
    QDir().mkpath(DataPath("Kavelo_lists"));
    State().ListFilePath = DataPath("Kavelo_lists/test.ini");
    fixtures::writeFile(State().ListFilePath, lists::encodeList(c));
    PlayerState& s = State();
    s.ListIndex = 0;
    s.ListStartIndex = 1;
    s.ListPlaying = true;
    form->poClick();
    ASSERT_TRUE(waitFor([] { return State().ListStarted && State().Playing; }));
    call(Player, "Pause"); // keeps the clip from ending meanwhile
    ASSERT_EQ(s.ListIndex, 1);
    EXPECT_TRUE(get(Player, "CanGoNext").toBool());
    EXPECT_FALSE(get(Player, "CanGoPrevious").toBool());

    call(Player, "Previous"); // the first entry has none: nothing happens
    EXPECT_EQ(s.ListIndex, 1);

    call(Player, "Next");
    ASSERT_TRUE(waitFor([] { return State().ListIndex == 2 && State().Playing; }));
    call(Player, "Pause");
    EXPECT_EQ(metadata().value("xesam:title").toString(), "2 second");
    EXPECT_EQ(metadata().value("xesam:url").toString(),
              QUrl::fromLocalFile(folder.file("2 second.mp4")).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(get(Player, "CanGoPrevious").toBool());
    EXPECT_TRUE(waitAnnounced("CanGoPrevious", true));

    call(Player, "Next");
    ASSERT_TRUE(waitFor([] { return State().ListIndex == 3 && State().Playing; }));
    call(Player, "Pause");
    EXPECT_FALSE(get(Player, "CanGoNext").toBool()) << "the last entry";
    EXPECT_TRUE(waitAnnounced("CanGoNext", false));

    call(Player, "Previous");
    ASSERT_TRUE(waitFor([] { return State().ListIndex == 2 && State().Playing; }));
    EXPECT_TRUE(s.CurrentFileTitle.contains("second")) << s.CurrentFileTitle.toStdString();
    call(Player, "Stop");
}

TEST_F(Mpris2, ASongShowsItsTagsAndItsEmbeddedCover) {
    // A tagged MP3 with a PNG cover inside, as a music library holds them.
    const QString cover = folder.file("made cover.png");
    ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48", "-frames:v", "1", cover});
    const QString song = folder.file("music/03 night.mp3");
    QDir().mkpath(folder.file("music"));
    ffmpeg(QStringLiteral("-f lavfi -i sine=frequency=330:duration=3 -i").split(' ') +
           QStringList{cover} +
           QStringLiteral("-map 0:a -map 1:v -c:a libmp3lame -c:v copy -id3v2_version 3 "
                          "-disposition:v attached_pic")
               .split(' ') +
           QStringList{"-metadata", "title=Night Train", "-metadata", "artist=The Testers",
                       "-metadata", "album=Fixtures", song});
    openPaused(song);

    EXPECT_EQ(playerctl("{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}"),
              "Night Train|The Testers|Fixtures");
    EXPECT_NEAR(playerctl("{{mpris:length}}").toLongLong(), 3'000'000, 200'000);
    // The cover is the file's own picture, byte for byte, in the user's cache.
    const QUrl art(playerctl("{{mpris:artUrl}}"));
    ASSERT_TRUE(art.isLocalFile()) << art.toString().toStdString();
    EXPECT_TRUE(art.toLocalFile().startsWith(folder.file("cache/kavelo/")))
        << art.toLocalFile().toStdString();
    QFile made(cover), extracted(art.toLocalFile());
    ASSERT_TRUE(made.open(QIODevice::ReadOnly) && extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), extracted.readAll());

    // The types the media widgets rely on: length int64, the track an object
    // path, the artists a list of strings.
    const QString raw = rawMetadata();
    EXPECT_TRUE(raw.contains(QRegularExpression(R"("mpris:length"\s+variant\s+int64 \d+)")))
        << raw.toStdString();
    EXPECT_TRUE(raw.contains(QRegularExpression(
        R"("mpris:trackid"\s+variant\s+object path "/org/kavelo/Kavelo/track/\d+")")))
        << raw.toStdString();
    EXPECT_TRUE(raw.contains(
        QRegularExpression(R"("xesam:artist"\s+variant\s+array \[\s+string "The Testers"\s+\])")))
        << raw.toStdString();

    // Played again, the picture is not extracted a second time.
    const QDateTime written = QFileInfo(art.toLocalFile()).lastModified();
    call(Player, "Stop");
    QTest::qWait(50);
    openPaused(song);
    EXPECT_EQ(QUrl(playerctl("{{mpris:artUrl}}")), art);
    EXPECT_EQ(QFileInfo(art.toLocalFile()).lastModified(), written);
    EXPECT_EQ(QDir(folder.file("cache/kavelo")).entryList(QDir::Files).size(), 1);
    call(Player, "Stop");
}

TEST_F(Mpris2, AFilmShowsItsNameItsLengthAndTheCoverBesideIt) {
    const QString film = fixtures::copyMedia("video720.mp4", folder.file("films/Holiday.mp4"));
    openPaused(film);
    EXPECT_EQ(playerctl("{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|{{mpris:artUrl}}"),
              "Holiday|||");
    EXPECT_NEAR(playerctl("{{mpris:length}}").toLongLong(), 3'000'000, 200'000);
    EXPECT_EQ(playerctl("{{xesam:url}}"), QUrl::fromLocalFile(film).toString());
    call(Player, "Stop");

    // A cover picture in the film's folder (the name in any letter case).
    QImage(8, 8, QImage::Format_RGB32).save(folder.file("films/Folder.JPG"), "JPEG");
    openPaused(film);
    const QString beside = QUrl::fromLocalFile(folder.file("films/Folder.JPG")).toString();
    EXPECT_TRUE(waitFor([&] { return playerctl("{{mpris:artUrl}}") == beside; }, 5000));
    call(Player, "Stop");
}

TEST_F(Mpris2, CallsThatExpectNoReplyRunAsAnyOther) {
    openViaDialog(fixtures::media("video720.mp4"));
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    // QDBusConnection::send marks a call NO_REPLY_EXPECTED.
    ASSERT_TRUE(client->send(QDBusMessage::createMethodCall(Service, Path, Player, "Pause")));
    ASSERT_TRUE(waitFor([] { return !State().Playing; }, 5000));
    // dbus-send without --print-reply sends the same flag and is gone before
    // the call is handled.
    run("dbus-send",
        {"--session", "--type=method_call", "--dest=" + Service, Path, Player + ".PlayPause"});
    ASSERT_TRUE(waitFor([] { return State().Playing; }, 5000));
    // Without --type it sends the command as a signal, as many media-key
    // scripts do.
    run("dbus-send", {"--session", "--dest=" + Service, Path, Player + ".PlayPause"});
    ASSERT_TRUE(waitFor([] { return !State().Playing; }, 5000));
    run("dbus-send", {"--session", "--dest=" + Service, Path, Player + ".Play"});
    ASSERT_TRUE(waitFor([] { return State().Playing; }, 5000));
    run("dbus-send", {"--session", "--dest=" + Service, Path, Player + ".Stop"});
    ASSERT_TRUE(waitFor([&] { return !form->ps->isEnabled(); }, 5000));
}

TEST_F(Mpris2, EveryJumpIsAnnouncedAsSeeked) {
    const QString film = fixtures::media("video720.mp4");
    openPaused(film);

    // The seek bar: a click at its middle.
    form->Image2MouseDown(form->Panel1->width() / 2);
    EXPECT_TRUE(waitSeeked(1'500'000)) << changes.seeked.size();
    // The desktop's own SetPosition and Seek.
    const QString track = metadata().value("mpris:trackid").value<QDBusObjectPath>().path();
    call(Player, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(2'000'000)});
    EXPECT_TRUE(waitSeeked(2'000'000));
    call(Player, "Seek", {qlonglong(-1'000'000)});
    EXPECT_TRUE(waitSeeked(1'000'000));
    // Rewind (the key Z) while playing jumps back from where it is.
    changes.seeked.clear();
    call(Player, "Play");
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    form->plClick();
    EXPECT_TRUE(waitFor([&] { return !changes.seeked.isEmpty(); }, 5000)) << "rewind";
    call(Player, "Stop");
}

// The rewind key measures what plays in half a second; a SetPosition that
// arrives meanwhile is no part of that: it lands where it asked, and the
// rewind gives way (it used to count the jump as played, 30 s to 1:00 as
// 30 s, and rewind 600 s to the start).
TEST_F(Mpris2, SetPositionDuringARewindLandsWhereItAsked) {
    const QString film = folder.file("long.mp4");
    ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=80", "-c:v", "libx264",
            "-preset", "ultrafast", "-g", "10", "-pix_fmt", "yuv420p", film});
    openPaused(film);
    const auto track = [&] {
        return QVariant::fromValue(
            QDBusObjectPath(metadata().value("mpris:trackid").value<QDBusObjectPath>().path()));
    };
    call(Player, "SetPosition", {track(), qlonglong(30'000'000)});
    ASSERT_TRUE(waitSeeked(30'000'000));
    call(Player, "Play");
    ASSERT_TRUE(waitFor([] { return enginePosition() > 300'000'000 + 2'000'000; }, 10000));

    QDBusPendingCall jump = QDBusPendingCall::fromCompletedCall(QDBusMessage());
    bool sent = false;
    const QVariant now = track(); // the film's length is known by now
    QTimer::singleShot(200, form.get(), [&] {
        QDBusMessage m = QDBusMessage::createMethodCall(Service, Path, Player, "SetPosition");
        m.setArguments({now, qlonglong(60'000'000)});
        jump = client->asyncCall(m, 10000);
        sent = true;
    });
    form->plClick(); // L: waits half a second, and the call comes in meanwhile
    EXPECT_TRUE(sent) << "the call was made during the wait";
    ASSERT_TRUE(waitFor([&] { return jump.isFinished(); }, 10000));
    EXPECT_FALSE(jump.isError()) << jump.error().message().toStdString();
    QTest::qWait(300); // what a late rewind would have done by now
    EXPECT_GE(enginePosition(), 600'000'000 - 1'000'000);
    EXPECT_LT(enginePosition(), 600'000'000 + 20'000'000);
    call(Player, "Stop");
}

TEST_F(Mpris2, OpenUriOpensAFileAlsoWhileAFilmPlays) {
    openViaDialog(fixtures::media("video720.mp4"));
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    const QString next = fixtures::copyMedia("video320.mp4", folder.file("next one.mp4"));
    call(Player, "OpenUri", {QUrl::fromLocalFile(next).toString()});
    ASSERT_TRUE(waitFor([&] { return State().OpenFileName == next && State().Playing; }));
    EXPECT_EQ(playerctl("{{xesam:title}}"), "next one");
    // An address of a kind the program does not open changes nothing.
    call(Player, "OpenUri", {QStringLiteral("smb://nas/film.mp4")});
    QTest::qWait(200);
    EXPECT_EQ(State().OpenFileName, next);
    EXPECT_TRUE(State().Playing);

    // Under a modal window the file waits until that window is gone.
    QDialog modal(form.get());
    modal.setModal(true);
    modal.show();
    const QString third = fixtures::copyMedia("video320.mp4", folder.file("third.mp4"));
    call(Player, "OpenUri", {QUrl::fromLocalFile(third).toString()});
    QTest::qWait(300);
    EXPECT_EQ(State().OpenFileName, next);
    modal.close();
    EXPECT_TRUE(waitFor([&] { return State().OpenFileName == third && State().Playing; }));
    call(Player, "Stop");
}

TEST_F(Mpris2, ASecondPlayerGetsANameOfItsOwn) {
    {
        Mpris m(form.get(), QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                          QStringLiteral("second")));
        EXPECT_TRUE(m.registered());
        EXPECT_EQ(m.service(),
                  Service + ".instance" + QString::number(QCoreApplication::applicationPid()));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
}

} // namespace

#include "test_app_mpris.moc"
