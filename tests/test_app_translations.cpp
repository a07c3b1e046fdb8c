// The program's texts in the user's language: English unchanged under C and
// English locales, German and French from the locale the program starts in,
// Qt's own dialogs included.
#include "app/commands.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/translations.h"
#include "photo/tools/tool_rules.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/fixtures.h"
#include "texts/program_texts.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What one start of the program shows: the popup menu's items, a button's
// hint, the help window and a message, with Qt's own Cancel button beside.
struct Shown {
    // Only the menu's top level: entries inside submenus are not collected.
    QStringList menu;
    QString exitHint;
    QString helpTitle;
    // Stays empty, like helpTitle, if no help window came up, so the text checks then fail instead
    // of the test crashing.
    QString helpText;
    // The last message the script recorded; empty in a build that has a program site, so tests
    // compare it only when ProgramSiteAddress() is empty.
    QString message;
    QString qtCancel;
    QString videoCaption; // the video panel's load state, as shown
};

// Builds a new main form on each call and copies out what it shows. Translations must be installed
// beforehand, as texts set while the form is built take the language in force at that moment.
Shown showAll() {
    fixtures::ProgramFolder folder;
    // Fixed metrics keep the form independent of the screen the test runs on. They and the script
    // are process-wide, so both are set before the form exists and undone at the end.
    platform::setScreenMetricsForTest(platform::ScreenMetrics{1280, 1024, 984});
    platform::startScript();
    Shown s;
    {
        // The inner block destroys the form, and the help window's texts are copied before that,
        // while the script and the screen metrics are still in place.
        auto form = std::make_unique<TMainForm>();
        form->show();
        for (QAction* a : form->Menu1->actions())
            s.menu << a->text();
        s.exitHint = form->pe->toolTip();
        s.videoCaption = form->panelVideo->shownCaption();
        form->phClick();
        if (form->HelpWindow) {
            s.helpTitle = form->HelpWindow->windowTitle();
            s.helpText = form->HelpWindow->findChild<QPlainTextEdit*>()->toPlainText();
        }
        // "Program site" in a build without one answers with a message.
        if (ProgramSiteAddress().isEmpty()) {
            // Asked only without a site address, since that is the case answered by a message,
            // which the script records instead of waiting for a user.
            form->mmcpClick();
            if (!platform::script().messages.isEmpty())
                s.message = platform::script().messages.last();
        }
    }
    // Never shown: adding the standard button is enough for Qt to give it a label, and that label
    // comes from Qt's own translations, not the program's.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    s.qtCancel = box.button(QMessageBox::Cancel)->text();
    platform::stopScript();
    platform::setScreenMetricsForTest(std::nullopt);
    return s;
}

} // namespace

// Under C (and under English, which has no translation file) every text is
// the program's own English, word for word.
TEST(Translations, EnglishTextsStayAsTheyAre) {
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        // False means that no translation was installed, which is the expected result for both
        // locales and not a failure.
        EXPECT_FALSE(app::installTranslations(locale)) << locale.name().toStdString();
        const Shown s = showAll();
        EXPECT_TRUE(s.menu.contains(QStringLiteral("The big screen - M")));
        EXPECT_TRUE(s.menu.contains(QStringLiteral("Installation of speed of reproduction")));
        EXPECT_TRUE(s.menu.contains(QStringLiteral("To open lists of video - F7")));
        EXPECT_TRUE(s.menu.contains(QStringLiteral("Exit - E")));
        EXPECT_EQ(s.exitHint, QStringLiteral("Exit - E"));
        EXPECT_EQ(s.videoCaption, QStringLiteral("VIDEO IS NOT LOADED"));
        EXPECT_EQ(s.helpTitle, QStringLiteral("Kavelo Help"));
        EXPECT_TRUE(s.helpText.startsWith(QStringLiteral("KAVELO - HELP\n\nKavelo plays video")));
        EXPECT_TRUE(s.helpText.contains(
            QStringLiteral("\n  F9 - your own list of video files, a simple list of favourites.\n")));
        if (ProgramSiteAddress().isEmpty()) {
            EXPECT_EQ(s.message, QStringLiteral("This build of Kavelo has no program site."));
        }
        // The table of fixed texts and the photo tools' texts.
        EXPECT_EQ(texts::NotAList(), QStringLiteral("This file is not the list of video"));
        EXPECT_EQ(texts::LoudnessStored(), QStringLiteral("THE LEVEL OF LOUDNESS IS ESTABLISHED"));
        EXPECT_EQ(photo::ReadyText(), QStringLiteral("IT IS READY"));
        EXPECT_EQ(photo::NumberZeroText(), QStringLiteral("Number zero"));
        // The extension is set into the sentence: ".gif" gives "... to a format .gif type".
        EXPECT_EQ(photo::notTransformedText(QStringLiteral(".gif")),
                  QStringLiteral("This file will not be transformed to a format .gif type"));
    }
    // Leaves the process without a translation for whatever test runs next.
    app::installTranslations(QLocale::c());
}

