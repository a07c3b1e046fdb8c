// The start-up baseline of the playback benchmark: the smallest Qt program
// with a window that links libmpv (and creates no player), as the program
// does before a file is opened. Usage: minimal_window
#include <QApplication>
#include <QWidget>
#include <mpv/client.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    // The library is really linked and loaded.
    w.setWindowTitle(QStringLiteral("Minimal %1").arg(mpv_client_api_version()));
    w.resize(513, 385);
    w.show();
    return app.exec();
}
