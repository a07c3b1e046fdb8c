#include "app/help_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Kavelo Help"));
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

QString TForm6::helpText() {
    return QStringLiteral(
        "KAVELO - HELP\n"
        "\n"
        "Kavelo plays video and audio files in a window without a frame and shows photos in a "
        "viewer of its own. Every command has a button on the control panel, a key, and most "
        "have an item in the menu that opens with the right mouse button. Keys work in the "
        "player window whether or not Ctrl or Shift is held.\n"
        "\n"
        "PLAYBACK\n"
        "  O (button \"To open a videofile\") - open a video or audio file; you can also "
        "drop a file on the window or name it when starting the program.\n"
        "  P - play, or pause and play on.\n"
        "  S - stop; the film goes back to its start.\n"
        "  L - go back 10 seconds (less in slow motion).\n"
        "  X - slow motion on and off; the green circle blinks while it is on. The menu item "
        "\"Installation of speed of reproduction\" chooses how much slower: 2, 3, 4, 5, 7 or 10 "
        "times.\n"
        "  Q and W - quieter and louder. A click on the small bar at the right of the panel sets "
        "the loudness directly.\n"
        "  A click on the long bar of the panel jumps to that place of the film.\n"
        "  Arrow right and arrow left - the next and the previous clip while a list plays.\n"
        "  K - the next audio track of a film that has several. T - the next subtitles, then "
        "none, then the first again. Subtitle files beside the film with its name (Film.srt, "
        "Film.en.srt, .ass, .vtt) show with it; the menu items \"Audio track\", \"Subtitles\" "
        "(\"To add subtitles…\" loads another file) and \"Chapters\" choose directly. N keeps the "
        "choice with the stopped film.\n"
        "  The long bar shows the time under the mouse pointer and the film's length; the small "
        "bar shows the loudness, and the mouse wheel over it makes the sound quieter or louder.\n"
        "  Over the long bar of a film the picture at the time under the pointer shows above "
        "the bar; the menu item \"Seek previews\" turns that off and on. Small ticks on the bar "
        "mark where chapters start; during edited playback the parts that are left out are "
        "shaded.\n"
        "\n"
        "WINDOW\n"
        "  C - the window grows step by step, keeping the picture's proportions, until it "
        "reaches the edge of the screen. Z - it shrinks. Space, the menu item \"The "
        "discontinuance of change of the screen\" or a mouse click stops it; C or Z pressed again "
        "stops it too, and Z while growing turns growth into shrinking.\n"
        "  Arrow down - hide the control panel; arrow up - show it again.\n"
        "  M or a double click - full screen on and off. In full screen each click hides or "
        "shows the mouse pointer.\n"
        "  F4 - minimise the window; the menu item \"To restore a window\" brings it back.\n"
        "  Drag the window with the mouse to move it.\n"
        "  Y - hide or show the cover picture that is shown while nothing plays. The menu items "
        "\"To replace drawing\" (a JPEG, bitmap or icon file) and \"To remove drawing\" change it; "
        "the program remembers the choice, and after \"To remove drawing\" the standard picture "
        "returns at the next start.\n"
        "  H - this help. E - exit the program.\n"
        "\n"
        "LISTS OF VIDEO\n"
        "  A or F7 - create a list of video or play one. A list plays its films one after "
        "another, once or over and over, and can remember a loudness for each film.\n"
        "  F9 - your own list of video files, a simple list of favourites.\n"
        "\n"
        "STOPPING AND GOING ON LATER\n"
        "  N - stop a film and remember where it was. N or F8 when no film is playing - the list "
        "of stopped films, to go on where you left off.\n"
        "  B - stop a list and remember where it was. B or F6 when no list is playing - the list "
        "of stopped lists.\n"
        "\n"
        "EDITING\n"
        "  V - while a film plays, marks the start and then the end of a part to leave out; the "
        "red square blinks while a part is open. Going back before the last mark and pressing V "
        "drops an open start. The marks are kept when the film stops; the film file itself is "
        "never changed.\n"
        "  F - takes back the last mark; twice takes back the whole last part.\n"
        "  R or F10 - the list of the edited films: play one with its left-out parts skipped "
        "(Enter), from where it was stopped (tick \"To continue to look\" with Space), or "
        "remove its marks (Delete). A playlist plays films marked \"Edited video\" the same "
        "way.\n"
        "\n"
        "HIDDEN ITEMS\n"
        "  J or F11 - the password-protected list of files and folders that Kavelo hides from "
        "normal view (file managers leave out the names listed in a folder's \".hidden\" file). "
        "The first password you enter becomes the password. X hides, Z shows, Enter plays a "
        "film, F shows a picture, O opens with the desktop's program, S saves.\n"
        "\n"
        "PHOTOS\n"
        "  G or the button \"Viewing a photo\" - the photo viewer: pictures of one folder one at "
        "a time, a slideshow, turning, copying, moving and deleting pictures, a preview of the "
        "whole folder, setting a picture as the desktop background.\n"
        "  The viewer's menu (right mouse button) holds three tools, each for the picture "
        "shown or for every picture of its folder; the originals are never changed:\n"
        "  \"To compress a photo\" - JPEG copies at the quality you choose.\n"
        "  \"To transform files\" - copies in another format (BMP, JPEG, GIF, TIFF or PNG), "
        "or all pictures of one format copied or moved into a new folder.\n"
        "  \"Photo scale\" - resized copies: a new width or height for the picture shown, or "
        "every picture of the folder divided by a number you give.\n");
}
