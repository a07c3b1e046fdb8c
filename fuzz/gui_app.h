#pragma once
// For a harness that draws text: the application object fonts need (on the
// offscreen platform), and fontconfig's cache left out of the leak report.
#include <QGuiApplication>
#include <cstdlib>

// Fontconfig keeps what it looked up for a font name for the life of the
// process; that is its cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Text records need fonts, and fonts need the application object.
    static QGuiApplication app(*argc, *argv);
    return 0;
}
