// Message texts as the user sees them.
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(DialogText, LineFeedThenCarriageReturnIsOneBreak) {
    EXPECT_EQ(platform::displayText("The file with such name already exists.\n\rREPLACE"),
              "The file with such name already exists.\nREPLACE");
    EXPECT_EQ(platform::displayText("a\n\r b\nc"), "a\n b\nc");
    EXPECT_EQ(platform::displayText("plain"), "plain");
}

TEST(DialogText, MessageBoxShowsOneBreak) {
    platform::stopScript();
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    platform::showMessage(nullptr, "first\n\rsecond");
    EXPECT_EQ(shown, "first\nsecond");
}
