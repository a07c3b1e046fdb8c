#pragma once
// The photo viewer tests' fixture: a fresh request on a 1280x1024 screen, the
// dialogs answered by the script, a temporary folder, and the viewer closed
// (and deleted) after each test.

#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "support/photo_request.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Asked() = {};
        Asked().ScreenWidth = 1280;
        Asked().ScreenHeight = 1024;
        platform::startScript();
        d = dir.path();
    }
    void TearDown() override {
        if (v) v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::stopScript();
    }
    // The viewer, made and shown on first need.
    TForm7g* viewer() {
        if (!v) {
            v = new TForm7g(nullptr, Asked());
            v->show();
        }
        return v;
    }
    // Opens a picture with the viewer's open button, the script choosing it.
    void openPicture(const QString& path) {
        platform::script().files.push_back({path});
        viewer()->Panel6Click();
    }
    QTemporaryDir dir;
    QString d;
    QPointer<TForm7g> v; // gone once a test closes it (it deletes itself)
};
