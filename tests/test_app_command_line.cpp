// The command line: options, addresses, and where a named file opens.
#include "app/desktop/command_line.h"
#include "app/desktop/single_instance.h"
#include "app/translations.h"
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "platform/file_names.h"
#include "support/main_window.h"
#include "widgets/image_button.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {

CommandLine parse(const QStringList& args) {
    return parseCommandLine(QStringList{"/usr/bin/kavelo"} + args);
}

} // namespace

TEST(CommandLine, HelpVersionAndWrongOptions) {
    for (const char* opt : {"--help", "-h"}) {
        const CommandLine c = parse({opt});
        EXPECT_TRUE(c.exit);
        EXPECT_EQ(c.exitCode, 0);
        EXPECT_TRUE(c.out.startsWith("Usage: kavelo [options] [file...]\n")) << c.out.toStdString();
        EXPECT_TRUE(c.out.contains("--version"));
        EXPECT_TRUE(c.out.contains("KAVELO_DATA_DIR"));
        EXPECT_FALSE(c.out.contains("-platform")) << "Qt's own options stay out of the help";
    }
    const CommandLine v = parse({"--version"});
    EXPECT_TRUE(v.exit);
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_TRUE(v.out.startsWith("Kavelo ")) << v.out.toStdString();

    for (const QStringList& wrong :
         {QStringList{"--bogus"}, QStringList{"-x", "a.mp4"}, QStringList{"--version=3"}}) {
        const CommandLine c = parse(wrong);
        EXPECT_TRUE(c.exit) << wrong.join(' ').toStdString();
        EXPECT_EQ(c.exitCode, 2);
        EXPECT_TRUE(c.out.isEmpty());
        EXPECT_TRUE(c.err.startsWith("kavelo: ")) << c.err.toStdString();
        EXPECT_TRUE(c.err.contains("Usage: kavelo [options] [file...]")) << c.err.toStdString();
    }
}

// Said before the application object exists, yet in the user's language,
// Qt's own parts of the help and the errors too; English stays word for word.
TEST(CommandLine, HelpAndErrorsFollowTheLocale) {
    const auto parseIn = [](const QLocale& locale, const QStringList& args) {
        const app::EarlyTranslator translator(locale);
        return parseCommandLine(QStringList{"/usr/bin/kavelo"} + args,
                                [&](const char* context, const char* text) {
                                    return translator.translate(context, text);
                                });
    };
    struct Case {
        QLocale locale;
        QStringList help;              // lines the help holds
        const char *unknown, *refused; // the errors of "--bogus" and "ftp://host/a"
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany),
         {"Aufruf: kavelo [Optionen] [Datei...]",
          "Kavelo spielt Video- und Audiodateien ab und zeigt Bilder.",
          "Optionen:", "  -h, --help      Zeigt Hilfe zu den Kommandozeilenoptionen an.",
          "  --new-instance  Ein eigenes Programm starten, auch wenn Kavelo schon läuft",
          "Argumente:"},
         "kavelo: Unbekannte Option 'bogus'.\n\nAufruf: kavelo",
         "kavelo: Kavelo öffnet nur lokale Dateien und http(s)-Adressen, nicht „ftp://host/a“.\n"},
        {QLocale(QLocale::French, QLocale::France),
         {"Utilisation : kavelo [options] [fichier...]",
          "Options :", "  -v, --version   Affiche les informations de version.", "Arguments :"},
         "kavelo: Option inconnue « bogus ».\n\nUtilisation : kavelo",
         "kavelo: Kavelo n'ouvre que des fichiers locaux et des adresses http(s), pas « "
         "ftp://host/a "
         "».\n"},
        {QLocale::c(),
         {"Usage: kavelo [options] [file...]",
          "Options:", "  -h, --help      Displays help on commandline options.", "Arguments:"},
         "kavelo: Unknown option 'bogus'.\n\nUsage: kavelo",
         "kavelo: Kavelo opens local files and http(s) addresses only, not \"ftp://host/a\".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const CommandLine help = parseIn(c.locale, {"--help"});
        const QStringList lines = help.out.split(u'\n');
        EXPECT_EQ(lines.first(), c.help.first());
        for (const QString& line : c.help)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n"
                                              << help.out.toStdString();
        EXPECT_TRUE(parseIn(c.locale, {"--bogus"}).err.startsWith(QString::fromUtf8(c.unknown)))
            << parseIn(c.locale, {"--bogus"}).err.toStdString();
        const CommandLine refused = parseIn(c.locale, {"ftp://host/a"});
        EXPECT_EQ(refused.err, QString::fromUtf8(c.refused));
    }
    // Under C the help is the one made without any translation.
    EXPECT_EQ(parseIn(QLocale::c(), {"--help"}).out, parse({"--help"}).out);
}

