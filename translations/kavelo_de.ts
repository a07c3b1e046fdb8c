<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>BarTips</name>
    <message>
        <source>Audio track - K</source>
        <translation>Tonspur - K</translation>
    </message>
    <message>
        <source>Subtitles - T</source>
        <translation>Untertitel - T</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>To add subtitles…</source>
        <translation>Untertitel hinzufügen…</translation>
    </message>
    <message>
        <source>No subtitles</source>
        <translation>Keine Untertitel</translation>
    </message>
    <message>
        <source>To add subtitles</source>
        <translation>Untertitel hinzufügen</translation>
    </message>
    <message>
        <source>Subtitles (*.srt *.ass *.ssa *.vtt *.sub);;All files (*)</source>
        <translation>Untertitel (*.srt *.ass *.ssa *.vtt *.sub);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>These subtitles cannot be shown: </source>
        <translation>Diese Untertitel können nicht angezeigt werden: </translation>
    </message>
    <message>
        <source>These subtitles cannot be shown (more than %1 lines at once): </source>
        <translation>Diese Untertitel können nicht angezeigt werden (mehr als %1 Zeilen auf einmal): </translation>
    </message>
    <message>
        <source>These subtitles cannot be shown (the file is larger than %1 MB): </source>
        <translation>Diese Untertitel können nicht angezeigt werden (die Datei ist größer als %1 MB): </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>[file...]</source>
        <translation>[Datei...]</translation>
    </message>
    <message>
        <source>Kavelo plays video and audio files and shows pictures.
A picture given here opens in the photo viewer, anything else in the player.
Lists and resume points are kept in $KAVELO_DATA_DIR, else $XDG_DATA_HOME/kavelo,
else ~/.local/share/kavelo.</source>
        <translation>Kavelo spielt Video- und Audiodateien ab und zeigt Bilder.
Ein hier genanntes Bild öffnet sich im Fotobetrachter, alles andere im Player.
Listen und Fortsetzungspunkte: $KAVELO_DATA_DIR, sonst $XDG_DATA_HOME/kavelo,
sonst ~/.local/share/kavelo.</translation>
    </message>
    <message>
        <source>Start a program of its own, even when Kavelo already runs
(otherwise the file goes to the running program).</source>
        <translation>Ein eigenes Programm starten, auch wenn Kavelo schon läuft
(sonst geht die Datei an das laufende Programm).</translation>
    </message>
    <message>
        <source>Local files, folders, playlists (M3U, M3U8, PLS, XSPF), file://
or http(s) addresses to open; several play as one list.</source>
        <translation>Lokale Dateien, Ordner, Listen (M3U, M3U8, PLS, XSPF),
file://- oder http(s)-Adressen; mehrere laufen als Liste.</translation>
    </message>
    <message>
        <source>Kavelo opens local files and http(s) addresses only, not &quot;%1&quot;.</source>
        <translation>Kavelo öffnet nur lokale Dateien und http(s)-Adressen, nicht „%1“.</translation>
    </message>
</context>
<context>
    <name>KeepAwake</name>
    <message>
        <source>Playing video</source>
        <translation>Video wird abgespielt</translation>
    </message>
</context>
<context>
    <name>NewFolderDialog</name>
    <message>
        <source>Kavelo</source>
        <translation>Kavelo</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>PortalResponse</name>
    <message>
        <source>xfce4-desktop has no backdrop image to set</source>
        <translation>xfce4-desktop hat kein Hintergrundbild zum Setzen</translation>
    </message>
    <message>
        <source>the Plasma shell is not on the session bus</source>
        <translation>die Plasma-Shell ist nicht auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>the Plasma shell has no desktop</source>
        <translation>die Plasma-Shell hat keine Arbeitsfläche</translation>
    </message>
    <message>
        <source>a desktop did not keep the new picture</source>
        <translation>eine Arbeitsfläche hat das neue Bild nicht übernommen</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>kein Sitzungsbus</translation>
    </message>
    <message>
        <source>no desktop portal on the session bus</source>
        <translation>kein Desktop-Portal auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>the portal gave no answer within 10 seconds</source>
        <translation>das Portal hat nicht innerhalb von 10 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>the portal could not set it</source>
        <translation>das Portal konnte es nicht setzen</translation>
    </message>
    <message>
        <source>%1 cannot take a picture whose name is not UTF-8</source>
        <translation>%1 kann kein Bild übernehmen, dessen Name nicht UTF-8 ist</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt Hilfe zu den Kommandozeilenoptionen an.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt Hilfe einschließlich der Qt-eigenen Optionen an.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt Versionsinformation an.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Fehlender Wert nach &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>SeekPreviews</name>
    <message>
        <source>Seek previews</source>
        <translation>Vorschau beim Suchen</translation>
    </message>
</context>
<context>
    <name>TForm10g</name>
    <message>
        <source>: cannot be moved</source>
        <translation>: kann nicht verschoben werden</translation>
    </message>
    <message>
        <source>To transform a photo</source>
        <translation>Foto umwandeln</translation>
    </message>
    <message>
        <source>To transform to other format</source>
        <translation>In ein anderes Format umwandeln</translation>
    </message>
    <message>
        <source>To copy all files of a format</source>
        <translation>Alle Dateien eines Formats kopieren</translation>
    </message>
    <message>
        <source>To move all files of a format</source>
        <translation>Alle Dateien eines Formats verschieben</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>One expansion</source>
        <translation>Eine Endung</translation>
    </message>
</context>
<context>
    <name>TForm11</name>
    <message>
        <source>The list of the suspended films</source>
        <translation>Die Liste der angehaltenen Filme</translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation>ABSPIELEN </translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>SCHLIESSEN</translation>
    </message>
    <message>
        <source>There is no folder with the list of the suspended films.</source>
        <translation>Es gibt keinen Ordner mit der Liste der angehaltenen Filme.</translation>
    </message>
    <message>
        <source>The file is not present</source>
        <translation>Die Datei ist nicht vorhanden</translation>
    </message>
</context>
<context>
    <name>TForm11g</name>
    <message>
        <source>The divisor cannot be zero.</source>
        <translation>Der Teiler darf nicht null sein.</translation>
    </message>
    <message>
        <source>Type the width or the height of the photo.</source>
        <translation>Geben Sie die Breite oder die Höhe des Fotos ein.</translation>
    </message>
    <message>
        <source>Scaling of the Photo</source>
        <translation>Skalierung des Fotos</translation>
    </message>
    <message>
        <source>Fhoto</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Change of scale of a photo</source>
        <translation>Maßstab eines Fotos ändern</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>TForm12</name>
    <message>
        <source>Kavelo  The list of video </source>
        <translation>Kavelo  Die Videoliste </translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation>ABSPIELEN </translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Taste „Enter“ drücken</translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation>VIDEO HINZUFÜGEN</translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation>Taste „B“ drücken</translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation>VIDEO ENTFERNEN</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Taste „Delete“ drücken</translation>
    </message>
    <message>
        <source>ALL TO REMOVE</source>
        <translation>ALLE ENTFERNEN</translation>
    </message>
    <message>
        <source>TO KEEP</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>Press a key &quot;C&quot;</source>
        <translation>Taste „C“ drücken</translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>SCHLIESSEN</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Taste „S“ drücken</translation>
    </message>
    <message>
        <source>The list is kept.</source>
        <translation>Die Liste ist gespeichert.</translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation>Diese Datei ist nicht vorhanden</translation>
    </message>
</context>
<context>
    <name>TForm15</name>
    <message>
        <source>Kavelo The List of the edited films</source>
        <translation>Kavelo Die Liste der bearbeiteten Filme</translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation>ABSPIELEN </translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Taste „Enter“ drücken</translation>
    </message>
    <message>
        <source>TO REMOVE</source>
        <translation>ENTFERNEN</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Taste „Delete“ drücken</translation>
    </message>
    <message>
        <source>To continue to look</source>
        <translation>Weiter ansehen</translation>
    </message>
    <message>
        <source>Press a key &quot;Blank&quot;</source>
        <translation>Leertaste drücken</translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>SCHLIESSEN</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Taste „S“ drücken</translation>
    </message>
    <message>
        <source>There is no folder with lists of edited video.</source>
        <translation>Es gibt keinen Ordner mit Listen bearbeiteter Videos.</translation>
    </message>
    <message>
        <source>This file from video, no</source>
        <translation>Diese Videodatei gibt es nicht</translation>
    </message>
    <message>
        <source>Video have not been suspended</source>
        <translation>Das Video wurde nicht angehalten</translation>
    </message>
