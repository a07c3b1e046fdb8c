// The hidden list window on a real main window, with scripted dialogs and
// real files in the temporary program folder.
#include "hidden/hidden_list_file.h"
#include "hidden/hidden_state.h"
#include "hidden/hidden_store.h"
#include "hidden/hidden_window.h"
#include "hidden/password.h"
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "platform/shell.h"
#include "support/main_window.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <sys/stat.h>

using namespace hidden;

namespace {

// The permission bits alone: a regular file with mode 0100600 gives 0600. The structure starts
// zeroed, so when stat fails the result is 0 and does not pass for an expected mode.
int modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return int(st.st_mode & 0777);
}

// Sets up the main window, the cheap hash count and an empty shell record for each test. The last
// two live outside the fixture and would carry over into later tests if TearDown did not set them
// again.
class HiddenWindow : public MainWindowTest {
protected:
    void SetUp() override {
        // The base comes first here and last in TearDown, so the main window and its folder exist
        // for as long as this fixture's own settings are in force.
        MainWindowTest::SetUp();
        setIterationsForTest(1000);
        platform::shellRecord() = {true, {}};
    }
    void TearDown() override {
        platform::shellRecord() = {};
        setIterationsForTest(0);
        MainWindowTest::TearDown();
    }
    // A window as the user sees it once the entry is ready, the password typed.
    std::unique_ptr<TForm16> unlocked(const QString& password = "pw") {
        auto w = std::make_unique<TForm16>(form.get());
        w->show();
        enter(*w, password);
        EXPECT_FALSE(w->locked());
        return w;
    }
    // Calls the timer's handler directly instead of waiting for it, and only while the entry still
    // shows the prompt. Return then submits the text, and the check has finished when this
    // returns, though events are handled in the meantime.
    static void enter(TForm16& w, const QString& password) {
        if (!w.entryReady()) w.Timer1Timer();
        w.Edit1->setText(password);
        w.FormShortCut(Qt::Key_Return);
    }
    QString item(const QString& name) {
        return fixtures::writeFile(folder.file("items/" + name), "x");
    }
    // Writes the list file behind the window's back, without hiding or showing its items. A line
    // may therefore disagree with the disk until the next unlock brings them in line.
    void writeList(const QStringList& lines) {
        QDir().mkpath(latentFolder());
        fixtures::writeFile(latentListPath(), encodeListFile(100, lines));
    }
    // Runs act on the hidden list window once f6Click has it up.
    void whenUp(std::function<void(TForm16&)> act) {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, act] {
            auto* w = form->findChild<TForm16*>();
            if (!w || !w->isVisible()) return;
            // Stopped before act runs, because act enters a password and events are handled during
            // that check; a live timer would start act a second time from within itself.
            poll->stop();
            // Deleted later, not here, as this code runs inside the timer's own signal.
            poll->deleteLater();
            act(*w);
            // Closes the window when act did not already cause that, so the opening call returns
            // and the test does not hang.
            if (w->isVisible()) w->close();
        });
        poll->start();
    }
};

} // namespace

TEST_F(HiddenWindow, FirstEntrySetsThePasswordAndLaterEntriesAreChecked) {
    auto w = std::make_unique<TForm16>(form.get());
    w->show();
    EXPECT_EQ(w->windowTitle(), "Kavelo the List of latent video, a photo ");
    EXPECT_TRUE(w->locked());
    EXPECT_FALSE(w->mmf->isEnabled());
    EXPECT_EQ(w->Edit1->text(), TForm16::prompt());
    EXPECT_TRUE(w->Edit1->isReadOnly());
    EXPECT_TRUE(w->Timer1->isActive());
    // The prompt never becomes the password.
    w->Panel3Click();
    EXPECT_FALSE(QFile::exists(passwordPath()));
    EXPECT_TRUE(w->FormShortCut(Qt::Key_Space));
    EXPECT_FALSE(w->FormShortCut(Qt::Key_X)) << "typed into the entry while locked";

    w->Timer1Timer();
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    EXPECT_EQ(w->Edit1->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w->Edit1->isReadOnly());
    w->FormShortCut(Qt::Key_Return); // empty entry: nothing
    EXPECT_TRUE(w->locked());
    enter(*w, "first");
    EXPECT_FALSE(w->locked());
    EXPECT_TRUE(w->mmf->isEnabled() && w->mmc2->isEnabled());
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    EXPECT_EQ(w->ListBox1->count(), 0);
    EXPECT_EQ(fixtures::readFile(passwordPath()).size(), VerifierBytes);
    EXPECT_EQ(modeOf(passwordPath()), 0600);
    EXPECT_EQ(modeOf(latentFolder()), 0700);
    EXPECT_TRUE(hidden::isHidden(latentFolder()));
    w->close();

    w = std::make_unique<TForm16>(form.get());
    w->show();
    enter(*w, "First");
    EXPECT_EQ(platform::script().messages, QStringList{"The password not correct"});
    EXPECT_TRUE(w->locked());
    EXPECT_EQ(w->Edit1->text(), "First");
    enter(*w, "first");
    EXPECT_FALSE(w->locked());
}