TEST(CommandLine, FilesAndAddresses) {
    fixtures::ProgramFolder here; // the current folder
    fixtures::writeFile(here.file("a:b.mp4"), "x");
    struct Case {
        QStringList args;
        QString file;
        bool picture;
        bool refused;
        bool several = false;
    };
    QDir().mkpath(here.file("folder.mkv"));
    const Case cases[] = {
        {{}, {}, false, false},
        {{"clip.mp4"}, here.file("clip.mp4"), false, false}, // relative to the current folder
        {{"/m/Song.MP3"}, "/m/Song.MP3", false, false},
        {{"/m/photo.JPG"}, "/m/photo.JPG", true, false},
        {{"/m/drawing.wmf"}, "/m/drawing.wmf", true, false},
        {{"/m/scan.tiff", "/m/other.mp4"}, "/m/scan.tiff", false, false, true}, // a list
        {{"-platform", "offscreen", "/m/x.mkv"}, "/m/x.mkv", false, false},
        {{"--", "--odd name.mp4"}, here.file("--odd name.mp4"), false, false},
        {{"file:///m/a%20b.mp4"}, "/m/a b.mp4", false, false},
        {{"file://localhost/m/c.png"}, "/m/c.png", true, false},
        {{"a:b.mp4"}, here.file("a:b.mp4"), false, false}, // an existing file, not an address
        {{"file://server/share/x.mp4"}, {}, false, true},
        {{"https://example.org/v.mp4"}, "https://example.org/v.mp4", false, false, true},
        {{"HTTP://example.org/live"}, "HTTP://example.org/live", false, false, true},
        {{"smb://nas/films/x.mkv"}, {}, false, true},
        {{"smb://nas/x.mkv", "/m/y.mkv"}, "/m/y.mkv", false, true},    // the rest still opens
        {{"folder.mkv"}, here.file("folder.mkv"), false, false, true}, // a folder is a list
        {{"/m/list.m3u8"}, "/m/list.m3u8", false, false, true},
        {{"/m/list.XSPF"}, "/m/list.XSPF", false, false, true},
    };
    for (const Case& c : cases) {
        const CommandLine r = parse(c.args);
        const QString what = c.args.join(' ');
        EXPECT_FALSE(r.exit) << what.toStdString();
        EXPECT_EQ(r.file, c.file) << what.toStdString();
        EXPECT_EQ(r.picture, c.picture) << what.toStdString();
        EXPECT_EQ(r.several, c.several) << what.toStdString();
        EXPECT_EQ(!r.refused.isEmpty(), c.refused) << what.toStdString();
        if (c.refused) {
            EXPECT_TRUE(r.refused.contains(c.args.first())) << r.refused.toStdString();
            EXPECT_TRUE(r.err.contains(r.refused));
        }
    }
    // Every file in the order given, made absolute.
    EXPECT_EQ(parse({"b.mp4", "/m/a.mp4", "https://h/c", "file:///m/d%20e.mkv"}).files,
              (QStringList{here.file("b.mp4"), "/m/a.mp4", "https://h/c", "/m/d e.mkv"}));
}

// main() hands the arguments over decoded with platform::decodeFileName, so a
// name that is not UTF-8 arrives with its bytes and must leave with them.
TEST(CommandLine, NamesThatAreNotUtf8KeepTheirBytes) {
    fixtures::ProgramFolder here;
    fixtures::RawNames names;
    using platform::decodeFileName;
    using platform::encodeFileName;
    const QByteArray film = names.write(here.path(), "film\xff.mp4", "x");
    const QByteArray pic = names.write(here.path(), "pic:\xe9.JPG", "x");
    struct Case {
        QString arg;
        QByteArray file;
        bool picture;
    };
    const Case cases[] = {
        {decodeFileName("film\xff.mp4"), film, false}, // relative to the current folder
        {decodeFileName(film), film, false},
        {decodeFileName("pic:\xe9.JPG"), pic, true}, // exists: not taken for an address
        {"file://" + QString::fromLatin1(film.toPercentEncoding("/")), film, false},
        {decodeFileName("/m/sub\xfe/../x\x80.mkv"), "/m/x\x80.mkv", false},
    };
    for (const Case& c : cases) {
        const CommandLine r = parse({c.arg});
        EXPECT_TRUE(r.refused.isEmpty()) << r.refused.toStdString();
        EXPECT_EQ(encodeFileName(r.file), c.file) << c.file.toPercentEncoding("/").toStdString();
        EXPECT_EQ(r.picture, c.picture) << c.file.toStdString();
    }
}

