// Files handed to the running program from outside (a later start's Open, the
// media controls' OpenUri) over a real session bus (the test runs under
// dbus-run-session), while the window is held by a modal window, a real message
// box or the photo viewer; callers that flood or send numbers out of range; and
// the screen-saver service asked for an inhibition without waiting.
#include "app/desktop/keep_awake.h"
#include "app/desktop/mpris.h"
#include "app/desktop/single_instance.h"
#include "app/desktop_open.h"
#include "photo/viewer/viewer_window.h"
#include "support/loop_gap.h"
#include "support/main_window.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

namespace {

const QString Mpris2Service = QString::fromLatin1(Mpris::ServiceName);
const QString Mpris2Path = QString::fromLatin1(Mpris::ObjectPath);
const QString Player = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString AppName = QStringLiteral("org.kavelo.Kavelo.handover");

// Counts the message boxes shown, and the most on screen at once.
class BoxCounter : public QObject {
public:
    int shown = 0;
    int mostAtOnce = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o)) {
            ++shown;
            mostAtOnce = std::max(mostAtOnce, int(visible().size()));
        }
        return false;
    }
    static QList<QMessageBox*> visible() {
        QList<QMessageBox*> boxes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) boxes << b;
        return boxes;
    }
};

class HandOverTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "run this test under dbus-run-session";
        mpris = new Mpris(form.get());
        ASSERT_TRUE(mpris->registered());
        instance = std::make_unique<session::Instance>(QDBusConnection::sessionBus(), AppName);
        ASSERT_TRUE(instance->claim());
        // As the program wires it.
        instance->setReceiver([this](const QStringList& addresses) {
            raiseMainWindow(*form);
            for (const QString& a : addresses)
                openFromDesktop(*form, a, true);
        });
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client")));
        qApp->installEventFilter(&boxes);
        // A message box runs its own event loop, deep inside whatever waits here:
        // what the test does while one is on screen runs from this timer.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            const QList<QMessageBox*> b = BoxCounter::visible();
            if (!b.isEmpty() && onBox) onBox(*b.first());
        });
        watch.start();
    }
    void TearDown() override {
        watch.stop();
        qApp->removeEventFilter(&boxes);
        for (QMessageBox* b : BoxCounter::visible())
            b->reject();
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        instance.reset();
        MainWindowTest::TearDown();
    }

    QDBusPendingCall handOver(const QString& address) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            AppName, QString::fromLatin1(session::ObjectPath),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
        m << QStringList{address} << QVariantMap();
        return client->asyncCall(m, 20000);
    }
    QDBusPendingCall mprisCall(const QString& method, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(Mpris2Service, Mpris2Path, Player, method);
        m.setArguments(args);
        return client->asyncCall(m, 20000);
    }
    static bool allAnswered(const QList<QDBusPendingCall>& calls) {
        for (const QDBusPendingCall& c : calls)
            if (!c.isFinished()) return false;
        return true;
    }
    static int errors(const QList<QDBusPendingCall>& calls) {
        int n = 0;
        for (const QDBusPendingCall& c : calls)
            n += c.isError() ? 1 : 0;
        return n;
    }
    // Closes the message box on screen, if one is.
    static bool closeBox() {
        const QList<QMessageBox*> b = BoxCounter::visible();
        if (b.isEmpty()) return false;
        b.first()->accept();
        return true;
    }
    QVariant get(const QString& name) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            Mpris2Service, Mpris2Path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        m << Player << name;
        QDBusPendingCall c = client->asyncCall(m, 10000);
        waitFor([&] { return c.isFinished(); }, 15000);
        return c.reply().arguments().value(0).value<QDBusVariant>().variant();
    }
    qlonglong positionUs() { return get(QStringLiteral("Position")).toLongLong(); }

    Mpris* mpris = nullptr; // owned by the window
    std::unique_ptr<session::Instance> instance;
    std::unique_ptr<QDBusConnection> client;
    BoxCounter boxes;
    QTimer watch;
    std::function<void(QMessageBox&)> onBox; // runs while a box is on screen
};

} // namespace