// Started under a locale, in a process of its own (Qt reads the locale once
// per process): the expected language comes in KAVELO_EXPECT_LANGUAGE.
TEST(TranslationsChild, FollowsTheLocale) {
    // The variable is set by the parent test for each child it starts. In an ordinary run of all
    // the tests it is absent, and this one is skipped.
    const QByteArray expected = qgetenv("KAVELO_EXPECT_LANGUAGE");
    if (expected.isEmpty()) GTEST_SKIP() << "run by Translations.FollowTheLocale";
    // The locale is a real one, not only a name Qt reads.
    if (!qEnvironmentVariableIsEmpty("LANG") && qgetenv("LANG") != "C") {
        // setlocale returns null for a locale the system does not have. Checking it here names the
        // cause, where otherwise only wrong texts would be seen further down.
        EXPECT_NE(std::setlocale(LC_MESSAGES, ""), nullptr) << qgetenv("LANG").constData();
    }
    // Called without a locale, so the language comes from the environment the parent prepared. It
    // has to precede showAll(), which builds the form.
    const bool translated = app::installTranslations();
    const Shown s = showAll();
    if (expected == "en") {
        EXPECT_FALSE(translated);
        EXPECT_EQ(s.exitHint, QStringLiteral("Exit - E"));
        EXPECT_TRUE(s.menu.contains(QStringLiteral("The big screen - M")));
        EXPECT_EQ(s.qtCancel, QStringLiteral("Cancel"));
    } else if (expected == "de") {
        EXPECT_TRUE(translated);
        EXPECT_TRUE(s.menu.contains(QStringLiteral("Vollbild - M")))
            << s.menu.join(u'|').toStdString();
        EXPECT_TRUE(s.menu.contains(QStringLiteral("Wiedergabegeschwindigkeit einstellen")));
        EXPECT_TRUE(s.menu.contains(QStringLiteral("Beenden - E")));
        EXPECT_EQ(s.exitHint, QStringLiteral("Beenden - E"));
        EXPECT_EQ(s.helpTitle, QStringLiteral("Kavelo-Hilfe"));
        EXPECT_EQ(s.videoCaption, QStringLiteral("VIDEO NICHT GELADEN"));
        EXPECT_TRUE(s.helpText.startsWith(QStringLiteral("KAVELO - HILFE\n\nKavelo spielt")));
        EXPECT_TRUE(
            s.helpText.contains(QStringLiteral("  H - diese Hilfe. E - das Programm beenden.\n")));
        if (ProgramSiteAddress().isEmpty()) {
            EXPECT_EQ(s.message, QStringLiteral("Diese Ausgabe von Kavelo hat keine Website."));
        }
        EXPECT_EQ(s.qtCancel, QStringLiteral("Abbrechen"));
        EXPECT_EQ(photo::ReadyText(), QStringLiteral("FERTIG"));
        EXPECT_EQ(texts::ChooseLine(), QStringLiteral("Wählen Sie eine Zeile"));
    } else if (expected == "fr") {
        EXPECT_TRUE(translated);
        EXPECT_TRUE(s.menu.contains(QStringLiteral("Plein écran - M")))
            << s.menu.join(u'|').toStdString();
        EXPECT_EQ(s.exitHint, QStringLiteral("Quitter - E"));
        EXPECT_EQ(s.helpTitle, QStringLiteral("Aide de Kavelo"));
        EXPECT_TRUE(s.helpText.startsWith(QStringLiteral("KAVELO - AIDE\n\n")));
        if (ProgramSiteAddress().isEmpty()) {
            EXPECT_EQ(s.message, QStringLiteral("Cette version de Kavelo n'a pas de site."));
        }
        EXPECT_EQ(s.qtCancel, QStringLiteral("Annuler"));
    } else {
        // Without this branch a misspelt language would match none of the cases, and the child
        // would pass having checked no text.
        ADD_FAILURE() << "unknown language " << expected.constData();
    }
}

