// Kavelo: reads the command line, then starts the main window; a file named on
// the command line opens as a dropped file would, a picture in the photo viewer;
// with a Kavelo already running, it opens there instead.
#include "app/desktop/command_line.h"
#include "app/desktop/mpris.h"
#include "app/desktop/screen_profile.h"
#include "app/desktop/single_instance.h"
#include "app/desktop_open.h"
#include "app/main_window.h"
#include "app/translations.h"
#include "engine/media_engine.h"
#include "photo/codecs/imaging.h"
#include "photo/viewer/viewer_window.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/process_locale.h"
#include "widgets/accessibility.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QImageReader>
#include <QTimer>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    // Read before the application object exists, so --help works without a display.
    // The raw bytes, not QCoreApplication::arguments(): a file name that is not
    // UTF-8 must stay the name of its file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << platform::decodeFileName(argv[i]);
    // Its help and errors in the user's language, as the windows' texts will be.
    const CommandLine cl = [&arguments] {
        const app::EarlyTranslator translator;
        return parseCommandLine(arguments, [&translator](const char* context, const char* text) {
            return translator.translate(context, text);
        });
    }();
    if (!cl.err.isEmpty()) std::fputs(qPrintable(cl.err), stderr);
    if (cl.exit) {
        std::fputs(qPrintable(cl.out), stdout);
        return cl.exitCode;
    }

    // One program per user session and data folder: a later start hands its file
    // to the running one and ends here, before it starts the player or shows a
    // window. The answer is awaited briefly: a hung first program does not hold
    // this start up, which then runs on its own.
    session::Instance instance(
        QDBusConnection::sessionBus(),
        session::busName(platform::dataFolderPath(), platform::defaultDataFolderPath()));
    if (!cl.newInstance && !instance.claim()) {
        QStringList handed;
        for (const QString& f : cl.files)
            handed << (f.startsWith(u'/') ? session::fileAddress(f) : f);
        if (handed.isEmpty() && !cl.given.isEmpty())
            handed << cl.given; // the running program says why it does not open it
        if (instance.handOver(handed)) return 0;
    }

    // A film on the command line starts loading (the player library first)
    // before the application object exists, while the window is built.
    const bool film = cl.refused.isEmpty() && !cl.picture && !cl.several && !cl.file.isEmpty();
    const bool localeSettled = platform::settleLocaleBeforeApplication();
    if (film && localeSettled) TdxMediaPlayer::StartEarly(cl.file);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kavelo.Kavelo"));
    app::installTranslations();      // before any window builds its texts
    std::setlocale(LC_NUMERIC, "C"); // libmpv refuses to start under another numeric locale
    photo::initImaging();            // the readers' allocation limit, behind the photo budgets
    desktop::followScreenProfile();  // before any picture is decoded
    if (film && !localeSettled) TdxMediaPlayer::StartEarly(cl.file);
    TdxMediaPlayer::EarlyPlatformKnown();

    QApplication::setWindowIcon(pictures::programIcon());
    widgets::installAccessibility();

    TMainForm form;
    Mpris mediaControls(&form); // media keys and the desktop's media widgets
    instance.setReceiver([&form](const QStringList& addresses) {
        raiseMainWindow(form);
        if (!addresses.isEmpty()) openFromDesktop(form, addresses, true);
    });
    form.show();
    // Without a film to play, the player library loads once the window is up;
    // started with a picture, once the viewer has shown it (loading its
    // libraries would compete with the viewer's list and decode).
    if (!film && !cl.picture) QTimer::singleShot(200, [] { TdxMediaPlayer::Preload(); });
    const auto openGiven = [&form, cl] {
        if (!cl.refused.isEmpty()) platform::showMessage(&form, cl.refused);
        if (cl.several) {
            form.OpenSeveral(cl.files);
        } else if (cl.picture) {
            form.OpenCommandLinePicture(cl.file);
            if (!form.PhotoWindow) {
                TdxMediaPlayer::Preload();
                return;
            }
            // Queued: after the picture's paint.
            const auto once = Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection);
            for (auto signal : {&TForm7g::opened, &TForm7g::closed})
                QObject::connect(
                    form.PhotoWindow, signal, &form, [] { TdxMediaPlayer::Preload(); }, once);
        } else if (!cl.file.isEmpty()) {
            form.OpenCommandLineFile(cl.file);
        }
    };
    // A picture's viewer is shown at once: its deferred open counts from its
    // showing, so every moment before it is a moment later on screen.
    if (cl.picture && cl.refused.isEmpty())
        openGiven();
    else
        QTimer::singleShot(0, &form, openGiven);
    const int code = app.exec();
    instance.release(); // while the bus connection is still up
    return code;
}