// Thousands of refused hand-overs and of OpenUri calls of a missing picture used
// to open one nested message box each until the stack ran out. Every call is
// answered while the first box is still on screen; one box of a kind is shown at
// a time, and what came meanwhile is folded into it.
TEST_F(HandOverTest, FloodsAreAnsweredAtOnceWithOneMessageOfAKind) {
    platform::stopScript(); // real message boxes
    const int n = 1500;
    const QString missing = QUrl::fromLocalFile(folder.file("gone.png")).toString();
    QList<QDBusPendingCall> calls;
    for (int i = 0; i < n; ++i) {
        calls << handOver(QStringLiteral("smb://example.org/film%1.mp4").arg(i));
        calls << mprisCall(QStringLiteral("OpenUri"), {missing});
    }
    // Each box is read and closed once every call has been answered.
    QStringList said;
    int shownWhenAllAnswered = -1;
    onBox = [&](QMessageBox& box) {
        if (!allAnswered(calls)) return;
        if (shownWhenAllAnswered < 0) shownWhenAllAnswered = boxes.shown;
        said << box.text();
        box.accept();
    };
    ASSERT_TRUE(waitFor([&] { return allAnswered(calls) && said.size() == 2; }, 60000));
    EXPECT_EQ(errors(calls), 0);
    EXPECT_EQ(shownWhenAllAnswered, 1) << "every call answered while the first box is on screen";
    // One of each kind, in whichever order the two connections' calls came.
    said.sort();
    EXPECT_TRUE(said.value(0).startsWith("Kavelo opens local files and http(s) addresses only"))
        << said.join('|').toStdString();
    EXPECT_EQ(said.value(1), "The file with this name in this folder is not present.");
    // A call after them all comes back once the queue is through: nothing more is shown.
    QDBusPendingCall last = mprisCall(QStringLiteral("OpenUri"), {QStringLiteral("ftp://x/y")});
    ASSERT_TRUE(waitFor([&] { return last.isFinished(); }));
    QTest::qWait(100); // the queue drains on the event loop's next turns
    EXPECT_EQ(boxes.shown, 2);
    EXPECT_EQ(boxes.mostAtOnce, 1);
    onBox = nullptr;
    platform::startScript();
}

// An OpenUri of a local file that cannot be played is answered before the
// message that says so has been read.
TEST_F(HandOverTest, AnUnplayableFileIsAnsweredAtOnce) {
    platform::stopScript();
    const QString bad = folder.file("broken.mp4");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Bytes of no kind: a text file would be refused before the engine.
        QByteArray junk;
        for (int i = 0; i < 1024; ++i)
            junk += QByteArray("\x00\xff\x13\x37", 4);
        f.write(junk);
    }
    QString said;
    bool answeredFirst = false;
    QDBusPendingCall c =
        mprisCall(QStringLiteral("OpenUri"), {QUrl::fromLocalFile(bad).toString()});
    onBox = [&](QMessageBox& box) {
        answeredFirst = c.isFinished();
        said = box.text();
        box.accept();
    };
    ASSERT_TRUE(waitFor([&] { return !said.isEmpty(); }, 15000));
    EXPECT_TRUE(answeredFirst) << "answered before the message was closed";
    EXPECT_FALSE(c.isError()) << c.error().message().toStdString();
    EXPECT_TRUE(said.contains("cannot be played")) << said.toStdString();
    onBox = nullptr;
    platform::startScript();
}

// Four films handed over while a modal window is open: when it closes, only the
// last one plays, with no Open dialog nobody asked for. A picture handed over
// while the viewer is open is shown there.
TEST_F(HandOverTest, FilesKeptWhileAWindowHoldsOpenInOrderTheLastFilmWinning) {
    QStringList films;
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
        films << fixtures::copyMedia("video320.mp4", folder.file(name));
    {
        QDialog modal(form.get());
        modal.setModal(true);
        modal.show();
        QList<QDBusPendingCall> calls;
        for (const QString& f : films)
            calls << handOver(session::fileAddress(f));
        ASSERT_TRUE(waitFor([&] { return allAnswered(calls); }));
        EXPECT_EQ(errors(calls), 0);
        QTest::qWait(200);
        EXPECT_TRUE(State().OpenFileName.isEmpty()) << "nothing opens under the modal window";
        modal.close();
    }
    ASSERT_TRUE(waitFor([&] { return State().OpenFileName == films.last() && State().Playing; }));
    EXPECT_TRUE(platform::script().unanswered.isEmpty()) << "no Open dialog";
    EXPECT_EQ(State().LastOpenedName, films.last());
    form->FormShortCut(Qt::Key_S);

    // Under a real message box the same: kept, then opened once it is closed.
    platform::stopScript();
    QDBusPendingCall c = QDBusPendingCall::fromCompletedCall(QDBusMessage());
    bool keptWhileShown = false;
    onBox = [&](QMessageBox& box) {
        if (!c.isFinished()) return; // answered while the box is on screen
        keptWhileShown = State().OpenFileName == films.last();
        box.accept();
    };
    QTimer::singleShot(0, form.get(), [&] {
        c = handOver(session::fileAddress(films.first()));
        platform::showMessage(form.get(), "held");
    });
    ASSERT_TRUE(waitFor([&] { return State().OpenFileName == films.first() && State().Playing; }));
    EXPECT_TRUE(keptWhileShown);
    onBox = nullptr;
    platform::startScript();
    form->FormShortCut(Qt::Key_S);

    // A picture while the viewer is open goes to the viewer.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString picture = folder.file("pic.png");
    ASSERT_TRUE(img.save(picture));
    form->pgClick();
    ASSERT_NE(form->PhotoWindow, nullptr);
    QDBusPendingCall p = handOver(session::fileAddress(picture));
    ASSERT_TRUE(waitFor([&] { return p.isFinished(); }));
    ASSERT_TRUE(
        waitFor([&] { return form->PhotoWindow && form->PhotoWindow->Label1->text() == picture; }));
    form->PhotoWindow->close();
}