// A spoiled file must not lock the user out for good: it is reported and deleted, and the entry
// after that counts as a first one. The entry that brought the damage to light is not taken as the
// password.
TEST_F(HiddenWindow, SpoiledFileIsReportedAndTheNextEntrySetsThePassword) {
    // An empty file, and 30 zero bytes, which are too short for a verifier and start with a zero
    // unit, so they are not a plain password either.
    for (const QByteArray& spoiled : {QByteArray(), QByteArray(30, '\0')}) {
        fixtures::writeFile(passwordPath(), spoiled);
        auto w = std::make_unique<TForm16>(form.get());
        w->show();
        enter(*w, "pw");
        EXPECT_TRUE(w->locked());
        // Taking the message off the list leaves it empty for the second round.
        EXPECT_EQ(platform::script().messages.takeLast(),
                  "The file with the password is spoiled, enter the new password");
        EXPECT_FALSE(QFile::exists(passwordPath()));
        enter(*w, "new");
        EXPECT_FALSE(w->locked());
        EXPECT_EQ(checkPassword(fixtures::readFile(passwordPath()), "new").verdict, Verdict::Match);
        QFile::remove(passwordPath());
    }
}

// A password file that no entry can match but that is no damaged verifier
// (one byte, longer than any password, larger than a password file is read)
// may be the user's own: the entry is only not correct, and the file stays.
TEST_F(HiddenWindow, FilesNoEntryMatchesAreKept) {
    const QByteArray longPlain(2 * (MaxPasswordChars + 1), 'p');
    for (const QByteArray& kept :
         {QByteArray("p"), QByteArray(1, '\0'), longPlain, QByteArray(5000, '\0')}) {
        fixtures::writeFile(passwordPath(), kept);
        auto w = std::make_unique<TForm16>(form.get());
        w->show();
        enter(*w, "pw");
        EXPECT_TRUE(w->locked()) << kept.size();
        EXPECT_EQ(platform::script().messages.takeLast(), "The password not correct");
        EXPECT_EQ(fixtures::readFile(passwordPath()), kept) << kept.size();
        w->close();
    }
}

TEST_F(HiddenWindow, WindowAnswersWhileThePasswordIsChecked) {
    // A dear verifier: its check takes a noticeable while on any machine.
    setIterationsForTest(300000);
    fixtures::writeFile(passwordPath(), makeVerifier("pw"));
    // Lowering the count here does not make the check cheaper, since the verifier carries its own
    // 300000. As that is above the current count, no new verifier is made either.
    setIterationsForTest(1000);
    auto w = std::make_unique<TForm16>(form.get());
    w->show();
    bool answeredBusy = false;
    QTimer poke;
    poke.setInterval(5);
    // Can fire during enter only if events are handled while the password is checked, and notes
    // whether the wait cursor was up at that moment.
    QObject::connect(&poke, &QTimer::timeout, [&] {
        const QCursor* c = QApplication::overrideCursor();
        if (c && c->shape() == Qt::WaitCursor) answeredBusy = true;
    });
    poke.start();
    enter(*w, "pw");
    poke.stop();
    EXPECT_FALSE(w->locked());
    EXPECT_TRUE(answeredBusy) << "timers ran under the busy cursor while the hash was computed";
    // The busy cursor must be taken off again, or it would stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HiddenWindow, PlainPasswordFileOpensAndBecomesAVerifier) {
    const QString old = "old";
    // Three UTF-16 units, 6 bytes, and one stray byte that is ignored. After a match the file is
    // replaced by a verifier of the same password, so the next unlock goes through the hash.
    fixtures::writeFile(passwordPath(),
                        QByteArray(reinterpret_cast<const char*>(old.utf16()), 6) + "x");
    auto w = unlocked("old");
    const QByteArray now = fixtures::readFile(passwordPath());
    EXPECT_EQ(now.size(), VerifierBytes);
    EXPECT_EQ(checkPassword(now, "old").verdict, Verdict::Match);
}

