// The list windows on a real main window: creating a list, the chooser, the
// list view's edits and options, and the single video list.
#include "editing/edit_record.h"
#include "lists/create_list_window.h"
#include "lists/list_file.h"
#include "lists/playlist_window.h"
#include "lists/video_list_window.h"
#include "support/list_files.h"
#include "texts/program_texts.h"
#include "widgets/image_button.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <cstring>

using namespace lists;

namespace {
// Fixture for driving the list windows through their click handlers. showList() goes through the
// main form and the chooser, as a user would, and entryNames() reads the list held in State().
// Tests compare that list with the memo's lines, since each edit has to change both together. File
// dialogs are answered beforehand through platform::script().files, and the texts shown are read
// back from platform::script().messages.
class ListWindows : public ListFilesTest {
protected:
    // Opens the playlist window and shows the named list.
    TForm4* showList(const QString& name) {
        // f7Click() creates the window if there is none, so the pointer is read only after it.
        form->f7Click();
        TForm4* w = form->ListWindow;
        const int line = w->Memo1->lines().indexOf(name);
        EXPECT_GE(line, 0);
        w->Memo1->setCaret(line);
        w->p7Click();
        // The same window serves as chooser and list view. The chooser being gone shows that
        // p7Click() accepted the file; a refused one leaves it standing.
        EXPECT_FALSE(w->chooserShown());
        return w;
    }
    QStringList entryNames() {
        QStringList out;
        // Entries count from 1 while memo lines count from 0, so memo line n shows entry n + 1.
        for (int i = 1; i <= State().ListCount; ++i)
            out << QFileInfo(State().ListFiles[i]).fileName();
        return out;
    }
};
} // namespace

