#include "app/help_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setWindowTitle(tr("Kavelo Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(helpText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(620, 640);
}

// One entry per line, so that a translator works line by line; an empty entry is a
// blank line.
static const char* const HelpLines[] = {
    QT_TRANSLATE_NOOP("TForm6", "KAVELO - HELP"),
    "",
    QT_TRANSLATE_NOOP(
        "TForm6", "Kavelo plays video and audio files in a window without a frame and shows photos "
                  "in a viewer of its own. Every command has a button on the control panel, a key, "
                  "and most have an item in the menu that opens with the right mouse button. Keys "
                  "work in the player window whether or not Ctrl or Shift is held."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "PLAYBACK"),
    QT_TRANSLATE_NOOP("TForm6",
                      "  O (button \"To open a videofile\") - open a video or audio file; you can "
                      "also drop a file on the window or name it when starting the program."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  Several files, a folder or another player's playlist (M3U, M3U8, PLS, XSPF), dropped on "
        "the window, named when starting the program or chosen in the open dialog, play one after "
        "another as a list; a folder of pictures opens in the photo viewer."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  Insert (menu item \"To open an address\") - play an http:// or https:// "
                      "address; pages of video sites play too when yt-dlp is installed."),
    QT_TRANSLATE_NOOP("TForm6", "  P - play, or pause and play on."),
    QT_TRANSLATE_NOOP("TForm6", "  S - stop; the film goes back to its start."),
    QT_TRANSLATE_NOOP("TForm6", "  L - go back 10 seconds (less in slow motion)."),
    QT_TRANSLATE_NOOP("TForm6", "  X - slow motion on and off; the green circle blinks while it is "
                                "on. The menu item \"Installation of speed of reproduction\" "
                                "chooses how much slower: 2, 3, 4, 5, 7 or 10 times."),
    QT_TRANSLATE_NOOP("TForm6", "  Q and W - quieter and louder. A click on the small bar at the "
                                "right of the panel sets the loudness directly."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  A click on the long bar of the panel jumps to that place of the film."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  Arrow right and arrow left - the next and the previous clip while a list plays."),
    QT_TRANSLATE_NOOP(
        "TForm6", "  K - the next audio track of a film that has several. T - the next subtitles, "
                  "then none, then the first again. Subtitle files beside the film with its name "
                  "(Film.srt, Film.en.srt, .ass, .vtt) show with it; the menu items \"Audio "
                  "track\", \"Subtitles\" (\"To add subtitles…\" loads another file) and "
                  "\"Chapters\" choose directly. N keeps the choice with the stopped film."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  The long bar shows the time under the mouse pointer and the film's length; the small "
        "bar shows the loudness, and the mouse wheel over it makes the sound quieter or louder."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  Over the long bar of a film the picture at the time under the pointer shows above the "
        "bar; the menu item \"Seek previews\" turns that off and on. Small ticks on the bar mark "
        "where chapters start; during edited playback the parts that are left out are shaded."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "MORE PLAYING CONTROLS"),
    QT_TRANSLATE_NOOP("TForm6",
                      "  Home and End - back and forward 10 seconds; Page Up and Page Down - back "
                      "and forward 1 minute (the lengths are set in the settings window). Holding "
                      "the key moves on smoothly; edited playback skips its left-out parts."),
    QT_TRANSLATE_NOOP("TForm6", "  The position and the length (0:12:34 / 1:45:00) show at the "
                                "right of the line under the panel. In full screen a move of the "
                                "mouse or a key shows them with the panel for a few seconds."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  A film closed before its end (S, another film, leaving the program) keeps "
                      "its place; opened again it says \"Continue from 0:42:10 – press I\", and I "
                      "goes there. The menu item \"Remember where films stop\" turns this off."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  ] and [ - faster and slower, in steps of 0.1 from 0.25 to 4 times (the sound keeps its "
        "pitch); Backspace - normal speed. A speed other than 1 shows under the panel."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  = and - - subtitles 100 ms later or earlier, 0 - back in time; F2 and F1 - the sound "
        "100 ms later or earlier, F3 - back in time. N keeps the delays with the stopped film."),
    QT_TRANSLATE_NOOP("TForm6", "  . and , - one frame forward or back; the film pauses. Edited "
                                "playback never stops inside a left-out part."),
    QT_TRANSLATE_NOOP("TForm6", "  U - a screenshot of the frame with its subtitles, F12 - without "
                                "them, saved as \"Film 0-12-34.567.png\" in the Kavelo folder of "
                                "your pictures folder (or the folder the settings name)."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  D - an A-B loop: the first press marks where it starts, the second where "
                      "it ends, and the part between plays over and over; the third press ends it. "
                      "The line under the panel shows the loop."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  F5 - the settings window: hardware decoding, remembering places, seek "
                      "previews, the jump lengths, the screenshot folder and format, and keeping "
                      "the loudness for the next start. The menu item \"Hardware decoding\" turns "
                      "the graphics card's decoding off and on."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "WINDOW"),
    QT_TRANSLATE_NOOP(
        "TForm6", "  C - the window grows step by step, keeping the picture's proportions, until "
                  "it reaches the edge of the screen. Z - it shrinks. Space, the menu item \"The "
                  "discontinuance of change of the screen\" or a mouse click stops it; C or Z "
                  "pressed again stops it too, and Z while growing turns growth into shrinking."),
    QT_TRANSLATE_NOOP("TForm6", "  Arrow down - hide the control panel; arrow up - show it again."),
    QT_TRANSLATE_NOOP("TForm6", "  M or a double click - full screen on and off. In full screen "
                                "each click hides or shows the mouse pointer."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  F4 - minimise the window; the menu item \"To restore a window\" brings it back."),
    QT_TRANSLATE_NOOP("TForm6", "  Drag the window with the mouse to move it."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  Y - hide or show the cover picture that is shown while nothing plays. The "
                      "menu items \"To replace drawing\" (a JPEG, bitmap or icon file) and \"To "
                      "remove drawing\" change it; the program remembers the choice, and after "
                      "\"To remove drawing\" the standard picture returns at the next start."),
    QT_TRANSLATE_NOOP("TForm6", "  H - this help. E - exit the program."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "LISTS OF VIDEO"),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  A or F7 - create a list of video or play one. A list plays its films one after another, "
        "once or over and over, and can remember a loudness for each film."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  F9 - your own list of video files, a simple list of favourites."),
    QT_TRANSLATE_NOOP(
        "TForm6", "  G in a shown list - export it as an M3U8 playlist that other players open."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "STOPPING AND GOING ON LATER"),
    QT_TRANSLATE_NOOP("TForm6",
                      "  N - stop a film and remember where it was. N or F8 when no film is "
                      "playing - the list of stopped films, to go on where you left off."),
    QT_TRANSLATE_NOOP("TForm6", "  B - stop a list and remember where it was. B or F6 when no list "
                                "is playing - the list of stopped lists."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "EDITING"),
    QT_TRANSLATE_NOOP("TForm6",
                      "  V - while a film plays, marks the start and then the end of a part to "
                      "leave out; the red square blinks while a part is open. Going back before "
                      "the last mark and pressing V drops an open start. The marks are kept when "
                      "the film stops; the film file itself is never changed."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  F - takes back the last mark; twice takes back the whole last part."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  R or F10 - the list of the edited films: play one with its left-out parts skipped "
        "(Enter), from where it was stopped (tick \"To continue to look\" with Space), or remove "
        "its marks (Delete). A playlist plays films marked \"Edited video\" the same way."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "HIDDEN ITEMS"),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  J or F11 - the password-protected list of files and folders that Kavelo hides from "
        "normal view (file managers leave out the names listed in a folder's \".hidden\" file). "
        "The first password you enter becomes the password. X hides, Z shows, Enter plays a film, "
        "F shows a picture, O opens with the desktop's program, S saves."),
    QT_TRANSLATE_NOOP("TForm6", "  F10 in the opened list - its menu bar; the arrow keys go "
                                "through the menus and Enter runs an item."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "KEYBOARD IN THE OTHER WINDOWS"),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  In the windows of lists, of stopped and edited films and of hidden items, in the "
        "question about an edited film and in the photo tools, Tab and Shift+Tab move the keyboard "
        "focus from control to control in reading order; a frame shows which one has it. F2 "
        "presses that control, and so does Space, except where Space has a command of its own "
        "(the edited films, the hidden items). Each window's own keys keep their commands "
        "whatever has the focus."),
    "",
    QT_TRANSLATE_NOOP("TForm6", "PHOTOS"),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  G or the button \"Viewing a photo\" - the photo viewer: pictures of one folder one at a "
        "time, a slideshow, turning, copying, moving and deleting pictures, a preview of the whole "
        "folder, setting a picture as the desktop background."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  The viewer's menu (right mouse button) holds three tools, each for the picture shown or "
        "for every picture of its folder; the originals are never changed:"),
    QT_TRANSLATE_NOOP("TForm6",
                      "  \"To compress a photo\" - JPEG copies at the quality you choose."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  \"To transform files\" - copies in another format (BMP, JPEG, GIF, TIFF "
                      "or PNG), or all pictures of one format copied or moved into a new folder."),
    QT_TRANSLATE_NOOP("TForm6",
                      "  \"Photo scale\" - resized copies: a new width or height for the picture "
                      "shown, or every picture of the folder divided by a number you give."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  The viewer fits the picture into its window; beside that it zooms (menu \"Zoom\"):"),
    QT_TRANSLATE_NOOP("TForm6",
                      "  + or the mouse wheel with Ctrl held - zoom in, around the mouse pointer."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  - or the wheel the other way with Ctrl - zoom out, back to the fitted picture."),
    QT_TRANSLATE_NOOP("TForm6", "  0 - the picture at its actual size; 0 again - fitted."),
    QT_TRANSLATE_NOOP("TForm6", "  A, D, W, S or dragging with the left mouse button - move a "
                                "zoomed picture to see its left, right, upper or lower part."),
    QT_TRANSLATE_NOOP("TForm6", "  The next or the previous picture always shows fitted."),
    QT_TRANSLATE_NOOP(
        "TForm6",
        "  I or the menu item \"Facts of the picture\" - its size, format and colour profile, and "
        "what the camera noted: camera, lens, exposure and the date it was taken."),
};

QString TForm6::helpText() {
    QString text;
    for (const char* line : HelpLines) {
        if (*line) text += tr(line);
        text += u'\n';
    }
    return text;
}
