// The desktop's media controls over a real session bus (the test runs under
// dbus-run-session), talking to the real main window playing real media.
// Calls come from a second bus connection, as playerctl or a media key would.
#include "app/mpris.h"
#include "lists/list_file.h"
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
#include <QProcess>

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
public slots:
    void changed(const QString& interface, const QVariantMap& props, const QStringList&) {
        if (interface == Player) seen << props;
    }
};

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
    }
    void TearDown() override {
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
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

    Mpris* mpris = nullptr;
    std::unique_ptr<QDBusConnection> client;
    Changes changes;
};

TEST_F(Mpris2, DesktopSeesAnIdlePlayer) {
    EXPECT_EQ(get(Root, "Identity").toString(), "Kavelo");
    EXPECT_EQ(get(Root, "DesktopEntry").toString(), "org.kavelo.Kavelo");
    EXPECT_TRUE(get(Root, "CanQuit").toBool());
    EXPECT_EQ(get(Root, "SupportedUriSchemes").toStringList(), QStringList{"file"});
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