</context>
<context>
    <name>TForm16</name>
    <message>
        <source>Files (*.jpg *.jpeg *.bmp *.ico *.png *.gif *.tif *.wmf *.emf *.jpe *.jpa *.dib *.tiff *.jfif *.rle)</source>
        <translation>Dateien (*.jpg *.jpeg *.bmp *.ico *.png *.gif *.tif *.wmf *.emf *.jpe *.jpa *.dib *.tiff *.jfif *.rle)</translation>
    </message>
    <message>
        <source>This folder is not present</source>
        <translation>Dieser Ordner ist nicht vorhanden</translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation>Diese Datei ist nicht vorhanden</translation>
    </message>
    <message>
        <source>              Enter the password</source>
        <translation>              Passwort eingeben</translation>
    </message>
    <message>
        <source>Kavelo the List of latent video, a photo </source>
        <translation>Kavelo Die Liste der versteckten Videos und Fotos </translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>To open a folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>To open a file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>To hide - X</source>
        <translation>Verstecken - X</translation>
    </message>
    <message>
        <source>To show - Z</source>
        <translation>Zeigen - Z</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>The list</source>
        <translation>Die Liste</translation>
    </message>
    <message>
        <source>To save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>To remove - Delete</source>
        <translation>Entfernen - Delete</translation>
    </message>
    <message>
        <source>To remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>To cancel changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>To change the password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>To open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>To open &quot;Enter&quot;</source>
        <translation>Öffnen „Enter“</translation>
    </message>
    <message>
        <source>The file with the password is spoiled, enter the new password</source>
        <translation>Die Passwortdatei ist beschädigt, geben Sie ein neues Passwort ein</translation>
    </message>
    <message>
        <source>The password not correct</source>
        <translation>Das Passwort ist falsch</translation>
    </message>
    <message>
        <source>The file of the list is damaged. It is kept as it is until the list is saved.</source>
        <translation>Die Datei der Liste ist beschädigt. Sie bleibt unverändert, bis die Liste gespeichert wird.</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>This folder is not present.</source>
        <translation>Dieser Ordner ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The path is longer than 1000 characters.</source>
        <translation>Der Pfad ist länger als 1000 Zeichen.</translation>
    </message>
    <message>
        <source>The file in this folder is not present.</source>
        <translation>Die Datei ist in diesem Ordner nicht vorhanden.</translation>
    </message>
    <message>
        <source>There is no list</source>
        <translation>Es gibt keine Liste</translation>
    </message>
    <message>
        <source>Choose a line of the list</source>
        <translation>Wählen Sie eine Zeile der Liste</translation>
    </message>
    <message>
        <source>There is nothing is not present</source>
        <translation>Es ist nichts vorhanden</translation>
    </message>
    <message>
        <source> OPEN THE VIDEO</source>
        <translation> VIDEO ÖFFNEN</translation>
    </message>
    <message>
        <source>To open video &quot;Enter&quot;</source>
        <translation>Video öffnen „Enter“</translation>
    </message>
    <message>
        <source> OPEN THE PHOTO</source>
        <translation> FOTO ÖFFNEN</translation>
    </message>
    <message>
        <source>To open the photo &quot;F &quot;</source>
        <translation>Foto öffnen „F “</translation>
    </message>
    <message>
        <source> SHOW</source>
        <translation> ZEIGEN</translation>
    </message>
    <message>
        <source>To show &quot;Z&quot;</source>
        <translation>Zeigen „Z“</translation>
    </message>
    <message>
        <source> HIDE</source>
        <translation> VERSTECKEN</translation>
    </message>
    <message>
        <source>To hide &quot;X&quot;</source>
        <translation>Verstecken „X“</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>ÖFFNEN</translation>
    </message>
    <message>
        <source>To open a file, a folder &quot;O&quot;</source>
        <translation>Datei, Ordner öffnen „O“</translation>
    </message>
    <message>
        <source> REMOVE</source>
        <translation> ENTFERNEN</translation>
    </message>
    <message>
        <source>To remove &quot;Delete&quot;</source>
        <translation>Entfernen „Delete“</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>To save the list &quot;S&quot;</source>
        <translation>Liste speichern „S“</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Enter a name of the list</source>
        <translation>Geben Sie einen Namen für die Liste ein</translation>
    </message>
    <message>
        <source>Kavelo To create the list</source>
        <translation>Kavelo Liste anlegen</translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation>VIDEO HINZUFÜGEN</translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation>Taste „B“ drücken</translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation>VIDEO ENTFERNEN</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Taste „Delete“ drücken</translation>
    </message>
    <message>
        <source>TO FINISH ADDITIONS</source>
        <translation>HINZUFÜGEN BEENDEN</translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Taste „Enter“ drücken</translation>
    </message>
    <message>
        <source>TO KEEP THE LIST</source>
        <translation>LISTE SPEICHERN</translation>
    </message>
    <message>
        <source> In this folder is not present.</source>
        <translation> Ist in diesem Ordner nicht vorhanden.</translation>
    </message>
    <message>
        <source>This file already exists. Enter other name of the list</source>
        <translation>Diese Datei gibt es schon. Geben Sie einen anderen Namen für die Liste ein</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>There is no such file</source>
        <translation>Diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>Create the list of video.</source>
        <translation>Legen Sie die Videoliste an.</translation>
    </message>
    <message>
        <source>Kavelo The list of video</source>
        <translation>Kavelo Die Videoliste</translation>
    </message>
    <message>
        <source>TO SHOW THE LIST</source>
        <translation>LISTE ZEIGEN</translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Taste „Enter“ drücken</translation>
    </message>
    <message>
        <source>TO CREATE THE LIST</source>
        <translation>LISTE ANLEGEN</translation>
    </message>
    <message>
        <source>Press a key &quot;V&quot;</source>
        <translation>Taste „V“ drücken</translation>
    </message>
    <message>
        <source>TO REMOVE THE LIST</source>
        <translation>LISTE LÖSCHEN</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Taste „Delete“ drücken</translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>SCHLIESSEN</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Taste „S“ drücken</translation>
    </message>
    <message>
        <source>TO REPRODUCE THE LIST</source>
        <translation>LISTE ABSPIELEN</translation>
    </message>
    <message>
        <source>REPRODUCTION 1 VIDEOS</source>
        <translation>1 VIDEO ABSPIELEN</translation>
    </message>
    <message>
        <source>Press a key &quot;N&quot;</source>
        <translation>Taste „N“ drücken</translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation>VIDEO HINZUFÜGEN</translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation>Taste „B“ drücken</translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation>VIDEO ENTFERNEN</translation>
    </message>
    <message>
        <source>TO KEEP THE LIST</source>
        <translation>LISTE SPEICHERN</translation>
    </message>
    <message>
        <source>Press a key &quot;C&quot;</source>
        <translation>Taste „C“ drücken</translation>
    </message>
    <message>
        <source>TO HIDE THE LIST</source>
        <translation>LISTE AUSBLENDEN</translation>
    </message>
    <message>
        <source>Press a key &quot;K&quot;</source>
        <translation>Taste „K“ drücken</translation>
    </message>
    <message>
        <source>Edited video</source>
        <translation>Bearbeitetes Video</translation>
    </message>
    <message>
        <source>Press a key &quot;Esc&quot;</source>
        <translation>Taste „Esc“ drücken</translation>
    </message>
    <message>
        <source>Continuous reproduction.</source>
        <translation>Endloswiedergabe.</translation>
    </message>
    <message>
        <source>Adjustment of loudness</source>
        <translation>Lautstärke anpassen</translation>
    </message>
    <message>
        <source>Auto. installation of loudness</source>
        <translation>Lautstärke automatisch einstellen</translation>
    </message>
    <message>
        <source>The big screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Press a key &quot;M&quot;</source>
        <translation>Taste „M“ drücken</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>To return back - X</source>
        <translation>Zurück - X</translation>
    </message>
    <message>
        <source>Kavelo Lists of video</source>
        <translation>Kavelo Videolisten</translation>
    </message>
    <message>
        <source>The list is kept</source>
        <translation>Die Liste ist gespeichert</translation>
    </message>
    <message>
        <source>Empty line</source>
        <translation>Leere Zeile</translation>
    </message>
    <message>
        <source>File </source>
        <translation>Datei </translation>
    </message>
    <message>
        <source> It is not edited</source>
        <translation> Ist nicht bearbeitet</translation>
    </message>
    <message>
        <source>Export the list as M3U8</source>
        <translation>Liste als M3U8 exportieren</translation>
    </message>
    <message>
        <source>M3U8 playlists (*.m3u8)</source>
        <translation>M3U8-Wiedergabelisten (*.m3u8)</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Kavelo Editing of video</source>
        <translation>Kavelo Videobearbeitung</translation>
    </message>
    <message>
        <source>This file is already edited.
 to continue his editing.