TEST(CommandLine, NewInstanceAndWhatALaterStartHandsOver) {
    using platform::decodeFileName;
    using platform::encodeFileName;
    const CommandLine n = parse({"--new-instance", "a.mp4"});
    EXPECT_TRUE(n.newInstance);
    EXPECT_FALSE(n.exit);
    EXPECT_TRUE(n.file.endsWith("/a.mp4")) << n.file.toStdString();
    EXPECT_FALSE(parse({"a.mp4"}).newInstance);
    EXPECT_TRUE(parse({"--help"}).out.contains("--new-instance"));
    EXPECT_EQ(parse({"http://host/a.mp4"}).given, "http://host/a.mp4");

    // The running program reads the address back as the very same path.
    for (const QByteArray& raw : {QByteArray("/tmp/a b#1%?x.mp4"), QByteArray("/tmp/caf\xe9.mp3"),
                                  QByteArray("/tmp/\xc3\xbc/x.png")}) {
        const QString address = session::fileAddress(decodeFileName(raw));
        EXPECT_TRUE(address.startsWith("file:///")) << address.toStdString();
        const CommandLine c = parseCommandLine({"kavelo", "--", address});
        EXPECT_EQ(encodeFileName(c.file), raw) << address.toStdString();
    }

    // One name per data folder: the default folder's is the program's id.
    const QString home = "/home/u/.local/share/kavelo";
    EXPECT_EQ(session::busName(home, home), "org.kavelo.Kavelo");
    const QString a = session::busName("/tmp/a", home), b = session::busName("/tmp/b", home);
    EXPECT_NE(a, b);
    for (const QString& name : {a, b})
        EXPECT_TRUE(QRegularExpression(R"(^org\.kavelo\.Kavelo\.folder[0-9a-f]{16}$)")
                        .match(name)
                        .hasMatch())
            << name.toStdString();
}

// The real program: what a shell or a launcher sees.
TEST(CommandLine, ProgramExitsWithoutADisplay) {
    struct Case {
        QStringList args;
        int code;
        const char* out;
        const char* err;
        const char* lang; // LANG
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: kavelo", "", "C"},
        {{"--version"}, 0, "Kavelo ", "", "C"},
        {{"--no-such-option"}, 2, "", "Unknown option 'no-such-option'", "C"},
        {{"--help"}, 0, "Aufruf: kavelo [Optionen] [Datei...]", "", "de_DE.UTF-8"},
        {{"--no-such-option"}, 2, "", "Option inconnue « no-such-option »", "fr_FR.UTF-8"},
    };
    for (const Case& c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"LC_ALL", "LANGUAGE", "LC_MESSAGES"})
            env.remove(QLatin1String(v));
        env.insert("LANG", QLatin1String(c.lang));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.start(KAVELO_BINARY, c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QString::fromUtf8(c.out)))
            << c.lang;
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(c.err)))
            << c.lang;
    }
}

TEST_F(MainWindowTest, APictureOnTheCommandLineOpensInThePhotoViewer) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(folder.file("pics/b.jpg")) ||
                (QDir().mkpath(folder.file("pics")) && img.save(folder.file("pics/b.jpg"))));
    img.save(folder.file("pics/a.png"));
    form->OpenCommandLinePicture(folder.file("pics/b.jpg"));
    ASSERT_NE(form->PhotoWindow, nullptr);
    EXPECT_FALSE(form->pg->isEnabled());
    EXPECT_TRUE(waitFor([] { return !State().PhotoRequest; }, 5000));
    EXPECT_EQ(Photo().PhotoIndex, 1);
    EXPECT_TRUE(platform::script().unanswered.isEmpty()) << "no open dialog was asked";
    form->PhotoWindow->close();

    form->OpenCommandLinePicture(folder.file("pics/gone.jpg"));
    EXPECT_EQ(platform::script().messages,
              QStringList{"The file with this name in this folder is not present."});
    EXPECT_EQ(form->PhotoWindow, nullptr);
}

TEST_F(MainWindowTest, APictureWhoseNameIsNotUtf8OpensInThePhotoViewer) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(img.save(&buffer, "JPG"));
    }
    ASSERT_TRUE(QDir().mkpath(folder.file("raw")));
    fixtures::RawNames names;
    const QString file =
        platform::decodeFileName(names.write(folder.file("raw"), "b\xff.jpg", jpeg));
    form->OpenCommandLinePicture(file);
    ASSERT_NE(form->PhotoWindow, nullptr);
    EXPECT_TRUE(waitFor([] { return !State().PhotoRequest; }, 5000));
    EXPECT_EQ(Photo().PhotoFiles, QStringList{file});
    EXPECT_EQ(Photo().PhotoIndex, 0);
    EXPECT_EQ(Photo().PhotoWidth, 64);
    EXPECT_TRUE(platform::script().messages.isEmpty());
    form->PhotoWindow->close();
}