// Seek and SetPosition take microseconds from the bus; values whose tenfold
// does not fit used to wrap round to a position inside the film.
TEST_F(HandOverTest, SeekAndSetPositionOutOfRangeLandNowhereInside) {
    platform::script().files.push_back({fixtures::media("video720.mp4")});
    form->poClick();
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    form->FormShortCut(Qt::Key_P); // paused, so the position stays
    ASSERT_TRUE(waitFor([] { return !State().Playing; }));
    const QString track =
        qdbus_cast<QVariantMap>(get(QStringLiteral("Metadata")).value<QDBusArgument>())
            .value(QStringLiteral("mpris:trackid"))
            .value<QDBusObjectPath>()
            .path();
    ASSERT_FALSE(track.isEmpty());
    // Ten times this is 2^64 + 5.0000004 s: wrapped, it would land at 5 s.
    const qlonglong wraps = 1844674407375955162LL;
    const qlonglong before = positionUs();
    ASSERT_LT(before, 2'000'000);
    for (const auto& [method, args] : std::initializer_list<std::pair<QString, QVariantList>>{
             {"SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), wraps}},
             {"SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), LLONG_MAX}},
             {"SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), LLONG_MIN}},
             {"Seek", {wraps}},
             {"Seek", {LLONG_MAX}}}) {
        QDBusPendingCall c = mprisCall(method, args);
        ASSERT_TRUE(waitFor([&] { return c.isFinished(); }));
        EXPECT_FALSE(c.isError()) << method.toStdString();
        EXPECT_LT(std::llabs(positionUs() - before), 1'000'000)
            << method.toStdString() << " " << args.last().toLongLong();
    }
    // Far back is the start.
    QDBusPendingCall c = mprisCall("Seek", {LLONG_MIN});
    ASSERT_TRUE(waitFor([&] { return c.isFinished(); }));
    EXPECT_TRUE(waitFor([&] { return positionUs() < 200'000; }, 5000));
    form->FormShortCut(Qt::Key_S);
}

namespace {
// The desktop's screen-saver service, slow to answer: Inhibit is answered
// after a while, with a new cookie each time; UnInhibit is noted.
class SlowScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit SlowScreenSaver(QDBusConnection bus) : m_bus(bus) {}
    QList<uint> released;
    int asked = 0;
public slots:
    uint Inhibit(const QString&, const QString&, const QDBusMessage& call) {
        ++asked;
        call.setDelayedReply(true);
        const uint cookie = 40 + uint(asked);
        QTimer::singleShot(400, this, [this, call, cookie] {
            m_bus.send(call.createReply(QVariantList{cookie}));
        });
        return 0;
    }
    void UnInhibit(uint cookie) { released << cookie; }

private:
    QDBusConnection m_bus;
};
} // namespace

// Playback never waits for the desktop to take the inhibition; one granted
// after playback has stopped again is given back.
TEST(KeepAwakeOnTheBus, AskedWithoutWaitingAndGivenBackWhenLate) {
    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("saver"));
    SlowScreenSaver saver(service);
    ASSERT_TRUE(service.registerObject(QStringLiteral("/ScreenSaver"), &saver,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    {
        KeepAwake awake;
        LoopGap gap;
        awake.setActive(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return awake.backend() == "screensaver"; }, 5000));
        EXPECT_LT(gap.longestMs(), LoopGap::LimitMs);
        awake.setActive(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return saver.released.size() == 1; }, 5000));
        EXPECT_EQ(saver.released.first(), 41u);

        // Turned off before the answer came: what it grants is given back at once.
        awake.setActive(true);
        awake.setActive(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return saver.released.size() == 2; }, 5000));
        EXPECT_EQ(saver.released.last(), 42u);
        EXPECT_EQ(awake.backend(), "");
    }
    service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("saver"));
}

#include "test_app_hand_over.moc"
