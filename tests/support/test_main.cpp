// Test main: one QApplication per test process, on the offscreen platform
// unless the environment names another (the end-to-end test uses Xvfb).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv needs the C numeric locale
    // A main window made outside a ProgramFolder still never writes into the
    // user's own data folder.
    QTemporaryDir data;
    qputenv("KAVELO_DATA_DIR", QFile::encodeName(data.path()));
    // Nor into the user's thumbnail cache: the preview reads and writes one.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    return RUN_ALL_TESTS();
}
