// Kavelo: reads the command line, then starts the main window; a file named on
// the command line opens as a dropped file would, a picture in the photo viewer.
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/mpris.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "photo/imaging.h"
#include "platform/process_locale.h"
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
    const CommandLine cl = parseCommandLine(arguments);
    if (!cl.err.isEmpty()) std::fputs(qPrintable(cl.err), stderr);
    if (cl.exit) {
        std::fputs(qPrintable(cl.out), stdout);
        return cl.exitCode;
    }

    // A film on the command line starts loading (the player library first)
    // before the application object exists, while the window is built.
    const bool film = cl.refused.isEmpty() && !cl.picture && !cl.file.isEmpty();
    const bool localeSettled = platform::settleLocaleBeforeApplication();
    if (film && localeSettled) TdxMediaPlayer::StartEarly(cl.file);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kavelo.Kavelo"));
    std::setlocale(LC_NUMERIC, "C");        // libmpv refuses to start under another numeric locale
    photo::initImaging(); // the readers' allocation limit, behind the photo budgets
    if (film && !localeSettled) TdxMediaPlayer::StartEarly(cl.file);
    TdxMediaPlayer::EarlyPlatformKnown();

    QApplication::setWindowIcon(pictures::programIcon());

    TMainForm form;
    Mpris mediaControls(&form); // media keys and the desktop's media widgets
    form.show();
    // Without a film to play, the player library loads once the window is up.
    if (!film) QTimer::singleShot(200, [] { TdxMediaPlayer::Preload(); });
    QTimer::singleShot(0, &form, [&form, cl] {
        if (!cl.refused.isEmpty())
            platform::showMessage(&form, cl.refused);
        else if (cl.picture)
            form.OpenCommandLinePicture(cl.file);
        else if (!cl.file.isEmpty())
            form.OpenCommandLineFile(cl.file);
    });
    return app.exec();
}