If to begin new editing 
The former file will be removed.
</source>
        <translation>Diese Datei ist bereits bearbeitet.
 Sie können die Bearbeitung fortsetzen.
Wenn Sie neu beginnen, 
wird die bisherige Bearbeitung entfernt.
</translation>
    </message>
    <message>
        <source>To continue editing video</source>
        <translation>Bearbeitung fortsetzen</translation>
    </message>
    <message>
        <source>To begin new editing video</source>
        <translation>Neue Bearbeitung beginnen</translation>
    </message>
    <message>
        <source>To cancel editing video</source>
        <translation>Bearbeitung abbrechen</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Kavelo Help</source>
        <translation>Kavelo-Hilfe</translation>
    </message>
    <message>
        <source>KAVELO - HELP</source>
        <translation>KAVELO - HILFE</translation>
    </message>
    <message>
        <source>Kavelo plays video and audio files in a window without a frame and shows photos in a viewer of its own. Every command has a button on the control panel, a key, and most have an item in the menu that opens with the right mouse button. Keys work in the player window whether or not Ctrl or Shift is held.</source>
        <translation>Kavelo spielt Video- und Audiodateien in einem rahmenlosen Fenster ab und zeigt Fotos in einem eigenen Betrachter. Jeder Befehl hat eine Schaltfläche auf der Bedienleiste und eine Taste, und die meisten haben einen Eintrag im Menü, das sich mit der rechten Maustaste öffnet. Die Tasten wirken im Wiedergabefenster, ob Ctrl oder Shift gedrückt ist oder nicht.</translation>
    </message>
    <message>
        <source>PLAYBACK</source>
        <translation>WIEDERGABE</translation>
    </message>
    <message>
        <source>  O (button &quot;To open a videofile&quot;) - open a video or audio file; you can also drop a file on the window or name it when starting the program.</source>
        <translation>  O (Schaltfläche „Videodatei öffnen“) - eine Video- oder Audiodatei öffnen; Sie können eine Datei auch auf das Fenster ziehen oder sie beim Start des Programms angeben.</translation>
    </message>
    <message>
        <source>  P - play, or pause and play on.</source>
        <translation>  P - abspielen, oder anhalten und weiterspielen.</translation>
    </message>
    <message>
        <source>  S - stop; the film goes back to its start.</source>
        <translation>  S - stopp; der Film geht an seinen Anfang zurück.</translation>
    </message>
    <message>
        <source>  L - go back 10 seconds (less in slow motion).</source>
        <translation>  L - 10 Sekunden zurück (in Zeitlupe weniger).</translation>
    </message>
    <message>
        <source>  X - slow motion on and off; the green circle blinks while it is on. The menu item &quot;Installation of speed of reproduction&quot; chooses how much slower: 2, 3, 4, 5, 7 or 10 times.</source>
        <translation>  X - Zeitlupe ein und aus; der grüne Kreis blinkt, solange sie läuft. Der Menüpunkt „Wiedergabegeschwindigkeit einstellen“ wählt, wie viel langsamer: 2, 3, 4, 5, 7 oder 10 Mal.</translation>
    </message>
    <message>
        <source>  Q and W - quieter and louder. A click on the small bar at the right of the panel sets the loudness directly.</source>
        <translation>  Q und W - leiser und lauter. Ein Klick auf den kleinen Balken rechts in der Leiste stellt die Lautstärke direkt ein.</translation>
    </message>
    <message>
        <source>  A click on the long bar of the panel jumps to that place of the film.</source>
        <translation>  Ein Klick auf den langen Balken der Leiste springt an diese Stelle des Films.</translation>
    </message>
    <message>
        <source>  Arrow right and arrow left - the next and the previous clip while a list plays.</source>
        <translation>  Pfeil nach rechts und Pfeil nach links - nächster und vorheriger Clip, während eine Liste läuft.</translation>
    </message>
    <message>
        <source>  K - the next audio track of a film that has several. T - the next subtitles, then none, then the first again. Subtitle files beside the film with its name (Film.srt, Film.en.srt, .ass, .vtt) show with it; the menu items &quot;Audio track&quot;, &quot;Subtitles&quot; (&quot;To add subtitles…&quot; loads another file) and &quot;Chapters&quot; choose directly. N keeps the choice with the stopped film.</source>
        <translation>  K - die nächste Tonspur eines Films, der mehrere hat. T - die nächsten Untertitel, dann keine, dann wieder die ersten. Untertiteldateien neben dem Film mit seinem Namen (Film.srt, Film.en.srt, .ass, .vtt) werden mit ihm gezeigt; die Menüpunkte „Tonspur“, „Untertitel“ („Untertitel hinzufügen…“ lädt eine weitere Datei) und „Kapitel“ wählen direkt. N behält die Wahl beim angehaltenen Film.</translation>
    </message>
    <message>
        <source>  The long bar shows the time under the mouse pointer and the film&apos;s length; the small bar shows the loudness, and the mouse wheel over it makes the sound quieter or louder.</source>
        <translation>  Der lange Balken zeigt die Zeit unter dem Mauszeiger und die Länge des Films; der kleine Balken zeigt die Lautstärke, und das Mausrad darüber macht den Ton leiser oder lauter.</translation>
    </message>
    <message>
        <source>  Over the long bar of a film the picture at the time under the pointer shows above the bar; the menu item &quot;Seek previews&quot; turns that off and on. Small ticks on the bar mark where chapters start; during edited playback the parts that are left out are shaded.</source>
        <translation>  Über dem langen Balken eines Films erscheint das Bild zur Zeit unter dem Mauszeiger; der Menüpunkt „Vorschau beim Suchen“ schaltet das aus und ein. Kleine Striche auf dem Balken markieren Kapitelanfänge; bei bearbeiteter Wiedergabe sind die ausgelassenen Abschnitte schattiert.</translation>
    </message>
    <message>
        <source>WINDOW</source>
        <translation>FENSTER</translation>
    </message>
    <message>
        <source>  C - the window grows step by step, keeping the picture&apos;s proportions, until it reaches the edge of the screen. Z - it shrinks. Space, the menu item &quot;The discontinuance of change of the screen&quot; or a mouse click stops it; C or Z pressed again stops it too, and Z while growing turns growth into shrinking.</source>
        <translation>  C - das Fenster wächst Schritt für Schritt unter Wahrung der Bildproportionen, bis es den Bildschirmrand erreicht. Z - es schrumpft. Die Leertaste, der Menüpunkt „Größenänderung anhalten“ oder ein Mausklick hält es an; erneutes Drücken von C oder Z ebenfalls, und Z während des Wachsens lässt es stattdessen schrumpfen.</translation>
    </message>
    <message>
        <source>  Arrow down - hide the control panel; arrow up - show it again.</source>
        <translation>  Pfeil nach unten - Bedienleiste ausblenden; Pfeil nach oben - wieder einblenden.</translation>
    </message>
    <message>
        <source>  M or a double click - full screen on and off. In full screen each click hides or shows the mouse pointer.</source>
        <translation>  M oder ein Doppelklick - Vollbild ein und aus. Im Vollbild blendet jeder Klick den Mauszeiger aus oder ein.</translation>
    </message>
    <message>
        <source>  F4 - minimise the window; the menu item &quot;To restore a window&quot; brings it back.</source>
        <translation>  F4 - Fenster minimieren; der Menüpunkt „Fenster wiederherstellen“ holt es zurück.</translation>
    </message>
    <message>
        <source>  Drag the window with the mouse to move it.</source>
        <translation>  Ziehen Sie das Fenster mit der Maus, um es zu verschieben.</translation>
    </message>
    <message>
        <source>  Y - hide or show the cover picture that is shown while nothing plays. The menu items &quot;To replace drawing&quot; (a JPEG, bitmap or icon file) and &quot;To remove drawing&quot; change it; the program remembers the choice, and after &quot;To remove drawing&quot; the standard picture returns at the next start.</source>
        <translation>  Y - das Titelbild aus- oder einblenden, das gezeigt wird, solange nichts läuft. Die Menüpunkte „Bild ersetzen“ (eine JPEG-, Bitmap- oder Icon-Datei) und „Bild entfernen“ ändern es; das Programm merkt sich die Wahl, und nach „Bild entfernen“ kehrt beim nächsten Start das Standardbild zurück.</translation>
    </message>
    <message>
        <source>  H - this help. E - exit the program.</source>
        <translation>  H - diese Hilfe. E - das Programm beenden.</translation>
    </message>
    <message>
        <source>LISTS OF VIDEO</source>
        <translation>VIDEOLISTEN</translation>
    </message>
    <message>
        <source>  A or F7 - create a list of video or play one. A list plays its films one after another, once or over and over, and can remember a loudness for each film.</source>
        <translation>  A oder F7 - eine Videoliste anlegen oder abspielen. Eine Liste spielt ihre Filme nacheinander, einmal oder immer wieder, und kann sich für jeden Film eine Lautstärke merken.</translation>
    </message>
    <message>
        <source>  F9 - your own list of video files, a simple list of favourites.</source>
        <translation>  F9 - Ihre eigene Liste von Videodateien, eine einfache Favoritenliste.</translation>
    </message>
    <message>
        <source>STOPPING AND GOING ON LATER</source>
        <translation>ANHALTEN UND SPÄTER WEITERMACHEN</translation>
    </message>
    <message>
        <source>  N - stop a film and remember where it was. N or F8 when no film is playing - the list of stopped films, to go on where you left off.</source>
        <translation>  N - einen Film anhalten und die Stelle merken. N oder F8, wenn kein Film läuft - die Liste der angehaltenen Filme, um dort weiterzumachen, wo Sie aufgehört haben.</translation>
    </message>
    <message>
        <source>  B - stop a list and remember where it was. B or F6 when no list is playing - the list of stopped lists.</source>
        <translation>  B - eine Liste anhalten und die Stelle merken. B oder F6, wenn keine Liste läuft - die Liste der angehaltenen Listen.</translation>
    </message>
    <message>
        <source>EDITING</source>
        <translation>BEARBEITEN</translation>
    </message>
    <message>
        <source>  V - while a film plays, marks the start and then the end of a part to leave out; the red square blinks while a part is open. Going back before the last mark and pressing V drops an open start. The marks are kept when the film stops; the film file itself is never changed.</source>
        <translation>  V - markiert während der Wiedergabe den Anfang und dann das Ende eines auszulassenden Abschnitts; das rote Quadrat blinkt, solange ein Abschnitt offen ist. Zurückspringen vor die letzte Marke und V verwirft einen offenen Anfang. Die Marken bleiben erhalten, wenn der Film anhält; die Filmdatei selbst wird nie verändert.</translation>
    </message>
    <message>
        <source>  F - takes back the last mark; twice takes back the whole last part.</source>
        <translation>  F - nimmt die letzte Marke zurück; zweimal nimmt den ganzen letzten Abschnitt zurück.</translation>
    </message>
    <message>
        <source>  R or F10 - the list of the edited films: play one with its left-out parts skipped (Enter), from where it was stopped (tick &quot;To continue to look&quot; with Space), or remove its marks (Delete). A playlist plays films marked &quot;Edited video&quot; the same way.</source>
        <translation>  R oder F10 - die Liste der bearbeiteten Filme: einen Film ohne die ausgelassenen Abschnitte abspielen (Enter), ab der Stelle, an der er angehalten wurde („Weiter ansehen“ mit der Leertaste ankreuzen), oder seine Marken entfernen (Delete). Eine Wiedergabeliste spielt Filme mit „Bearbeitetes Video“ ebenso ab.</translation>
    </message>
    <message>
        <source>HIDDEN ITEMS</source>
        <translation>VERSTECKTE OBJEKTE</translation>
    </message>
    <message>
        <source>  J or F11 - the password-protected list of files and folders that Kavelo hides from normal view (file managers leave out the names listed in a folder&apos;s &quot;.hidden&quot; file). The first password you enter becomes the password. X hides, Z shows, Enter plays a film, F shows a picture, O opens with the desktop&apos;s program, S saves.</source>
        <translation>  J oder F11 - die passwortgeschützte Liste der Dateien und Ordner, die Kavelo vor der normalen Ansicht verbirgt (Dateimanager lassen die Namen weg, die in der Datei „.hidden“ eines Ordners stehen). Das erste eingegebene Passwort wird zum Passwort. X versteckt, Z zeigt, Enter spielt einen Film ab, F zeigt ein Bild, O öffnet mit dem Programm der Arbeitsumgebung, S speichert.</translation>
    </message>
    <message>
        <source>PHOTOS</source>
        <translation>FOTOS</translation>
    </message>
    <message>
        <source>  G or the button &quot;Viewing a photo&quot; - the photo viewer: pictures of one folder one at a time, a slideshow, turning, copying, moving and deleting pictures, a preview of the whole folder, setting a picture as the desktop background.</source>
        <translation>  G oder die Schaltfläche „Fotos ansehen“ - der Fotobetrachter: die Bilder eines Ordners einzeln, eine Diaschau, Bilder drehen, kopieren, verschieben und löschen, eine Vorschau des ganzen Ordners, ein Bild als Hintergrund der Arbeitsfläche setzen.</translation>
    </message>
    <message>
        <source>  The viewer&apos;s menu (right mouse button) holds three tools, each for the picture shown or for every picture of its folder; the originals are never changed:</source>
        <translation>  Das Menü des Betrachters (rechte Maustaste) enthält drei Werkzeuge, jeweils für das gezeigte Bild oder für jedes Bild seines Ordners; die Originale bleiben stets unverändert:</translation>
    </message>
    <message>
        <source>  &quot;To compress a photo&quot; - JPEG copies at the quality you choose.</source>
        <translation>  „Foto komprimieren“ - JPEG-Kopien in der gewählten Qualität.</translation>
    </message>
    <message>
        <source>  &quot;To transform files&quot; - copies in another format (BMP, JPEG, GIF, TIFF or PNG), or all pictures of one format copied or moved into a new folder.</source>
        <translation>  „Dateien umwandeln“ - Kopien in einem anderen Format (BMP, JPEG, GIF, TIFF oder PNG), oder alle Bilder eines Formats in einen neuen Ordner kopiert oder verschoben.</translation>
    </message>
    <message>
        <source>  &quot;Photo scale&quot; - resized copies: a new width or height for the picture shown, or every picture of the folder divided by a number you give.</source>
        <translation>  „Foto skalieren“ - Kopien in neuer Größe: eine neue Breite oder Höhe für das gezeigte Bild, oder jedes Bild des Ordners geteilt durch eine Zahl, die Sie angeben.</translation>
    </message>
    <message>
        <source>  The viewer fits the picture into its window; beside that it zooms (menu &quot;Zoom&quot;):</source>
        <translation>  Der Betrachter passt das Bild in sein Fenster ein; außerdem kann er zoomen (Menü „Zoom“):</translation>
    </message>
    <message>
        <source>  + or the mouse wheel with Ctrl held - zoom in, around the mouse pointer.</source>
        <translation>  + oder das Mausrad bei gedrückter Ctrl-Taste - hineinzoomen, um den Mauszeiger herum.</translation>
    </message>
    <message>
        <source>  - or the wheel the other way with Ctrl - zoom out, back to the fitted picture.</source>
        <translation>  - oder das Mausrad in die andere Richtung mit Ctrl - herauszoomen, zurück zum eingepassten Bild.</translation>
    </message>
    <message>
        <source>  0 - the picture at its actual size; 0 again - fitted.</source>
        <translation>  0 - das Bild in Originalgröße; nochmals 0 - eingepasst.</translation>
    </message>
    <message>
        <source>  A, D, W, S or dragging with the left mouse button - move a zoomed picture to see its left, right, upper or lower part.</source>
        <translation>  A, D, W, S oder Ziehen mit der linken Maustaste - ein gezoomtes Bild verschieben, um seinen linken, rechten, oberen oder unteren Teil zu sehen.</translation>
    </message>
    <message>
        <source>  The next or the previous picture always shows fitted.</source>
        <translation>  Das nächste oder vorherige Bild erscheint immer eingepasst.</translation>
    </message>
    <message>
        <source>  I or the menu item &quot;Facts of the picture&quot; - its size, format and colour profile, and what the camera noted: camera, lens, exposure and the date it was taken.</source>
        <translation>  I oder der Menüpunkt „Angaben zum Bild“ - Größe, Format und Farbprofil, und was die Kamera festgehalten hat: Kamera, Objektiv, Belichtung und Aufnahmedatum.</translation>
    </message>
    <message>
        <source>MORE PLAYING CONTROLS</source>
        <translation>WEITERE WIEDERGABEFUNKTIONEN</translation>
    </message>
    <message>
        <source>  Home and End - back and forward 10 seconds; Page Up and Page Down - back and forward 1 minute (the lengths are set in the settings window). Holding the key moves on smoothly; edited playback skips its left-out parts.</source>
        <translation>  Home und End - 10 Sekunden zurück und vor; Page Up und Page Down - 1 Minute zurück und vor (die Weiten stehen im Einstellungsfenster). Gedrückt gehalten läuft es gleichmäßig weiter; bearbeitete Wiedergabe überspringt ihre ausgelassenen Abschnitte.</translation>
    </message>
    <message>
        <source>  The position and the length (0:12:34 / 1:45:00) show at the right of the line under the panel. In full screen a move of the mouse or a key shows them with the panel for a few seconds.</source>
        <translation>  Position und Länge (0:12:34 / 1:45:00) stehen rechts in der Zeile unter der Leiste. Im Vollbild zeigt eine Mausbewegung oder eine Taste sie mit der Leiste für einige Sekunden.</translation>
    </message>
    <message>
        <source>  A film closed before its end (S, another film, leaving the program) keeps its place; opened again it says &quot;Continue from 0:42:10 – press I&quot;, and I goes there. The menu item &quot;Remember where films stop&quot; turns this off.</source>
        <translation>  Ein vor seinem Ende geschlossener Film (S, ein anderer Film, Programmende) behält seine Stelle; erneut geöffnet zeigt er „Weiter ab 0:42:10 – I drücken“, und I springt dorthin. Der Menüpunkt „Merken, wo Filme enden“ schaltet das aus.</translation>
    </message>
    <message>
        <source>  ] and [ - faster and slower, in steps of 0.1 from 0.25 to 4 times (the sound keeps its pitch); Backspace - normal speed. A speed other than 1 shows under the panel.</source>
        <translation>  ] und [ - schneller und langsamer, in Schritten von 0,1 vom 0,25- bis 4-Fachen (der Ton behält seine Tonhöhe); Backspace - normale Geschwindigkeit. Eine Geschwindigkeit ungleich 1 erscheint unter der Leiste.</translation>
    </message>
    <message>
        <source>  = and - - subtitles 100 ms later or earlier, 0 - back in time; F2 and F1 - the sound 100 ms later or earlier, F3 - back in time. N keeps the delays with the stopped film.</source>
        <translation>  = und - - Untertitel 100 ms später oder früher, 0 - wieder synchron; F2 und F1 - der Ton 100 ms später oder früher, F3 - wieder synchron. N behält die Verzögerungen beim angehaltenen Film.</translation>
    </message>
    <message>
        <source>  . and , - one frame forward or back; the film pauses. Edited playback never stops inside a left-out part.</source>
        <translation>  . und , - ein Einzelbild vor oder zurück; der Film hält an. Bearbeitete Wiedergabe hält nie innerhalb eines ausgelassenen Abschnitts.</translation>
    </message>
    <message>
        <source>  U - a screenshot of the frame with its subtitles, F12 - without them, saved as &quot;Film 0-12-34.567.png&quot; in the Kavelo folder of your pictures folder (or the folder the settings name).</source>
        <translation>  U - ein Bildschirmfoto des Bildes mit Untertiteln, F12 - ohne, gespeichert als „Film 0-12-34.567.png“ im Ordner Kavelo Ihres Bilderordners (oder im Ordner aus den Einstellungen).</translation>
    </message>
    <message>
        <source>  D - an A-B loop: the first press marks where it starts, the second where it ends, and the part between plays over and over; the third press ends it. The line under the panel shows the loop.</source>
        <translation>  D - eine A-B-Schleife: der erste Druck markiert ihren Anfang, der zweite ihr Ende, und der Abschnitt dazwischen läuft immer wieder; der dritte Druck beendet sie. Die Zeile unter der Leiste zeigt die Schleife.</translation>
    </message>
    <message>
        <source>  F5 - the settings window: hardware decoding, remembering places, seek previews, the jump lengths, the screenshot folder and format, and keeping the loudness for the next start. The menu item &quot;Hardware decoding&quot; turns the graphics card&apos;s decoding off and on.</source>
        <translation>  F5 - das Einstellungsfenster: Hardware-Dekodierung, Stellen merken, Vorschau beim Suchen, die Sprungweiten, Ordner und Format der Bildschirmfotos und die Lautstärke für den nächsten Start behalten. Der Menüpunkt „Hardware-Dekodierung“ schaltet die Dekodierung durch die Grafikkarte aus und ein.</translation>
    </message>
    <message>
        <source>  Several files, a folder or another player&apos;s playlist (M3U, M3U8, PLS, XSPF), dropped on the window, named when starting the program or chosen in the open dialog, play one after another as a list; a folder of pictures opens in the photo viewer.</source>
        <translation>  Mehrere Dateien, ein Ordner oder die Wiedergabeliste eines anderen Players (M3U, M3U8, PLS, XSPF), auf das Fenster gezogen, beim Start des Programms angegeben oder im Öffnen-Dialog gewählt, laufen nacheinander als Liste; ein Ordner mit Bildern öffnet sich im Fotobetrachter.</translation>
    </message>
    <message>
        <source>  Insert (menu item &quot;To open an address&quot;) - play an http:// or https:// address; pages of video sites play too when yt-dlp is installed.</source>
        <translation>  Insert (Menüpunkt „Adresse öffnen“) - eine http://- oder https://-Adresse abspielen; auch Seiten von Videoportalen laufen, wenn yt-dlp installiert ist.</translation>
    </message>
    <message>
        <source>  G in a shown list - export it as an M3U8 playlist that other players open.</source>
        <translation>  G in einer angezeigten Liste - sie als M3U8-Wiedergabeliste exportieren, die andere Player öffnen.</translation>
    </message>
    <message>
        <source>  F10 in the opened list - its menu bar; the arrow keys go through the menus and Enter runs an item.</source>
        <translation>  F10 in der geöffneten Liste - ihre Menüleiste; die Pfeiltasten gehen durch die Menüs, Enter führt einen Eintrag aus.</translation>
    </message>
    <message>
        <source>KEYBOARD IN THE OTHER WINDOWS</source>
        <translation>TASTATUR IN DEN ANDEREN FENSTERN</translation>
    </message>
    <message>
        <source>  In the windows of lists, of stopped and edited films and of hidden items, in the question about an edited film and in the photo tools, Tab and Shift+Tab move the keyboard focus from control to control in reading order; a frame shows which one has it. F2 presses that control, and so does Space, except where Space has a command of its own (the edited films, the hidden items). Each window&apos;s own keys keep their commands whatever has the focus.</source>
        <translation>  In den Fenstern der Listen, der angehaltenen und der bearbeiteten Filme und der versteckten Einträge, in der Frage zu einem bearbeiteten Film und in den Fotowerkzeugen bewegen Tab und Umschalt+Tab den Tastaturfokus in Leserichtung von Bedienelement zu Bedienelement; ein Rahmen zeigt, welches ihn hat. F2 betätigt dieses Element, ebenso die Leertaste, außer wo die Leertaste einen eigenen Befehl hat (bearbeitete Filme, versteckte Einträge). Die eigenen Tasten jedes Fensters behalten ihre Befehle, gleich was den Fokus hat.</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Kavelo the Stopped lists</source>
        <translation>Kavelo Die angehaltenen Listen</translation>
    </message>
    <message>
        <source>REPRODUCE</source>
        <translation>ABSPIELEN</translation>
    </message>
    <message>
        <source> CLOSE</source>
        <translation> SCHLIESSEN</translation>
    </message>
    <message>
        <source>There is no folder with the list of the stopped films.</source>
        <translation>Es gibt keinen Ordner mit der Liste der angehaltenen Filme.</translation>
    </message>
    <message>
        <source>This list is not present</source>
        <translation>Diese Liste ist nicht vorhanden</translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation>Diese Datei ist nicht vorhanden</translation>
    </message>
</context>
<context>
    <name>TForm7g</name>
    <message>
        <source>                     THERE IS NO FILE. THE FILE IS MISSED</source>
        <translation>                     KEINE DATEI. DIE DATEI FEHLT</translation>
    </message>
    <message>
        <source>Pictures (</source>
        <translation>Bilder (</translation>
    </message>
    <message>
        <source>The picture cannot be shown:
%1</source>
        <translation>Das Bild kann nicht angezeigt werden:
%1</translation>
    </message>
    <message>
        <source>The picture is too large to be a wallpaper.</source>
        <translation>Das Bild ist zu groß für einen Hintergrund.</translation>
    </message>
    <message>
        <source>Kavelo - Photo </source>
        <translation>Kavelo - Foto </translation>
    </message>
    <message>
        <source>Press a key 9</source>
        <translation>Taste 9 drücken</translation>
    </message>
    <message>
        <source>Man.</source>
        <translation>Man.</translation>
    </message>
    <message>
        <source>Press a key 8</source>
        <translation>Taste 8 drücken</translation>
    </message>
    <message>
        <source>Press a key 1</source>
        <translation>Taste 1 drücken</translation>
    </message>
    <message>
        <source>Press a key 2</source>
        <translation>Taste 2 drücken</translation>
    </message>
    <message>
        <source>Press a key 3</source>
        <translation>Taste 3 drücken</translation>
    </message>
    <message>
        <source>Press a key 5</source>
        <translation>Taste 5 drücken</translation>
    </message>
    <message>
        <source>Press a key 6</source>
        <translation>Taste 6 drücken</translation>
    </message>
    <message>
        <source>Press a key 7</source>
        <translation>Taste 7 drücken</translation>
    </message>
    <message>
        <source>Presurvey</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Press a key - Enter, the Blank</source>
        <translation>Taste drücken - Enter, Leertaste</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Arrow to the left</source>
        <translation>Pfeil nach links</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Arrow downwards</source>
        <translation>Pfeil nach unten</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Arrow to the right</source>
        <translation>Pfeil nach rechts</translation>
    </message>
    <message>
        <source>To copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Arrow upwards</source>
        <translation>Pfeil nach oben</translation>
    </message>
    <message>
        <source>To open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>To establish wall-paper on a desktop - F2</source>
        <translation>Als Hintergrundbild der Arbeitsfläche setzen - F2</translation>
    </message>
    <message>
        <source>To copy a file</source>
        <translation>Datei kopieren</translation>
    </message>
    <message>
        <source>To move a file</source>
        <translation>Datei verschieben</translation>
    </message>
    <message>
        <source>To remove a file</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>To compress a photo</source>
        <translation>Foto komprimieren</translation>
    </message>
    <message>
        <source>To transform files</source>
        <translation>Dateien umwandeln</translation>
    </message>
    <message>
        <source>Photo scale</source>
        <translation>Foto skalieren</translation>
    </message>
    <message>
        <source>To turn to the right - G</source>
        <translation>Nach rechts drehen - G</translation>
    </message>
    <message>
        <source>To turn to the left - F</source>
        <translation>Nach links drehen - F</translation>
    </message>
    <message>
        <source>To establish wall-paper on a desktop</source>
        <translation>Als Hintergrundbild der Arbeitsfläche setzen</translation>
    </message>
    <message>
        <source>Installation of wall-paper has ended with failure.
<byte value="xd"/>Try to transform a file to a format - .BMP
<byte value="xd"/></source>
        <translation>Das Setzen des Hintergrundbilds ist fehlgeschlagen.
<byte value="xd"/>Versuchen Sie, die Datei in das Format .BMP umzuwandeln
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Facts of the picture - I</source>
        <translation>Angaben zum Bild - I</translation>
    </message>
    <message>
        <source>To zoom in - +</source>
        <translation>Hineinzoomen - +</translation>
    </message>
    <message>
        <source>To zoom out - -</source>
        <translation>Herauszoomen - -</translation>
    </message>
    <message>
        <source>Actual size, or fitted again - 0</source>
        <translation>Originalgröße oder wieder eingepasst - 0</translation>
    </message>
    <message>
        <source>To look to the left - A</source>
        <translation>Nach links sehen - A</translation>
    </message>
    <message>
        <source>To look to the right - D</source>
        <translation>Nach rechts sehen - D</translation>
    </message>
    <message>
        <source>To look up - W</source>
        <translation>Nach oben sehen - W</translation>
    </message>
    <message>
        <source>To look down - S</source>
        <translation>Nach unten sehen - S</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
</context>
<context>
    <name>TForm8g</name>
    <message>
        <source>Presurvey</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>To copy - C</source>
        <translation>Kopieren - C</translation>
    </message>
    <message>
        <source>Name - V</source>
        <translation>Name - V</translation>
    </message>
    <message>
        <source>Viewing - the Blank</source>
        <translation>Ansehen - Leertaste</translation>
    </message>
    <message>
        <source>Exit - Enter</source>
        <translation>Beenden - Enter</translation>
    </message>
    <message>
        <source>Loading forward - B</source>
        <translation>Vorwärts laden - B</translation>
    </message>
    <message>
        <source>Loading back - N </source>
        <translation>Rückwärts laden - N </translation>
    </message>
    <message>
        <source>To turn to the righ - G</source>
        <translation>Nach rechts drehen - G</translation>
    </message>
    <message>
        <source>To turn to the left - F</source>
        <translation>Nach links drehen - F</translation>
    </message>
    <message>
        <source>Viewing - the Blank, the Cursor - the Arrow, a scrolling Strip - Z, X, the Exit - Enter to Copy - C, the Name - V, to Stop loading - Ctrl, Loading forward - B, Loading back - N </source>
        <translation>Ansehen - Leertaste, Auswahl - Pfeiltasten, Leiste blättern - Z, X, Beenden - Enter, Kopieren - C, Name - V, Laden anhalten - Ctrl, vorwärts laden - B, rückwärts laden - N </translation>
    </message>
</context>
<context>
    <name>TForm9g</name>
    <message>
        <source>The photo is not compressed.
</source>
        <translation>Das Foto wurde nicht komprimiert.
</translation>
    </message>
    <message>
        <source>To compress a photo</source>
        <translation>Foto komprimieren</translation>
    </message>
    <message>
        <source>Choose size of compression</source>
        <translation>Stärke der Kompression wählen</translation>
    </message>
    <message>
        <source>To compress all files</source>
        <translation>Alle Dateien komprimieren</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>To open a videofile O, F9</source>
        <translation>Videodatei öffnen O, F9</translation>
    </message>
    <message>
        <source>Reproduction, pause - P</source>
        <translation>Wiedergabe, Pause - P</translation>
    </message>
    <message>
        <source>Rewind back video on 10 seconds - L</source>
        <translation>Video 10 Sekunden zurückspulen - L</translation>
    </message>
    <message>
        <source>Stops reproduction - S</source>
        <translation>Beendet die Wiedergabe - S</translation>
    </message>
    <message>
        <source>List stop - B. Lists - B, F6</source>
        <translation>Liste anhalten - B. Listen - B, F6</translation>
    </message>
    <message>
        <source>Video stop - N. Video - N, F8</source>
        <translation>Video anhalten - N. Videos - N, F8</translation>
    </message>
    <message>
        <source>Reduction of the size of the screen - Z, Stop - the Blank</source>
        <translation>Bild verkleinern - Z, Anhalten - Leertaste</translation>
    </message>
    <message>
        <source>Reduction of speed of reproduction - X</source>
        <translation>Wiedergabe verlangsamen - X</translation>
    </message>
    <message>
        <source>Increase in the size of the screen - C, Stop - the Blank</source>
        <translation>Bild vergrößern - C, Anhalten - Leertaste</translation>
    </message>
    <message>
        <source>Reproduction edited video - R, f10</source>
        <translation>Bearbeitete Videos abspielen - R, f10</translation>
    </message>
    <message>
        <source>A cancellation of deleting of a fragment of video - F</source>
        <translation>Löschen eines Videoabschnitts zurücknehmen - F</translation>
    </message>
    <message>
        <source>Editing video - V</source>
        <translation>Video bearbeiten - V</translation>
    </message>
    <message>
        <source>Creation or reproduction of the list of video - A, F7</source>
        <translation>Videoliste anlegen oder abspielen - A, F7</translation>
    </message>
    <message>
        <source>The list of the latent films, photos - J, F11</source>
        <translation>Liste der versteckten Filme und Fotos - J, F11</translation>
    </message>
    <message>
        <source>Viewing a photo</source>
        <translation>Fotos ansehen</translation>
    </message>
    <message>
        <source>Help - H</source>
        <translation>Hilfe - H</translation>
    </message>
    <message>
        <source>Exit - E</source>
        <translation>Beenden - E</translation>
    </message>
    <message>
        <source>The big screen - M</source>
        <translation>Vollbild - M</translation>
    </message>
    <message>
        <source>Stop - S</source>
        <translation>Stopp - S</translation>
    </message>
    <message>
        <source>To remove the control panel - an arrow downwards</source>
        <translation>Bedienleiste ausblenden - Pfeil nach unten</translation>
    </message>
    <message>
        <source>To show the control panel - an arrow upwards</source>
        <translation>Bedienleiste einblenden - Pfeil nach oben</translation>
    </message>
    <message>
        <source>Reduction of the screen - Z</source>
        <translation>Bild verkleinern - Z</translation>
    </message>
    <message>
        <source>The discontinuance of change of the screen - Blank</source>
        <translation>Größenänderung anhalten - Leertaste</translation>
    </message>
    <message>
        <source>Increase in the screen - C</source>
        <translation>Bild vergrößern - C</translation>
    </message>
    <message>
        <source>To remove, show a cover - Y</source>
        <translation>Titelbild aus-/einblenden - Y</translation>
    </message>
    <message>
        <source>The following clip - an arrow to the right</source>
        <translation>Nächster Clip - Pfeil nach rechts</translation>
    </message>
    <message>
        <source>The previous clip - an arrow to the left</source>
        <translation>Vorheriger Clip - Pfeil nach links</translation>
    </message>
    <message>
        <source>The list of the stopped films - F8, N</source>
        <translation>Liste der angehaltenen Filme - F8, N</translation>
    </message>
    <message>
        <source>The list of video - F9</source>
        <translation>Videoliste - F9</translation>
    </message>
    <message>
        <source>To open lists of video - F7</source>
        <translation>Videolisten öffnen - F7</translation>
    </message>
    <message>
        <source>The list of the edited films - F10</source>
        <translation>Liste der bearbeiteten Filme - F10</translation>
    </message>
    <message>
        <source>To restore a window - F4</source>
        <translation>Fenster wiederherstellen - F4</translation>
    </message>
    <message>
        <source>The stopped lists - F6, B</source>
        <translation>Angehaltene Listen - F6, B</translation>
    </message>
    <message>
        <source>To replace drawing</source>
        <translation>Bild ersetzen</translation>
    </message>
    <message>
        <source>To remove drawing</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Installation of speed of reproduction</source>
        <translation>Wiedergabegeschwindigkeit einstellen</translation>
    </message>
    <message>
        <source>Program site</source>
        <translation>Website des Programms</translation>
    </message>
    <message>
        <source>Kavelo cannot keep its lists and resume points in the folder
%1
(%2).
Files still play. Set KAVELO_DATA_DIR to another folder to keep them.</source>
        <translation>Kavelo kann seine Listen und Fortsetzungspunkte nicht im Ordner
%1
speichern (%2).
Dateien werden trotzdem abgespielt. Setzen Sie KAVELO_DATA_DIR auf einen anderen Ordner, um sie zu behalten.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Faster - ]</source>
        <translation>Schneller - ]</translation>
    </message>
    <message>
        <source>Slower - [</source>
        <translation>Langsamer - [</translation>
    </message>
    <message>
        <source>Normal speed - Backspace</source>
        <translation>Normale Geschwindigkeit - Backspace</translation>
    </message>
    <message>
        <source>Delays</source>
        <translation>Verzögerungen</translation>
    </message>
    <message>
        <source>Subtitles later - =</source>
        <translation>Untertitel später - =</translation>
    </message>
    <message>
        <source>Subtitles earlier - -</source>
        <translation>Untertitel früher - -</translation>
    </message>
    <message>
        <source>Subtitles without delay - 0</source>
        <translation>Untertitel ohne Verzögerung - 0</translation>
    </message>
    <message>
        <source>Sound later - F2</source>
        <translation>Ton später - F2</translation>
    </message>
    <message>
        <source>Sound earlier - F1</source>
        <translation>Ton früher - F1</translation>
    </message>
    <message>
        <source>Sound without delay - F3</source>
        <translation>Ton ohne Verzögerung - F3</translation>
    </message>
    <message>
        <source>Frame forward - .</source>
        <translation>Ein Bild vor - .</translation>
    </message>
    <message>
        <source>Frame back - ,</source>
        <translation>Ein Bild zurück - ,</translation>
    </message>
    <message>
        <source>Screenshot - U</source>
        <translation>Bildschirmfoto - U</translation>
    </message>
    <message>
        <source>Screenshot without subtitles - F12</source>
        <translation>Bildschirmfoto ohne Untertitel - F12</translation>
    </message>
    <message>
        <source>Jumps</source>
        <translation>Sprünge</translation>
    </message>
    <message>
        <source>Back 10 seconds - Home</source>
        <translation>10 Sekunden zurück - Home</translation>
    </message>
    <message>
        <source>Forward 10 seconds - End</source>
        <translation>10 Sekunden vor - End</translation>
    </message>
    <message>
        <source>Back 1 minute - Page Up</source>
        <translation>1 Minute zurück - Page Up</translation>
    </message>
    <message>
        <source>Forward 1 minute - Page Down</source>
        <translation>1 Minute vor - Page Down</translation>
    </message>
    <message>
        <source>Continue where I stopped - I</source>
        <translation>Dort weitermachen, wo ich aufgehört habe - I</translation>
    </message>
    <message>
        <source>A-B loop - D</source>
        <translation>A-B-Schleife - D</translation>
    </message>
    <message>
        <source>Settings - F5</source>
        <translation>Einstellungen - F5</translation>
    </message>
    <message>
        <source>To open an address - Insert</source>
        <translation>Adresse öffnen - Insert</translation>
    </message>
</context>
<context>
    <name>TPanel</name>
    <message>
        <source>VIDEO IS NOT LOADED</source>
        <translation>VIDEO NICHT GELADEN</translation>
    </message>
    <message>
        <source>VIDEO IS LOADED</source>
        <translation>VIDEO GELADEN</translation>
    </message>
    <message>
        <source>THE AUDIO IS LOADED</source>
        <translation>AUDIO GELADEN</translation>
    </message>
</context>
<context>
    <name>TReadyLabel</name>
    <message>
        <source>IT IS READY</source>
        <translation>FERTIG</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The folder %1 cannot be removed: %2</source>
        <translation>Der Ordner %1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>%1 of the pictures could not be written:
%2</source>
        <translation>%1 der Bilder konnten nicht geschrieben werden:
%2</translation>
    </message>
</context>
<context>
    <name>TRemoveConfirm</name>
    <message>
        <source>Acknowledgement of removal of a file</source>
        <translation>Löschen einer Datei bestätigen</translation>
    </message>
    <message>
        <source>You really want to remove a file</source>
        <translation>Wollen Sie die Datei wirklich löschen</translation>
    </message>
</context>
<context>
    <name>TResumeWindow</name>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Taste „Enter“ drücken</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Taste „S“ drücken</translation>
    </message>
    <message>
        <source>There is no list</source>
        <translation>Es gibt keine Liste</translation>
    </message>
</context>
<context>
    <name>TSettingsWindow</name>
    <message>
        <source>Kavelo Settings</source>
        <translation>Kavelo-Einstellungen</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardware-Dekodierung</translation>
    </message>
    <message>
        <source>Continue where I stopped</source>
        <translation>Dort weitermachen, wo ich aufgehört habe</translation>
    </message>
    <message>
        <source>Seek previews</source>
        <translation>Vorschau beim Suchen</translation>
    </message>
    <message>
        <source>Keep the loudness for the next start</source>
        <translation>Lautstärke für den nächsten Start behalten</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Short jump (Home, End)</source>
        <translation>Kurzer Sprung (Home, End)</translation>
    </message>
    <message>
        <source>Long jump (Page Up, Page Down)</source>
        <translation>Langer Sprung (Page Up, Page Down)</translation>
    </message>
    <message>
        <source>Screenshot folder</source>
        <translation>Ordner für Bildschirmfotos</translation>
    </message>
    <message>
        <source>Screenshot format</source>
        <translation>Format der Bildschirmfotos</translation>
    </message>
</context>
<context>
    <name>TToolWindow</name>
    <message>
        <source>To execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>To close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TdxMediaPlayer</name>
    <message>
        <source>the media engine could not be started</source>
        <translation>die Wiedergabe-Engine konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>the media engine could not be loaded (%1)</source>
        <translation>die Wiedergabe-Engine konnte nicht geladen werden (%1)</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>the media engine refused the file</source>
        <translation>die Wiedergabe-Engine hat die Datei abgelehnt</translation>
    </message>
    <message>
        <source>it did not answer within %1 seconds</source>
        <translation>sie hat nicht innerhalb von %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>it has no duration</source>
        <translation>sie hat keine Dauer</translation>
    </message>
</context>
<context>
    <name>commands</name>
    <message>
        <source>This build of Kavelo has no program site.</source>
        <translation>Diese Ausgabe von Kavelo hat keine Website.</translation>
    </message>
    <message>
        <source>The program site could not be opened: </source>
        <translation>Die Website des Programms konnte nicht geöffnet werden: </translation>
    </message>
</context>
<context>
    <name>core_setup</name>
    <message>
        <source>the video output could not be made</source>
        <translation>die Videoausgabe konnte nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>cover</name>
    <message>
        <source>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>Alle (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG-Bilddatei (*.jpg);;JPEG-Bilddatei (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;Erweiterte Metadateien (*.emf);;Metadateien (*.wmf)</translation>
    </message>
    <message>
        <source>The picture cannot be shown: </source>
        <translation>Das Bild kann nicht angezeigt werden: </translation>
    </message>
</context>
<context>
    <name>edit_commands</name>
    <message>
        <source>A film can hold no more than %1 marks.</source>
        <translation>Ein Film kann höchstens %1 Marken haben.</translation>
    </message>
</context>
<context>
    <name>edit_record</name>
    <message>
        <source>This edit record is damaged: </source>
        <translation>Diese Bearbeitungsdatei ist beschädigt: </translation>
    </message>
</context>
<context>
    <name>engine_commands</name>
    <message>
        <source>Subtitle delay</source>
        <translation>Untertitelverzögerung</translation>
    </message>
    <message>
        <source>Audio delay</source>
        <translation>Tonverzögerung</translation>
    </message>
    <message>
        <source>No picture to save</source>
        <translation>Kein Bild zum Speichern</translation>
    </message>
    <message>
        <source>Decoding: software</source>
        <translation>Dekodierung: Software</translation>
    </message>
    <message>
        <source>Decoding: </source>
        <translation>Dekodierung: </translation>
    </message>
</context>
<context>
    <name>event_pump</name>
    <message>
        <source>nothing in the file could be played</source>
        <translation>nichts in der Datei konnte abgespielt werden</translation>
    </message>
    <message>
        <source>the media engine stopped</source>
        <translation>die Wiedergabe-Engine wurde beendet</translation>
    </message>
</context>
<context>
    <name>file_ops</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot open</source>
        <translation>Kann nicht öffnen</translation>
    </message>
    <message>
        <source>Cannot create</source>
        <translation>Kann nicht erstellen</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Kann nicht lesen</translation>
    </message>
    <message>
        <source>Cannot write</source>
        <translation>Kann nicht schreiben</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation>%1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>To copy a file</source>
        <translation>Datei kopieren</translation>
    </message>
    <message>
        <source>To move a file</source>
        <translation>Datei verschieben</translation>
    </message>
</context>
<context>
    <name>foreign_playlists</name>
    <message>
        <source>it is too large for a playlist</source>
        <translation>sie ist zu groß für eine Wiedergabeliste</translation>
    </message>
    <message>
        <source>it is not a playlist that can be read</source>
        <translation>sie ist keine lesbare Wiedergabeliste</translation>
    </message>
</context>
<context>
    <name>list_commands</name>
    <message>
        <source>Create the list of video.</source>
        <translation>Legen Sie die Videoliste an.</translation>
    </message>
</context>
<context>
    <name>list_driver</name>
    <message>
        <source>THE END OF REPRODUCTION OF THE LIST</source>
        <translation>ENDE DER LISTENWIEDERGABE</translation>
    </message>
    <message>
        <source>In this list there is no video</source>
        <translation>In dieser Liste ist kein Video</translation>
    </message>
</context>
<context>
    <name>list_file</name>
    <message>
        <source>  EDITED VIDEO</source>
        <translation>  BEARBEITETES VIDEO</translation>
    </message>
</context>
<context>
    <name>open</name>
    <message>
        <source>The file cannot be played: </source>
        <translation>Die Datei kann nicht abgespielt werden: </translation>
    </message>
    <message>
        <source>The address cannot be opened: </source>
        <translation>Die Adresse kann nicht geöffnet werden: </translation>
    </message>
</context>
<context>
    <name>open_plan</name>
    <message>
        <source>%1 is a picture in a format that Kavelo does not show</source>
        <translation>%1 ist ein Bild in einem Format, das Kavelo nicht anzeigt</translation>
    </message>
    <message>
        <source>%1 is not a film, a sound or a picture</source>
        <translation>%1 ist weder ein Film noch ein Ton noch ein Bild</translation>
    </message>
    <message>
        <source>%1 is a folder with no films or pictures</source>
        <translation>%1 ist ein Ordner ohne Filme oder Bilder</translation>
    </message>
    <message>
        <source>%1 cannot be read as a playlist: %2</source>
        <translation>%1 kann nicht als Wiedergabeliste gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is a playlist with no entries</source>
        <translation>%1 ist eine Wiedergabeliste ohne Einträge</translation>
    </message>
</context>
<context>
    <name>open_several</name>
    <message>
        <source>Kavelo</source>
        <translation>Kavelo</translation>
    </message>
</context>
<context>
    <name>photo</name>
    <message>
        <source>IT IS READY</source>
        <translation>FERTIG</translation>
    </message>
    <message>
        <source>The folder with this name already exists</source>
        <translation>Ein Ordner mit diesem Namen existiert bereits</translation>
    </message>
    <message>
        <source>Number zero</source>
        <translation>Die Zahl ist null</translation>
    </message>
    <message>
        <source>The scale is small</source>
        <translation>Der Maßstab ist zu klein</translation>
    </message>
    <message>
        <source>The big scale</source>
        <translation>Der Maßstab ist zu groß</translation>
    </message>
    <message>
        <source>This file is not scaled</source>
        <translation>Diese Datei wurde nicht skaliert</translation>
    </message>
    <message>
        <source>These files are not scaled</source>
        <translation>Diese Dateien wurden nicht skaliert</translation>
    </message>
    <message>
        <source>This file will not be transformed to a format %1 type</source>
        <translation>Diese Datei wird nicht in das Format %1 umgewandelt</translation>
    </message>
    <message>
        <source>There is no file.</source>
        <translation>Es gibt keine Datei.</translation>
    </message>
    <message>
        <source>The file with such name already exists.
<byte value="xd"/> REPLACE the FOLDER or the NAME of the FILE.</source>
        <translation>Eine Datei mit diesem Namen existiert bereits.
<byte value="xd"/> Ändern Sie den ORDNER oder den NAMEN der DATEI.</translation>
    </message>
    <message>
        <source>The file with such name already exists.
<byte value="xd"/>REPLACE the FOLDER or the NAME of the FILE.</source>
        <translation>Eine Datei mit diesem Namen existiert bereits.
<byte value="xd"/>Ändern Sie den ORDNER oder den NAMEN der DATEI.</translation>
    </message>
</context>
<context>
    <name>picture_jobs</name>
    <message>
        <source>the picture cannot be decoded</source>
        <translation>das Bild kann nicht dekodiert werden</translation>
    </message>
    <message>
        <source>the picture file ends before the picture does</source>
        <translation>die Bilddatei endet vor dem Bild</translation>
    </message>
    <message>
        <source>the picture cannot be encoded</source>
        <translation>das Bild kann nicht kodiert werden</translation>
    </message>
    <message>
        <source>the picture is too large: it would take %1 MiB of memory</source>
        <translation>das Bild ist zu groß: es bräuchte %1 MiB Speicher</translation>
    </message>
    <message>
        <source>not enough memory for the picture</source>
        <translation>nicht genug Speicher für das Bild</translation>
    </message>
    <message>
        <source>the picture cannot be read</source>
        <translation>das Bild kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>play_commands</name>
    <message>
        <source>Remember where films stop</source>
        <translation>Merken, wo Filme enden</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardware-Dekodierung</translation>
    </message>
    <message>
        <source>The settings cannot be kept: </source>
        <translation>Die Einstellungen können nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>The place cannot be kept: </source>
        <translation>Die Stelle kann nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>Continued from </source>
        <translation>Weiter ab </translation>
    </message>
    <message>
        <source>Loop from </source>
        <translation>Schleife ab </translation>
    </message>
    <message>
        <source> – D again sets its end</source>
        <translation> – D noch einmal setzt ihr Ende</translation>
    </message>
    <message>
        <source>Loop </source>
        <translation>Schleife </translation>
    </message>
    <message>
        <source>Loop off</source>
        <translation>Schleife aus</translation>
    </message>
    <message>
        <source>   Loop </source>
        <translation>   Schleife </translation>
    </message>
</context>
<context>
    <name>play_texts</name>
    <message>
        <source>Speed: </source>
        <translation>Geschwindigkeit: </translation>
    </message>
    <message>
        <source>%1: %2%3 ms</source>
        <translation>%1: %2%3 ms</translation>
    </message>
    <message>
        <source>Continue from %1 – press I</source>
        <translation>Weiter ab %1 – I drücken</translation>
    </message>
</context>
<context>
    <name>screenshot_file</name>
    <message>
        <source>The screenshot cannot be saved in %1: %2</source>
        <translation>Das Bildschirmfoto kann nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Screenshot: </source>
        <translation>Bildschirmfoto: </translation>
    </message>
</context>
<context>
    <name>texts</name>
    <message>
        <source>The file with this name in this folder is not present.</source>
        <translation>Eine Datei mit diesem Namen ist in diesem Ordner nicht vorhanden.</translation>
    </message>
    <message>
        <source>Choose a line</source>
        <translation>Wählen Sie eine Zeile</translation>
    </message>
    <message>
        <source>This file is not the list of video</source>
        <translation>Diese Datei ist keine Videoliste</translation>
    </message>
    <message>
        <source>THE LEVEL OF LOUDNESS IS ESTABLISHED</source>
        <translation>DIE LAUTSTÄRKE IST EINGESTELLT</translation>
    </message>
</context>
<context>
    <name>tracks</name>
    <message>
        <source> (file)</source>
        <translation> (Datei)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Kapitel %1</translation>
    </message>
    <message>
        <source>Audio track </source>
        <translation>Tonspur </translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation>Keine Tonspur</translation>
    </message>
    <message>
        <source>Subtitles </source>
        <translation>Untertitel </translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Untertitel aus</translation>
    </message>
    <message>
        <source>Loudness %1%</source>
        <translation>Lautstärke %1%</translation>
    </message>
</context>
</TS>