// Takes lines in through the file dialog, dropping and the folder dialog, then saves, changes the
// password and checks that the saved list outlives that change.
TEST_F(HiddenWindow, AddingFilesAndFolders) {
    auto w = unlocked();
    const QString a = item("a.mp4"), b = item("b b.mp4"), c = item("c.mp4"), d = item("d.mp4");
    const QString self = w->ProgramFileName;
    ASSERT_FALSE(self.isEmpty());
    // The program's own file and a file that does not exist are passed over without a message; the
    // other two are added in the order given and the last one is selected.
    platform::script().files.push_back({self, folder.file("gone.mp4"), a, b});
    w->mmofClick();
    EXPECT_EQ(w->lines(),
              (QStringList{makeLine(a, Kind::File, false), makeLine(b, Kind::File, false)}));
    EXPECT_EQ(w->ListBox1->currentRow(), 1);
    EXPECT_TRUE(w->ListChanged);
    EXPECT_GT(w->ListWidth, w->lineWidth(makeLine(a, Kind::File, false)) - 1);

    w->DropFiles({c, d}); // the first dropped item only
    w->DropFiles({self});
    w->DropFiles({folder.file("items")});
    // Row 2 on: neither d, the second item of its drop, nor the program's own file has been added.
    EXPECT_EQ(w->lines().mid(2),
              (QStringList{makeLine(c, Kind::File, false),
                           makeLine(folder.file("items"), Kind::Folder, false)}));

    platform::script().files.push_back({folder.file("no folder")});
    w->mmopClick();
    // Unlike a vanished file, a vanished folder is reported. As this is the only message so far,
    // it also shows that the files passed over above were silent.
    EXPECT_EQ(platform::script().messages, QStringList{"This folder is not present."});
    platform::script().files.push_back({}); // cancelled
    w->mmopClick();
    // A path over 1000 characters is not listed.
    const QString longPath =
        fixtures::writeFile(fixtures::pathOfLength(folder.path(), 1001, "long.mp4"), "x");
    platform::script().files.push_back({longPath});
    w->mmofClick();
    // Still a, b, c and the folder: the cancelled dialog and the path of 1001 characters added
    // nothing.
    EXPECT_EQ(w->ListBox1->count(), 4);

    EXPECT_TRUE(w->FormShortCut(Qt::Key_S));
    EXPECT_FALSE(w->ListChanged);
    const ListFile stored = decodeListFile(fixtures::readFile(latentListPath()));
    EXPECT_EQ(stored.lines, w->lines());
    EXPECT_EQ(stored.width, w->ListWidth);
    EXPECT_EQ(modeOf(latentListPath()), 0600);

    // Changing the password locks the window and clears the list; closing it
    // locked leaves the stored list alone.
    const QByteArray before = fixtures::readFile(latentListPath());
    // Makes the list in memory differ from the stored one, so a save on closing the locked window
    // would show up as changed bytes.
    w->RemoveClick();
    w->mmiClick();
    EXPECT_TRUE(w->locked());
    EXPECT_EQ(w->ListBox1->count(), 0);
    EXPECT_FALSE(QFile::exists(passwordPath()));
    w->close();
    EXPECT_EQ(fixtures::readFile(latentListPath()), before);

    // The password file was deleted, so "second" is taken as a new password. The line removed
    // before the change is back, because its removal was never saved.
    w = unlocked("second");
    EXPECT_EQ(w->lines(), stored.lines);
}

TEST_F(HiddenWindow, HideShowAndRemove) {
    auto w = unlocked();
    const QString f = item("film.mkv");
    QDir().mkpath(folder.file("items/already hidden"));
    const QString hiddenFolder = folder.file("items/already hidden");
    ASSERT_TRUE(hidden::hide(hiddenFolder).ok());

    w->DropFiles({f});
    EXPECT_TRUE(w->FormShortCut(Qt::Key_X));
    EXPECT_TRUE(hidden::isHidden(f));
    EXPECT_EQ(w->lines().last(), makeLine(f, Kind::File, true));
    EXPECT_EQ(fixtures::readFile(folder.file("items/.hidden")), "already hidden\nfilm.mkv\n");
    w->FormShortCut(Qt::Key_Z);
    EXPECT_FALSE(hidden::isHidden(f));
    EXPECT_EQ(w->lines().last(), makeLine(f, Kind::File, false));

    // A hidden folder is listed as shown; hide leaves it, show shows it.
    w->DropFiles({hiddenFolder});
    EXPECT_EQ(w->lines().last(), makeLine(hiddenFolder, Kind::Folder, false));
    w->HideClick();
    EXPECT_EQ(w->lines().last(), makeLine(hiddenFolder, Kind::Folder, false));
    w->ShowClick();
    EXPECT_FALSE(hidden::isHidden(hiddenFolder));

    // Removing the line of a hidden item leaves it hidden.
    w->ListBox1->setCurrentRow(0);
    w->HideClick();
    ASSERT_TRUE(hidden::isHidden(f));
    w->FormShortCut(Qt::Key_Delete);
    EXPECT_EQ(w->ListBox1->count(), 1);
    EXPECT_TRUE(hidden::isHidden(f));

    // An item gone since it was listed.
    QDir(hiddenFolder).removeRecursively();
    w->ListBox1->setCurrentRow(0);
    w->HideClick();
    EXPECT_EQ(platform::script().messages, QStringList{"This folder is not present"});
}

