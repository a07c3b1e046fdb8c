// Addresses through the real main window and mpv's real video output, in an X
// server of its own (tests/x11_run.sh): a film served by Python's http.server
// on 127.0.0.1 plays from its address, the window takes the video's size and
// the picture is read back from the screen; an address that fails says why on
// the caption line; a stopped stream keeps its address in its stop record.
#include "records/record_folder.h"
#include "records/stop_records.h"
#include "resume/suspended_films_window.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

namespace {

// python3 -m http.server on a free port of 127.0.0.1, serving folder.
class HttpServer {
public:
    explicit HttpServer(const QString& folder) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("python3"), {"-u", "-m", "http.server", "0", "--bind",
                                                    "127.0.0.1", "--directory", folder});
        static const QRegularExpression port(QStringLiteral(R"(port (\d+))"));
        QByteArray out;
        QDeadlineTimer t(10000);
        while (!t.hasExpired() && !port.match(QString::fromUtf8(out)).hasMatch()) {
            m_process.waitForReadyRead(200);
            out += m_process.readAll();
        }
        m_port = port.match(QString::fromUtf8(out)).captured(1).toInt();
    }
    ~HttpServer() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString address(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(name);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

// Red pixels in a screen area (the red box of box.mp4).
int redPixels(const QRect& r) {
    const QImage img = QGuiApplication::primaryScreen()
                           ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                           .toImage();
    int n = 0;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

class Streams : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        if (form && form->ps->isEnabled()) form->psClick();
        MainWindowTest::TearDown();
    }
};

} // namespace

TEST_F(Streams, AFilmServedOverHttpPlaysFromItsAddress) {
    HttpServer server(QFileInfo(fixtures::media("box.mp4")).absolutePath());
    ASSERT_GT(server.port(), 0);
    const QString address = server.address("box.mp4");
    form->OpenSeveral({address});
    ASSERT_TRUE(waitFor([] { return State().Playing; }))
        << form->panelVideo->caption().toStdString();
    EXPECT_TRUE(platform::script().messages.isEmpty())
        << platform::script().messages.join('|').toStdString();
    EXPECT_EQ(State().OpenFileName, address);
    EXPECT_EQ(State().CurrentFileTitle, "box.mp4");
    // Sized to the video as a file is: 640 x 360 and the panel below it.
    EXPECT_EQ(form->panelVideo->width(), 640);
    EXPECT_EQ(form->panelVideo->height(), 360);
    EXPECT_FALSE(form->pv->isEnabled()) << "a stream has no edit record";
    const QRect onScreen(form->panelVideo->mapToGlobal(QPoint(0, 0)), form->panelVideo->size());
    // The box covers a quarter of the picture: a sixteenth of the samples at least.
    EXPECT_TRUE(waitFor([&] { return redPixels(onScreen) > 160 * 90 / 16 * 8 / 10; }, 8000))
        << redPixels(onScreen);

    // Stopped with N, its record keeps the address unchanged.
    form->pnClick();
    const auto names = records::listRecordNames(DataPath(records::FilmStopFolder));
    ASSERT_TRUE(names && names->size() == 1) << (names ? names->join('|').toStdString() : "none");
    const auto bytes =
        records::readRecord(DataPath(records::FilmStopFolder) + "/" + names->first(), nullptr);
    ASSERT_TRUE(bytes);
    const auto record = records::decodeFilmStop(*bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->path, address);

    // Resumed from the list of stopped films (N again), it plays from its address.
    whenShown<TForm11>(Form11, [](TForm11& w) {
        w.Memo1->setCaret(0);
        w.Panel1Click();
    });
    form->pnClick();
    EXPECT_TRUE(waitFor([] { return State().Playing; }));
    EXPECT_EQ(State().OpenFileName, address);
    EXPECT_TRUE(platform::script().messages.isEmpty())
        << platform::script().messages.join('|').toStdString();
}

TEST_F(Streams, AnAddressThatFailsSaysWhyOnTheCaptionLine) {
    HttpServer server(QDir::tempPath());
    ASSERT_GT(server.port(), 0);
    form->OpenSeveral({server.address("no-such-film.mp4")});
    EXPECT_TRUE(waitFor(
        [&] { return form->panelVideo->caption().startsWith("The address cannot be opened: "); },
        30000))
        << form->panelVideo->caption().toStdString();
    EXPECT_TRUE(platform::script().messages.isEmpty())
        << platform::script().messages.join('|').toStdString();
    EXPECT_TRUE(form->po->isEnabled());
    // The server's answer when mpv logged it before the load ended (its log
    // and its events come on separate roads), else mpv's own reason.
    const QString caption = form->panelVideo->caption();
    EXPECT_TRUE(caption == "The address cannot be opened: HTTP error 404 File not found" ||
                caption == "The address cannot be opened: loading failed")
        << caption.toStdString();
}

// The menu item "To open an address" (key Insert) asks for one line through the
// dialogs seam; a playlist's address entry plays among its files.
TEST_F(Streams, AnAddressTypedOrListedPlays) {
    HttpServer server(QFileInfo(fixtures::media("box.mp4")).absolutePath());
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(form->OpenAddress->text(), "To open an address - Insert");
    platform::script().texts.push_back({true, "ftp://host/film.mp4"});
    form->AddedShortCut(Qt::Key_Insert);
    EXPECT_EQ(platform::script().messages,
              QStringList{"\"ftp://host/film.mp4\" is not an http:// or https:// address"});
    platform::script().messages.clear();
    platform::script().texts.push_back({true, "  " + server.address("box.mp4") + " "});
    form->AddedShortCut(Qt::Key_Insert);
    ASSERT_TRUE(waitFor([] { return State().Playing; }));
    EXPECT_EQ(State().OpenFileName, server.address("box.mp4"));
    form->psClick();

    const QString list =
        fixtures::writeFile(folder.file("mixed.m3u8"),
                            "#EXTM3U\n" + server.address("box.mp4").toUtf8() + "\nclip.mp4\n");
    fixtures::copyMedia("short1.mp4", folder.file("clip.mp4"));
    form->OpenSeveral({list});
    QStringList titles;
    QDeadlineTimer t(30000);
    int last = -1;
    while (State().ListPlaying && !t.hasExpired()) {
        if (State().ListStarted && State().ListIndex != last) {
            last = State().ListIndex;
            titles << State().CurrentFileTitle;
            if (last == 1) form->FormShortCut(Qt::Key_Right); // on to the next clip
        }
        QTest::qWait(10);
    }
    EXPECT_EQ(titles, (QStringList{"box.mp4", "clip.mp4"}));
}