TEST_F(ListWindows, CreateWindowCollectsAndNamesAList) {
    State().ListsDir = State().ProgramDir;
    TMemo names;
    TForm3 w(nullptr, &names);
    w.FormShow();
    // This is the answer to the file dialog that Panel2Click() opens, so it has to be queued
    // first. The missing file in the middle is reported and skipped, and the ones around it keep
    // their order.
    platform::script().files.push_back({film("a.mp4"), folder.file("gone.mp4"), film("c.mp4")});
    w.Panel2Click();
    EXPECT_EQ(platform::script().messages, QStringList{"gone.mp4 In this folder is not present."});
    EXPECT_EQ(w.Memo1->lines(), (QStringList{folder.file("a.mp4"), folder.file("c.mp4")}));

    w.DropFiles({folder.file("dropped-and-gone.mp4"), film("second.mp4")});
    EXPECT_EQ(w.NewListCount, 3); // the first dropped file only, existing or not
    w.Memo1->setCaret(0);
    w.Panel6Click(); // removes the last line wherever the caret is
    EXPECT_EQ(w.Memo1->lineCount(), 2);

    // Naming is a second step: Panel3Click() brings up Panel4, and Panel5Click() then tries to
    // save under the text of Edit1. A refused name leaves the window usable, so the same window is
    // tried three times here.
    w.Panel3Click();
    ASSERT_TRUE(w.Panel4->isVisibleTo(&w));
    w.Panel5Click();
    EXPECT_EQ(platform::script().messages.last(), "Enter a name of the list");
    // A name that leads out of the lists folder must fail with the text of EINVAL, and the file it
    // would have reached one level up must not appear.
    w.Edit1->setText("../Evening");
    w.Panel5Click();
    EXPECT_EQ(platform::script().errors,
              QStringList{QString::fromLocal8Bit(std::strerror(EINVAL))});
    EXPECT_FALSE(QFile::exists(DataPath("Evening.ini")));

    w.Edit1->setText("Evening");
    w.Panel5Click();
    // The memo handed to the constructor receives the new file's name, extension included. This is
    // how the chooser learns of a list made from it.
    EXPECT_EQ(names.lines(), QStringList{"Evening.ini"});
    const auto list = decodeList(fixtures::readFile(listsDir() + "/Evening.ini"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 2);
    EXPECT_EQ(list->entries[1].path, folder.file("c.mp4"));

    // A second window trying the same name must be turned away with a message, which protects the
    // list saved above from being overwritten.
    TForm3 again(nullptr, &names);
    again.FormShow();
    again.DropFiles({film("x.mp4")});
    again.Panel3Click();
    again.Edit1->setText("Evening");
    again.Panel5Click();
    EXPECT_EQ(platform::script().messages.last(),
              "This file already exists. Enter other name of the list");
}

TEST_F(ListWindows, CreateWindowTakesAtMostAThousandFiles) {
    State().ListsDir = State().ProgramDir;
    QStringList many;
    // Files f0 to f999 fill the list and f1000 is the one too many. A single surplus file catches
    // a limit that is off by one.
    for (int i = 0; i < 1001; ++i)
        many << film(QStringLiteral("f%1.mp4").arg(i));
    TForm3 w;
    w.FormShow();
    platform::script().files.push_back(many);
    w.Panel2Click();
    EXPECT_EQ(w.NewListCount, 1000);
    EXPECT_EQ(w.Memo1->lineCount(), 1000);
    w.Panel3Click();
    w.Edit1->setText("Big");
    w.Panel5Click();
    const auto list = decodeList(fixtures::readFile(listsDir() + "/Big.ini"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entries.size(), 1000);
}

TEST_F(ListWindows, ChooserWithoutAFolderThenCreateThroughIt) {
    form->f7Click();
    EXPECT_EQ(platform::script().messages, QStringList{"Create the list of video."});
    TForm4* w = form->ListWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->chooserShown());
    EXPECT_EQ(w->windowTitle(), "Kavelo Lists of video");
    EXPECT_EQ(w->Memo1->lineCount(), 0);
    // The main form is disabled while a list window is showing. Hiding or closing that window must
    // enable it again, or the program could no longer be used.
    EXPECT_FALSE(form->isEnabled());

    // The modal create window, answered while it runs.
    platform::script().files.push_back({film("a.mp4")});
    // Panel7Click() runs the create window modally and returns only once it is closed. The clicks
    // are therefore queued beforehand and run inside its event loop, where CreateWindow is set.
    QTimer::singleShot(0, [w] {
        TForm3* c = w->CreateWindow;
        ASSERT_NE(c, nullptr);
        c->Panel2Click();
        c->Panel3Click();
        c->Edit1->setText("First");
        c->Panel5Click();
    });
    w->Panel7Click();
    EXPECT_EQ(w->Memo1->lines(), QStringList{"First.ini"});
    EXPECT_TRUE(QFile::exists(listsDir() + "/First.ini"));

    // Hidden with K, shown again unchanged by F7.
    EXPECT_TRUE(w->FormShortCut(Qt::Key_K));
    EXPECT_TRUE(form->isEnabled());
    form->f7Click();
    EXPECT_EQ(form->ListWindow, w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Memo1->lines(), QStringList{"First.ini"});
    EXPECT_FALSE(form->isEnabled());

    // Unlike hiding with K, this ends the window: the form's pointer is cleared and the mode
    // returns to 0, so w must not be used afterwards.
    w->p8Click();
    EXPECT_EQ(form->ListWindow, nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(State().ListWindowMode, 0);
}

TEST_F(ListWindows, ChooserOrderShowRefuseAndRemove) {
    // Each entry is a path, a loudness and a mark. Only A.ini stores a loudness other than 0,
    // which is what later turns on ListHasLoudness and CheckBox4.
    writeList("b.ini", {{film("v.mp4"), 0, '0'}});
    writeList("A.ini", {{film("v.mp4"), -300, '0'}});
    // The chooser lists every .ini file without judging its content, so this one appears and is
    // refused only when it is opened. notes.txt is left out by its extension.
    fixtures::writeFile(listsDir() + "/c.ini", "not a list");
    fixtures::writeFile(listsDir() + "/notes.txt", "x");
    form->f7Click();
    TForm4* w = form->ListWindow;
    EXPECT_EQ(w->Memo1->lines(), (QStringList{"A.ini", "b.ini", "c.ini"}));

    w->Memo1->setCaret(3); // the empty line
    w->p7Click();
    EXPECT_EQ(platform::script().messages.last(), "Choose a line");
    w->Memo1->setCaret(2);
    w->p7Click();
    EXPECT_EQ(platform::script().messages.last(), texts::NotAList());
    EXPECT_TRUE(w->chooserShown());

    w->Memo1->setCaret(1);
    w->p9Click();
    EXPECT_FALSE(QFile::exists(listsDir() + "/b.ini"));
    EXPECT_EQ(w->Memo1->lines(), (QStringList{"A.ini", "c.ini"}));

    w->Memo1->setCaret(0);
    w->p7Click();
    ASSERT_FALSE(w->chooserShown());
    EXPECT_EQ(w->windowTitle(), "Kavelo The list of video");
    EXPECT_EQ(State().StopListName, "A.ini");
    EXPECT_TRUE(State().ListHasLoudness);
    EXPECT_TRUE(w->CheckBox4->isChecked()); // a list with stored loudness applies it
    EXPECT_TRUE(State().ListApplyLoudness);
}

TEST_F(ListWindows, EditingInsertsRemovesAndMovesTogether) {
    // The loudness values -1, -2 and -3 act as tags: they show whether an entry's other data
    // travels with its path when entries are inserted, removed or moved.
    writeList("L.ini",
              {{film("1.mp4"), -1, '0'}, {film("2.mp4"), -2, '0'}, {film("3.mp4"), -3, '0'}});
    TForm4* w = showList("L.ini");
    // Panel3Click() adds files only while the memo has the focus; otherwise it asks for a line to
    // be chosen.
    w->Memo1->setFocus();

    // Three files at line 2 become entries 3, 4, 5 in the dialog's order.
    platform::script().files.push_back(
        {film("x.mp4"), folder.file("gone.mp4"), film("y.mp4"), film("z.mp4")});
    // New files go in before the caret line, so 3.mp4 moves from entry 3 to entry 6 and takes its
    // -3 along. The missing file is skipped without a message here, unlike in the create window.
    w->Memo1->setCaret(2);
    w->Panel3Click();
    EXPECT_EQ(entryNames(), (QStringList{"1.mp4", "2.mp4", "x.mp4", "y.mp4", "z.mp4", "3.mp4"}));
    EXPECT_EQ(w->Memo1->lines(), entryNames());
    EXPECT_EQ(State().ListLoudness[6], -3);
    EXPECT_TRUE(platform::script().messages.isEmpty());

    // Below the list: removes the last entry; on a line: that entry.
    w->Memo1->setCaret(6);
    w->Panel5Click();
    w->Memo1->setCaret(0);
    w->Panel5Click();
    EXPECT_EQ(entryNames(), (QStringList{"2.mp4", "x.mp4", "y.mp4", "z.mp4"}));
    EXPECT_EQ(w->Memo1->lines(), entryNames());

    // Ctrl-click line 0, a plain click resets, Ctrl-click 3 then 0.
    w->Memo1->setCaret(0);
    w->Memo1MouseDown(Qt::LeftButton, Qt::ControlModifier);
    w->Memo1MouseDown(Qt::LeftButton, Qt::NoModifier);
    w->Memo1->setCaret(3);
    w->Memo1MouseDown(Qt::LeftButton, Qt::ControlModifier);
    w->Memo1->setCaret(0);
    w->Memo1MouseDown(Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(entryNames(), (QStringList{"z.mp4", "2.mp4", "x.mp4", "y.mp4"}));
    EXPECT_EQ(w->Memo1->lines(), entryNames());
    EXPECT_EQ(w->Memo1->caretLine(), 0); // the moved entry stays chosen
    // 2.mp4 was entry 1 and is pushed down to entry 2 by z.mp4 landing on top; its loudness of -2
    // must follow.
    EXPECT_EQ(State().ListLoudness[2], -2);
    w->Memo1->setCaret(4);
    w->Memo1MouseDown(Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(platform::script().messages.last(), "Empty line");

    // Kept on play: the file matches memory before the list starts.
    EXPECT_TRUE(w->ListModified);
    // Starting to play writes a modified list first, so the file is decoded here and compared with
    // the four entries in memory.
    w->Panel4Click();
    EXPECT_EQ(platform::script().messages.last(), "The list is kept");
    const auto kept = decodeList(fixtures::readFile(State().ListFilePath));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->entries.size(), 4);
    EXPECT_EQ(QFileInfo(kept->entries[0].path).fileName(), "z.mp4");
    EXPECT_EQ(State().ListWindowMode, 2);
}

// After an insert the caret stands below the new entries, and the list
// plays from there: that line shows chosen and in view, so no entry is
// passed over unseen.
TEST_F(ListWindows, TheLineAnInsertLeavesChosenShowsChosen) {
    QList<ListEntry> entries;
    for (int i = 1; i <= 40; ++i)
        entries.push_back({film(QString::number(i) + ".mp4"), 0, '0'});
    writeList("Long.ini", entries);
    TForm4* w = showList("Long.ini");
    w->Memo1->setFocus();
    for (int line : {0, 30}) {
        w->Memo1->setCaret(line);
        w->Memo1->selectCaretLine(); // chosen with a click
        platform::script().files.push_back({film("new" + QString::number(line) + ".mp4")});
        w->Panel3Click();
        const int start = w->Memo1->caretLine();
        EXPECT_EQ(start, line + 1);
        EXPECT_EQ(w->Memo1->line(start - 1), "new" + QString::number(line) + ".mp4");
        EXPECT_EQ(w->Memo1->textCursor().selectedText(), w->Memo1->line(start)) << line;
        EXPECT_TRUE(w->Memo1->viewport()->rect().contains(w->Memo1->cursorRect())) << line;
    }
}

TEST_F(ListWindows, OneEntryStaysAndAddNeedsTheMemo) {
    writeList("One.ini", {{film("1.mp4"), 0, '0'}});
    TForm4* w = showList("One.ini");
    // The last remaining entry cannot be removed, so a shown list never becomes empty this way.
    w->Panel5Click();
    EXPECT_EQ(State().ListCount, 1);
    w->CheckBox2->setFocus();
    w->Panel3Click();
    EXPECT_EQ(platform::script().messages.last(), "Choose a line");
}

TEST_F(ListWindows, EditedMarkNeedsAnEditRecord) {
    writeList("M.ini", {{film("film.mp4"), 0, '0'}, {film("other.mp4"), 0, '0'}});
    TForm4* w = showList("M.ini");
    // Column 2 is chosen so that the check below can tell a kept caret from one reset to the line
    // start when the line is rewritten with its mark.
    w->Memo1->setCaret(0, 2);
    EXPECT_TRUE(w->FormShortCut(Qt::Key_Escape));
    EXPECT_EQ(platform::script().messages.last(), "File film.mp4 It is not edited");
    EXPECT_EQ(State().ListMarks, "00");
    EXPECT_FALSE(w->CheckBox1->isChecked());

    // A record of a film of the same name elsewhere is not this entry's.
    fixtures::writeFile(DataPath("Kavelo_video/film.ini"),
                        *editing::encodeEditRecord("/elsewhere/film.mp4", {}));
    w->FormShortCut(Qt::Key_Escape);
    EXPECT_EQ(platform::script().messages.last(), "File film.mp4 It is not edited");
    EXPECT_EQ(State().ListMarks, "00");
    fixtures::writeFile(DataPath("Kavelo_video/film (2).ini"),
                        *editing::encodeEditRecord(folder.file("film.mp4"), {}));
    // The record is matched by the film path stored in it, not by its own file name, so "film
    // (2).ini" counts for film.mp4. ListMarks holds one character per entry, hence "10".
    w->FormShortCut(Qt::Key_Escape);
    EXPECT_EQ(State().ListMarks, "10");
    EXPECT_TRUE(w->CheckBox1->isChecked());
    EXPECT_EQ(w->Memo1->line(0), "film.mp4  EDITED VIDEO");
    EXPECT_EQ(w->Memo1->caretLine(), 0);
    EXPECT_EQ(w->Memo1->caretColumn(), 2);

    // setChecked() does not emit clicked(), so the handler is called by hand.
    w->CheckBox6->setChecked(true);
    w->CheckBox6Click();
    EXPECT_EQ(w->Memo1->line(0), folder.file("film.mp4") + "  EDITED VIDEO");

    w->Memo1->setCaret(0);
    w->FormShortCut(Qt::Key_Escape);
    EXPECT_EQ(State().ListMarks, "00");
    EXPECT_EQ(w->Memo1->line(0), folder.file("film.mp4"));
}

TEST_F(ListWindows, LoudnessOptions) {
    writeList("Q.ini", {{film("1.mp4"), 0, '0'}});
    TForm4* w = showList("Q.ini");
    EXPECT_FALSE(w->CheckBox4->isChecked());
    w->CheckBox4->click(); // no stored loudness: cannot be checked
    EXPECT_FALSE(w->CheckBox4->isChecked());
    EXPECT_FALSE(State().ListApplyLoudness);

    w->CheckBox2->click();
    EXPECT_TRUE(State().ListContinuous);
    w->CheckBox3->click(); // not with continuous play
    EXPECT_FALSE(w->CheckBox3->isChecked());
    EXPECT_FALSE(State().ListRecordLoudness);
    // The second click switches continuous play off again, after which recording loudness can be
    // turned on.
    w->CheckBox2->click();
    w->CheckBox3->click();
    EXPECT_TRUE(w->CheckBox3->isChecked());
    EXPECT_TRUE(State().ListRecordLoudness);
}

TEST_F(ListWindows, OneEntryAloneFromTheEmptyLinePlaysTheLast) {
    const QString clip = folder.file("last.mp4");
    // This entry is really played, so it needs actual media behind it.
    QFile::copy(fixtures::media("short1.mp4"), clip);
    writeList("P.ini", {{film("first.mp4"), 0, '0'}, {clip, -2500, '0'}});
    TForm4* w = showList("P.ini");
    w->Memo1->setCaret(2);
    w->CheckBox5->setChecked(false);
    w->Panel8Click();
    EXPECT_EQ(form->ListWindow, nullptr);
    EXPECT_EQ(State().CurrentFileTitle, "last.mp4");
    EXPECT_TRUE(State().FilmStarted);
    EXPECT_EQ(form->Panel5->width(), 41);
    form->psClick();
}

TEST_F(ListWindows, ReturnBackOpensANewChooser) {
    writeList("R.ini", {{film("1.mp4"), 0, '0'}});
    TForm4* w = showList("R.ini");
    // The old window is replaced, so from here on w serves only for comparing pointers.
    w->Image1Click();
    ASSERT_NE(form->ListWindow, nullptr);
    EXPECT_NE(form->ListWindow, w);
    EXPECT_TRUE(form->ListWindow->chooserShown());
    EXPECT_FALSE(form->isEnabled());
    form->ListWindow->close();
}

TEST_F(ListWindows, VideoListKeepsUtf16LinesWithAMark) {
    const QString path = DataPath("Kavelo_video.ini");
    {
        TForm12 w(form.get());
        w.FormShow();
        EXPECT_EQ(w.Memo1->lineCount(), 0);
        EXPECT_FALSE(w.acceptDrops());
        platform::script().files.push_back({film("a.mp4"), film("Вечер.mp4")});
        w.p3Click();
        w.p6Click();
        EXPECT_EQ(platform::script().messages.last(), "The list is kept.");
    }
    const QByteArray bytes = fixtures::readFile(path);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(decodeVideoList(bytes),
              (QStringList{folder.file("a.mp4"), folder.file("Вечер.mp4")}));
    // The length is given because the literal contains zero bytes; without it the array would end
    // after the first "\r".
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));

    TForm12 w(form.get());
    w.FormShow();
    EXPECT_EQ(w.Memo1->lineCount(), 2);
    // An emptied list is not written, so the saved file survives and FormShow() can load its two
    // lines again below.
    w.p5Click(); // ALL TO REMOVE, then TO KEEP: the file stays as it was
    w.p6Click();
    EXPECT_EQ(fixtures::readFile(path), bytes);

    // Three chosen, the first missing, caret on line 0: second at 1, third at 2.
    w.FormShow();
    w.Memo1->setCaret(0);
    // Here new files go in after the caret line, whereas the list view of TForm4 puts them before
    // it.
    platform::script().files.push_back({folder.file("gone.mp4"), film("b.mp4"), film("c.mp4")});
    w.p3Click();
    EXPECT_EQ(w.Memo1->lines(), (QStringList{folder.file("a.mp4"), folder.file("b.mp4"),
                                             folder.file("c.mp4"), folder.file("Вечер.mp4")}));
    w.Memo1->setCaret(4);
    w.p4Click(); // below the last line: the last line goes
    EXPECT_EQ(w.Memo1->lineCount(), 3);
}

TEST_F(ListWindows, VideoListReadsFilesWithoutTheLastLineBreak) {
    // Ten bytes: the mark, then a, CR, LF and b at two bytes each. The literal is split because
    // "\xFE" followed directly by "a" would be read as one longer hex escape.
    EXPECT_EQ(decodeVideoList(QByteArray("\xFF\xFE"
                                         "a\0\r\0\n\0b\0",
                                         10)),
              (QStringList{"a", "b"}));
    EXPECT_EQ(decodeVideoList(QByteArray("\xFF\xFE", 2)), QStringList{});
}

TEST_F(ListWindows, VideoListPlaysTheCaretLine) {
    const QString clip = folder.file("fav.mp4");
    QFile::copy(fixtures::media("short1.mp4"), clip);
    fixtures::writeFile(DataPath("Kavelo_video.ini"),
                        encodeVideoList({folder.file("gone.mp4"), clip}));
    // f9Click() runs its window modally, so the steps are queued first and find the window as the
    // active modal one.
    QTimer::singleShot(0, [this] {
        auto* w = qobject_cast<TForm12*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->Memo1->setCaret(0);
        w->p2Click();
        EXPECT_EQ(platform::script().messages.last(), "This file is not present");
        w->DropFiles({folder.file("new.mp4")}); // modified: kept silently before playing
        w->Memo1->setCaret(2);
        w->p2Click();
    });
    form->f9Click();
    EXPECT_EQ(State().CurrentFileTitle, "fav.mp4");
    EXPECT_TRUE(State().FilmStarted);
    // Exactly one message in total proves that keeping the list before playing said nothing.
    EXPECT_EQ(platform::script().messages, QStringList{"This file is not present"});
    EXPECT_EQ(decodeVideoList(fixtures::readFile(DataPath("Kavelo_video.ini"))).size(), 3);
    form->psClick();
}

namespace {
// Every panel button shows its whole caption, and no two controls of a window overlap.
void expectNothingClipped(QWidget* window) {
    QList<QWidget*> controls;
    for (TPanel* p : window->findChildren<TPanel*>()) {
        if (p->caption().isEmpty()) continue;
        // The caption needs 4 pixels to spare: a text 96 pixels wide requires a panel of at least
        // 100.
        const int text = QFontMetrics(p->font()).horizontalAdvance(p->caption());
        EXPECT_LE(text + 4, p->width()) << p->objectName().toStdString();
        controls << p;
    }
    for (QCheckBox* c : window->findChildren<QCheckBox*>()) {
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
        controls << c;
    }
    // Added by name because a panel without a caption is passed over by the loop above.
    if (auto* back = window->findChild<TPanel*>("Image1")) controls << back;
    for (QWidget* a : controls) {
        const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
        EXPECT_TRUE(window->rect().contains(ra)) << a->objectName().toStdString();
        for (QWidget* b : controls) {
            // geometry() is relative to the parent, so only controls with the same parent can be
            // compared.
            if (a == b || a->parentWidget() != b->parentWidget()) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " and " << b->objectName().toStdString();
        }
    }
}
} // namespace

TEST_F(ListWindows, ControlsShowWhole) {
    writeList("One.ini", {{film("1.mp4"), 0, '0'}});
    TForm4* w = showList("One.ini");
    expectNothingClipped(w);
    TForm12 videoList(form.get());
    expectNothingClipped(&videoList);
    TForm3 create(nullptr, nullptr);
    expectNothingClipped(&create);
}