TEST_F(HiddenWindow, UnlockReconcilesAndCancelBringsBackTheSavedList) {
    const QString keep = item("keep.mp4"), other = item("other.mp4");
    writeList({makeLine(folder.file("items/gone.mp4"), Kind::File, true),
               makeLine(keep, Kind::File, true)});
    fixtures::writeFile(passwordPath(), makeVerifier("pw"));
    auto w = unlocked();
    EXPECT_EQ(w->lines(), QStringList{makeLine(keep, Kind::File, true)});
    EXPECT_TRUE(hidden::isHidden(keep));
    EXPECT_TRUE(w->ListChanged);
    EXPECT_EQ(w->ListBox1->currentRow(), 0);
    w->close(); // saves the list without the vanished file
    EXPECT_EQ(decodeListFile(fixtures::readFile(latentListPath())).lines, w->lines());

    w = unlocked();
    w->DropFiles({other});
    w->HideClick();
    ASSERT_TRUE(hidden::isHidden(other));
    w->mmoClick();
    EXPECT_EQ(w->lines(), QStringList{makeLine(keep, Kind::File, true)});
    EXPECT_FALSE(hidden::isHidden(other)) << "shown: it is not in the saved list";
    EXPECT_TRUE(hidden::isHidden(keep)) << "hidden again by the saved list";

    // Cancel right after removing all does nothing; closing deletes the file.
    w->mmuvClick();
    w->mmoClick();
    EXPECT_EQ(w->ListBox1->count(), 0);
    w->close();
    EXPECT_FALSE(QFile::exists(latentListPath()));
    w = unlocked();
    EXPECT_EQ(w->ListBox1->count(), 0);
}

TEST_F(HiddenWindow, DamagedListFileIsReportedAndKept) {
    QDir().mkpath(latentFolder());
    // Two bytes over the largest size read, with a width of 0 in front, so the size alone is what
    // makes the file damaged.
    QByteArray damaged(MaxListFileBytes + 2, 'a');
    damaged[0] = damaged[1] = damaged[2] = damaged[3] = '\0';
    fixtures::writeFile(latentListPath(), damaged);
    auto w = unlocked();
    EXPECT_EQ(platform::script().messages.size(), 1);
    EXPECT_EQ(w->ListBox1->count(), 0);
    w->close();
    // An empty list normally deletes the file on closing. After a failed read the list is empty
    // too, so that step has to be held back or the user's data would be lost.
    EXPECT_EQ(fixtures::readFile(latentListPath()), damaged);
}

TEST_F(HiddenWindow, NegativeWidthIsTakenAsStored) {
    QDir().mkpath(latentFolder());
    const QString f = item("kept.mp4");
    const QStringList lines{makeLine(f, Kind::File, false)};
    fixtures::writeFile(latentListPath(), encodeListFile(-5, lines));
    auto w = unlocked();
    EXPECT_TRUE(platform::script().messages.isEmpty()) << "not damaged";
    EXPECT_EQ(w->lines(), lines);
    EXPECT_EQ(w->ListWidth, -5);
    // Both the working width and the saved one take the stored value as it is.
    EXPECT_EQ(w->SavedListWidth, -5);
    // An added line is measured against it as usual.
    w->DropFiles({item("added.mp4")});
    // Any real line is wider than -5, so the first one added puts a positive width in its place.
    EXPECT_GT(w->ListWidth, 0);
}

