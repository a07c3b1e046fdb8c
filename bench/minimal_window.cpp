// The start-up baselines of the playback benchmark: the smallest Qt program
// with a window, built twice: linking libmpv at load time (and creating no
// player), and with Qt alone (KAVELO_QT_ONLY).
// Usage: minimal_window
#include <QApplication>
#include <QWidget>
#ifndef KAVELO_QT_ONLY
#include <mpv/client.h>
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
#ifdef KAVELO_QT_ONLY
    w.setWindowTitle(QStringLiteral("Minimal Qt"));
#else
    // The library is really linked and loaded.
    w.setWindowTitle(QStringLiteral("Minimal %1").arg(mpv_client_api_version()));
#endif
    w.resize(513, 385);
    w.show();
    return app.exec();
}
