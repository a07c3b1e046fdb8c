<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>BarTips</name>
    <message>
        <source>Audio track - K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles - T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To add subtitles…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To add subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles (*.srt *.ass *.ssa *.vtt *.sub);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file with this name in this folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These subtitles cannot be shown: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewFolderDialog</name>
    <message>
        <source>Kavelo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortalResponse</name>
    <message>
        <source>xfce4-desktop has no backdrop image to set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Plasma shell is not on the session bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Plasma shell has no desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a desktop did not keep the new picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no desktop portal on the session bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the portal gave no answer within 10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the portal could not set it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SeekPreviews</name>
    <message>
        <source>Seek previews</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm10g</name>
    <message>
        <source>: cannot be moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To transform a photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To transform to other format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To copy all files of a format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To move all files of a format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One expansion</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm11</name>
    <message>
        <source>The list of the suspended films</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no folder with the list of the suspended films.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not present</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm11g</name>
    <message>
        <source>The divisor cannot be zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the width or the height of the photo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling of the Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fhoto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change of scale of a photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm12</name>
    <message>
        <source>Kavelo  The list of video </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL TO REMOVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO KEEP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;C&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm15</name>
    <message>
        <source>Choose a line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo The List of the edited films</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REMOVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To continue to look</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Blank&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no folder with lists of edited video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file from video, no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video have not been suspended</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm16</name>
    <message>
        <source>Files (*.jpg *.jpeg *.bmp *.ico *.png *.gif *.tif *.wmf *.emf *.jpe *.jpa *.dib *.tiff *.jfif *.rle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder is not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>              Enter the password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo the List of latent video, a photo </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To hide - X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To show - Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To remove - Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To remove all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To cancel changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To change the password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open &quot;Enter&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file with the password is spoiled, enter the new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password not correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file of the list is damaged. It is kept as it is until the list is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path is longer than 1000 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file in this folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a line of the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing is not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> OPEN THE VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open video &quot;Enter&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> OPEN THE PHOTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open the photo &quot;F &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> SHOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To show &quot;Z&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HIDE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To hide &quot;X&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open a file, a folder &quot;O&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> REMOVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To remove &quot;Delete&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To save the list &quot;S&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Enter a name of the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo To create the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO FINISH ADDITIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO KEEP THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> In this folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file already exists. Enter other name of the list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Choose a line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create the list of video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo The list of video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO SHOW THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO CREATE THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;V&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REMOVE THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REPRODUCE THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REPRODUCTION 1 VIDEOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;N&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO KEEP THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;C&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TO HIDE THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;K&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;Esc&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous reproduction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjustment of loudness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto. installation of loudness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The big screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;M&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To return back - X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo Lists of video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list is kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> It is not edited</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Kavelo Editing of video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is already edited.
 to continue his editing.
If to begin new editing 
The former file will be removed.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To continue editing video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To begin new editing video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To cancel editing video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Kavelo Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KAVELO - HELP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo plays video and audio files in a window without a frame and shows photos in a viewer of its own. Every command has a button on the control panel, a key, and most have an item in the menu that opens with the right mouse button. Keys work in the player window whether or not Ctrl or Shift is held.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLAYBACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  O (button &quot;To open a videofile&quot;) - open a video or audio file; you can also drop a file on the window or name it when starting the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  P - play, or pause and play on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  S - stop; the film goes back to its start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  L - go back 10 seconds (less in slow motion).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  X - slow motion on and off; the green circle blinks while it is on. The menu item &quot;Installation of speed of reproduction&quot; chooses how much slower: 2, 3, 4, 5, 7 or 10 times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Q and W - quieter and louder. A click on the small bar at the right of the panel sets the loudness directly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  A click on the long bar of the panel jumps to that place of the film.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Arrow right and arrow left - the next and the previous clip while a list plays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  K - the next audio track of a film that has several. T - the next subtitles, then none, then the first again. Subtitle files beside the film with its name (Film.srt, Film.en.srt, .ass, .vtt) show with it; the menu items &quot;Audio track&quot;, &quot;Subtitles&quot; (&quot;To add subtitles…&quot; loads another file) and &quot;Chapters&quot; choose directly. N keeps the choice with the stopped film.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  The long bar shows the time under the mouse pointer and the film&apos;s length; the small bar shows the loudness, and the mouse wheel over it makes the sound quieter or louder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Over the long bar of a film the picture at the time under the pointer shows above the bar; the menu item &quot;Seek previews&quot; turns that off and on. Small ticks on the bar mark where chapters start; during edited playback the parts that are left out are shaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WINDOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  C - the window grows step by step, keeping the picture&apos;s proportions, until it reaches the edge of the screen. Z - it shrinks. Space, the menu item &quot;The discontinuance of change of the screen&quot; or a mouse click stops it; C or Z pressed again stops it too, and Z while growing turns growth into shrinking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Arrow down - hide the control panel; arrow up - show it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  M or a double click - full screen on and off. In full screen each click hides or shows the mouse pointer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  F4 - minimise the window; the menu item &quot;To restore a window&quot; brings it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Drag the window with the mouse to move it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Y - hide or show the cover picture that is shown while nothing plays. The menu items &quot;To replace drawing&quot; (a JPEG, bitmap or icon file) and &quot;To remove drawing&quot; change it; the program remembers the choice, and after &quot;To remove drawing&quot; the standard picture returns at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  H - this help. E - exit the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LISTS OF VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  A or F7 - create a list of video or play one. A list plays its films one after another, once or over and over, and can remember a loudness for each film.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  F9 - your own list of video files, a simple list of favourites.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOPPING AND GOING ON LATER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  N - stop a film and remember where it was. N or F8 when no film is playing - the list of stopped films, to go on where you left off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  B - stop a list and remember where it was. B or F6 when no list is playing - the list of stopped lists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDITING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  V - while a film plays, marks the start and then the end of a part to leave out; the red square blinks while a part is open. Going back before the last mark and pressing V drops an open start. The marks are kept when the film stops; the film file itself is never changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  F - takes back the last mark; twice takes back the whole last part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  R or F10 - the list of the edited films: play one with its left-out parts skipped (Enter), from where it was stopped (tick &quot;To continue to look&quot; with Space), or remove its marks (Delete). A playlist plays films marked &quot;Edited video&quot; the same way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HIDDEN ITEMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  J or F11 - the password-protected list of files and folders that Kavelo hides from normal view (file managers leave out the names listed in a folder&apos;s &quot;.hidden&quot; file). The first password you enter becomes the password. X hides, Z shows, Enter plays a film, F shows a picture, O opens with the desktop&apos;s program, S saves.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PHOTOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  G or the button &quot;Viewing a photo&quot; - the photo viewer: pictures of one folder one at a time, a slideshow, turning, copying, moving and deleting pictures, a preview of the whole folder, setting a picture as the desktop background.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  The viewer&apos;s menu (right mouse button) holds three tools, each for the picture shown or for every picture of its folder; the originals are never changed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &quot;To compress a photo&quot; - JPEG copies at the quality you choose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &quot;To transform files&quot; - copies in another format (BMP, JPEG, GIF, TIFF or PNG), or all pictures of one format copied or moved into a new folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &quot;Photo scale&quot; - resized copies: a new width or height for the picture shown, or every picture of the folder divided by a number you give.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Kavelo the Stopped lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REPRODUCE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no folder with the list of the stopped films.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This list is not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm7g</name>
    <message>
        <source>                     THERE IS NO FILE. THE FILE IS MISSED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture cannot be shown:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large to be a wallpaper.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo - Photo </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Man.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presurvey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key - Enter, the Blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow to the left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow downwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow to the right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow upwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To establish wall-paper on a desktop - F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To copy a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To move a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To remove a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To compress a photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To transform files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To turn to the right - G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To turn to the left - F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To establish wall-paper on a desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file with this name in this folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation of wall-paper has ended with failure.
<byte value="xd"/>Try to transform a file to a format - .BMP
<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm8g</name>
    <message>
        <source>Presurvey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To copy - C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name - V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing - the Blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit - Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading forward - B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading back - N </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To turn to the righ - G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To turn to the left - F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing - the Blank, the Cursor - the Arrow, a scrolling Strip - Z, X, the Exit - Enter to Copy - C, the Name - V, to Stop loading - Ctrl, Loading forward - B, Loading back - N </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm9g</name>
    <message>
        <source>The photo is not compressed.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To compress a photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose size of compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To compress all files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>To open a videofile O, F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reproduction, pause - P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewind back video on 10 seconds - L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops reproduction - S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List stop - B. Lists - B, F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video stop - N. Video - N, F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduction of the size of the screen - Z, Stop - the Blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduction of speed of reproduction - X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase in the size of the screen - C, Stop - the Blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reproduction edited video - R, f10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A cancellation of deleting of a fragment of video - F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing video - V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation or reproduction of the list of video - A, F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of the latent films, photos - J, F11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing a photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help - H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit - E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The big screen - M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop - S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To remove the control panel - an arrow downwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To show the control panel - an arrow upwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduction of the screen - Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The discontinuance of change of the screen - Blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase in the screen - C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To remove, show a cover - Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following clip - an arrow to the right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The previous clip - an arrow to the left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of the stopped films - F8, N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of video - F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To open lists of video - F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of the edited films - F10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To restore a window - F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stopped lists - F6, B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To replace drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To remove drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation of speed of reproduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavelo cannot keep its lists and resume points in the folder
%1
(%2).
Files still play. Set KAVELO_DATA_DIR to another folder to keep them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReadyLabel</name>
    <message>
        <source>IT IS READY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be made: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be removed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the pictures could not be written:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRemoveConfirm</name>
    <message>
        <source>Acknowledgement of removal of a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You really want to remove a file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TResumeWindow</name>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TToolWindow</name>
    <message>
        <source>To execute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TdxMediaPlayer</name>
    <message>
        <source>the media engine could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the media engine could not be loaded (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the media engine refused the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it did not answer within %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no duration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>commands</name>
    <message>
        <source>This build of Kavelo has no program site.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program site could not be opened: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file with this name in this folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>core_setup</name>
    <message>
        <source>the video output could not be made</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cover</name>
    <message>
        <source>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file with this name in this folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture cannot be shown: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>edit_commands</name>
    <message>
        <source>A film can hold no more than %1 marks.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>edit_record</name>
    <message>
        <source>This edit record is damaged: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>event_pump</name>
    <message>
        <source>nothing in the file could be played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the media engine stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>file_ops</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To copy a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To move a file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>list_commands</name>
    <message>
        <source>Create the list of video.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>list_driver</name>
    <message>
        <source>THE END OF REPRODUCTION OF THE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In this list there is no video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>list_file</name>
    <message>
        <source>  EDITED VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lists</name>
    <message>
        <source>This file is not the list of video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE LEVEL OF LOUDNESS IS ESTABLISHED</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>open</name>
    <message>
        <source>The file with this name in this folder is not present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be played: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>photo</name>
    <message>
        <source>IT IS READY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder with this name already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scale is small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The big scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not scaled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files are not scaled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file will not be transformed to a format </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>picture_jobs</name>
    <message>
        <source>the picture cannot be decoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture file ends before the picture does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture cannot be encoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture is too large: it would take %1 MiB of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory for the picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tracks</name>
    <message>
        <source> (file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio track </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudness %1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
