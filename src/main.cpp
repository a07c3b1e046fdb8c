// Kavelo: starts the main window; a file named on the command line opens as
// a dropped file would.
#include "app/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavelo"));
    std::setlocale(LC_NUMERIC, "C");        // libmpv refuses to start under another numeric locale
    QImageReader::setAllocationLimit(4096); // MB: photos up to about 1 gigapixel decode

    TMainForm form;
    form.show();
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty()) {
        const QString file = QFileInfo(args.first()).absoluteFilePath();
        QTimer::singleShot(0, &form, [&form, file] { form.OpenCommandLineFile(file); });
    }
    return app.exec();
}