// Four attempts meet four conditions in turn: an empty list, no line selected, a file that exists
// and a file since deleted. Only the third reaches the system.
TEST_F(HiddenWindow, OpenWithTheSystem) {
    auto w = unlocked();
    w->FormShortCut(Qt::Key_O);
    const QString f = item("notes.txt");
    w->DropFiles({f});
    w->ListBox1->clearSelection();
    w->Panel8Click();
    w->ListBox1->setCurrentRow(0);
    w->Panel8Click();
    QFile::remove(f);
    w->Panel8Click();
    EXPECT_EQ(platform::script().messages,
              (QStringList{"There is no list", "Choose a line of the list",
                           "There is nothing is not present"}));
    EXPECT_EQ(platform::shellRecord().opened, QStringList{f});
}

// Opening a film closes the window and leaves it to the main window to play. A cancelled choice
// must not do that, which is why the folder is tried first.
TEST_F(HiddenWindow, FilmHandedToTheOpenRoutine) {
    const QString film = fixtures::copyMedia("video320.mp4", folder.file("items/film.mp4"));
    writeList(
        {makeLine(folder.file("items"), Kind::Folder, false), makeLine(film, Kind::File, false)});
    fixtures::writeFile(passwordPath(), makeVerifier("pw"));
    bool stayedOpen = false;
    whenUp([&](TForm16& w) {
        enter(w, "pw");
        // Row 0 is a folder, so opening it asks for a film inside; the empty answer stands for a
        // cancelled dialog.
        platform::script().files.push_back({}); // the folder's film dialog, cancelled
        w.ListBox1->setCurrentRow(0);
        w.p2Click();
        stayedOpen = w.isVisible();
        w.ListBox1->setCurrentRow(1);
        // Return submits the password while the window is locked and opens the selected line once
        // it is unlocked.
        w.FormShortCut(Qt::Key_Return);
    });
    EXPECT_TRUE(form->FormShortCut(Qt::Key_J));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(State().OpenFileName, film);
    EXPECT_TRUE(State().Playing);
    // The request is cleared once the film has been taken over; left set, it would stand for a
    // film still to be opened.
    EXPECT_FALSE(State().OpenRequest);
}

// Hands a picture over twice, first with no viewer open, so that one has to be made, then to the
// viewer that is still there.
TEST_F(HiddenWindow, PictureHandedToThePhotoViewer) {
    QDir().mkpath(folder.file("pics"));
    const QString picture = folder.file("pics/b.png");
    QImage(40, 30, QImage::Format_RGB32).save(picture);
    QImage(40, 30, QImage::Format_RGB32).save(folder.file("pics/a.png"));
    writeList({makeLine(folder.file("pics"), Kind::Folder, false)});
    fixtures::writeFile(passwordPath(), makeVerifier("pw"));
    whenUp([&](TForm16& w) {
        enter(w, "pw");
        // The list holds only a folder, so F asks for a picture in it and this is the answer.
        platform::script().files.push_back({picture});
        w.FormShortCut(Qt::Key_F);
    });
    form->f6->trigger();
    ASSERT_NE(form->PhotoWindow, nullptr);
    // A new viewer takes the picture over some time after the list window has closed, hence the
    // wait. With the viewer already open, further down, the request is done by the time f6Click
    // returns.
    ASSERT_TRUE(waitFor([] { return !State().PhotoRequest; }, 5000));
    // value gives an empty string for an index out of range, so a wrong index fails the comparison
    // instead of crashing the test.
    EXPECT_EQ(Photo().PhotoFiles.value(Photo().PhotoIndex), picture);

    // With the viewer open already, it shows the picture handed over.
    const QString other = folder.file("pics/a.png");
    writeList({makeLine(other, Kind::File, false)});
    whenUp([&](TForm16& w) {
        enter(w, "pw");
        w.p3Click();
    });
    form->f6Click();
    EXPECT_FALSE(State().PhotoRequest);
    EXPECT_EQ(Photo().PhotoFiles.value(Photo().PhotoIndex), other);
    form->PhotoWindow->close();
}

// The keyboard reaches the unlocked window's buttons by Tab and its menus by
// F10 (not while locked: the menus are off then); the window's keys stay its own.
TEST_F(HiddenWindow, KeyboardReachesTheButtonsAndTheMenus) {
    auto w = unlocked();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* bar = w->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    w->ListBox1->setFocus();
    QStringList reached;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, (QStringList{"p2", "p3", "Panel6", "Panel7", "Panel8", "Panel5", "Panel4",
                                    "ListBox1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), w->mmf->menuAction());
    QTest::keyClick(bar, Qt::Key_Escape);
}