namespace {
// The folder of generated locales when the system lacks de_DE and fr_FR (LOCPATH).
QString ensureLocales(QTemporaryDir& dir) {
    // Gives an empty path when both locales are installed. Otherwise it generates the two of them
    // inside dir, which belongs to the caller and must outlive every process that uses them.
    QProcess list;
    list.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    list.waitForFinished();
    // Lower-cased because the listing writes names such as "de_DE.utf8", and the search below
    // should not depend on their case.
    const QString have = QString::fromLocal8Bit(list.readAllStandardOutput()).toLower();
    if (have.contains(QLatin1String("de_de.utf8")) && have.contains(QLatin1String("fr_fr.utf8")))
        return {};
    for (const char* name : {"de_DE", "fr_FR"}) {
        QProcess def;
        // The output is named like the LANG values in the table, "de_DE.UTF-8" for instance, so
        // that it is found under that name through LOCPATH.
        def.start(QStringLiteral("localedef"),
                  {QStringLiteral("-i"), QLatin1String(name), QStringLiteral("-f"),
                   QStringLiteral("UTF-8"),
                   dir.filePath(QLatin1String(name) + QLatin1String(".UTF-8"))});
        def.waitForFinished(60000);
        EXPECT_EQ(def.exitCode(), 0) << name << def.readAllStandardError().constData();
    }
    return dir.path();
}
} // namespace

TEST(Translations, FollowTheLocale) {
    // Removed with its contents when the test ends, so it is declared here, outside the loop, to
    // last until the final child has finished.
    QTemporaryDir locales;
    const QString locpath = ensureLocales(locales);
    struct Case {
        // An empty string in this or the next field leaves that variable unset in the child; LANG
        // is set in every row.
        const char* language; // LANGUAGE
        const char* messages; // LC_MESSAGES
        const char* lang;     // LANG
        const char* expected;
    } cases[] = {
        {"", "", "de_DE.UTF-8", "de"},
        {"", "", "fr_FR.UTF-8", "fr"},
        {"", "de_DE.UTF-8", "C", "de"},
        {"fr", "", "de_DE.UTF-8", "fr"}, // LANGUAGE comes first
        {"", "", "C", "en"},
        {"en", "", "de_DE.UTF-8", "en"}, // an English LANGUAGE keeps the English texts
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Cleared first so that the row alone decides. LC_ALL is not set again, since it would
        // outrank LC_MESSAGES and LANG.
        for (const char* v : {"LC_ALL", "LANGUAGE", "LC_MESSAGES", "LANG"})
            env.remove(QLatin1String(v));
        if (*c.language) env.insert(QStringLiteral("LANGUAGE"), QLatin1String(c.language));
        if (*c.messages) env.insert(QStringLiteral("LC_MESSAGES"), QLatin1String(c.messages));
        env.insert(QStringLiteral("LANG"), QLatin1String(c.lang));
        if (!locpath.isEmpty()) env.insert(QStringLiteral("LOCPATH"), locpath);
        env.insert(QStringLiteral("KAVELO_EXPECT_LANGUAGE"), QLatin1String(c.expected));
        QProcess child;
        child.setProcessEnvironment(env);
        // Merged so that readAll() below can show the child's failed checks, whichever stream they
        // were written to, in this test's own failure.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program again, limited to the child suite. Without the filter the
        // child would also run this test and start children of its own.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=TranslationsChild.*")});
        ASSERT_TRUE(child.waitForFinished(60000));
        // A gtest program returns 0 only when no test failed, so a failed check in the child fails
        // this row too, with its three locale settings named.
        EXPECT_EQ(child.exitCode(), 0)
            << c.lang << " / " << c.messages << " / " << c.language << "\n"
            << child.readAll().constData();
    }
}
