<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>BarTips</name>
    <message>
        <source>Audio track - K</source>
        <translation>Piste audio - K</translation>
    </message>
    <message>
        <source>Subtitles - T</source>
        <translation>Sous-titres - T</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Chapitres</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivés</translation>
    </message>
    <message>
        <source>To add subtitles…</source>
        <translation>Ajouter des sous-titres…</translation>
    </message>
    <message>
        <source>No subtitles</source>
        <translation>Aucun sous-titre</translation>
    </message>
    <message>
        <source>To add subtitles</source>
        <translation>Ajouter des sous-titres</translation>
    </message>
    <message>
        <source>Subtitles (*.srt *.ass *.ssa *.vtt *.sub);;All files (*)</source>
        <translation>Sous-titres (*.srt *.ass *.ssa *.vtt *.sub);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>These subtitles cannot be shown: </source>
        <translation>Ces sous-titres ne peuvent pas être affichés : </translation>
    </message>
    <message>
        <source>These subtitles cannot be shown (more than %1 lines at once): </source>
        <translation>Ces sous-titres ne peuvent pas être affichés (plus de %1 lignes à la fois) : </translation>
    </message>
    <message>
        <source>These subtitles cannot be shown (the file is larger than %1 MB): </source>
        <translation>Ces sous-titres ne peuvent pas être affichés (le fichier dépasse %1 Mo) : </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>[file...]</source>
        <translation>[fichier...]</translation>
    </message>
    <message>
        <source>Kavelo plays video and audio files and shows pictures.
A picture given here opens in the photo viewer, anything else in the player.
Lists and resume points are kept in $KAVELO_DATA_DIR, else $XDG_DATA_HOME/kavelo,
else ~/.local/share/kavelo.</source>
        <translation>Kavelo lit des fichiers vidéo et audio et affiche des images.
Une image donnée ici s&apos;ouvre dans la visionneuse, le reste dans le lecteur.
Listes et points de reprise : $KAVELO_DATA_DIR, sinon $XDG_DATA_HOME/kavelo,
sinon ~/.local/share/kavelo.</translation>
    </message>
    <message>
        <source>Start a program of its own, even when Kavelo already runs
(otherwise the file goes to the running program).</source>
        <translation>Démarrer un programme à part, même si Kavelo tourne déjà
(sinon le fichier va au programme en cours).</translation>
    </message>
    <message>
        <source>Local files, folders, playlists (M3U, M3U8, PLS, XSPF), file://
or http(s) addresses to open; several play as one list.</source>
        <translation>Fichiers locaux, dossiers, listes (M3U, M3U8, PLS, XSPF),
adresses file:// ou http(s) ; plusieurs forment une liste.</translation>
    </message>
    <message>
        <source>Kavelo opens local files and http(s) addresses only, not &quot;%1&quot;.</source>
        <translation>Kavelo n&apos;ouvre que des fichiers locaux et des adresses http(s), pas « %1 ».</translation>
    </message>
</context>
<context>
    <name>KeepAwake</name>
    <message>
        <source>Playing video</source>
        <translation>Lecture d&apos;une vidéo</translation>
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
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>PortalResponse</name>
    <message>
        <source>xfce4-desktop has no backdrop image to set</source>
        <translation>xfce4-desktop n&apos;a pas d&apos;image de fond à définir</translation>
    </message>
    <message>
        <source>the Plasma shell is not on the session bus</source>
        <translation>le shell Plasma n&apos;est pas sur le bus de session</translation>
    </message>
    <message>
        <source>the Plasma shell has no desktop</source>
        <translation>le shell Plasma n&apos;a pas de bureau</translation>
    </message>
    <message>
        <source>a desktop did not keep the new picture</source>
        <translation>un bureau n&apos;a pas gardé la nouvelle image</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>pas de bus de session</translation>
    </message>
    <message>
        <source>no desktop portal on the session bus</source>
        <translation>aucun portail de bureau sur le bus de session</translation>
    </message>
    <message>
        <source>the portal gave no answer within 10 seconds</source>
        <translation>le portail n&apos;a pas répondu en 10 secondes</translation>
    </message>
    <message>
        <source>the portal could not set it</source>
        <translation>le portail n&apos;a pas pu le définir</translation>
    </message>
    <message>
        <source>%1 cannot take a picture whose name is not UTF-8</source>
        <translation>%1 ne peut pas prendre une image dont le nom n&apos;est pas en UTF-8</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation : %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments :</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l&apos;aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Affiche l&apos;aide, options propres à Qt comprises.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Affiche les informations de version.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Option inconnue « %1 ».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Options inconnues : %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Valeur manquante après « %1 ».</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valeur inattendue après « %1 ».</translation>
    </message>
</context>
<context>
    <name>SeekPreviews</name>
    <message>
        <source>Seek previews</source>
        <translation>Aperçus de recherche</translation>
    </message>
</context>
<context>
    <name>TForm10g</name>
    <message>
        <source>: cannot be moved</source>
        <translation> : ne peut pas être déplacé</translation>
    </message>
    <message>
        <source>To transform a photo</source>
        <translation>Convertir une photo</translation>
    </message>
    <message>
        <source>To transform to other format</source>
        <translation>Convertir dans un autre format</translation>
    </message>
    <message>
        <source>To copy all files of a format</source>
        <translation>Copier tous les fichiers d&apos;un format</translation>
    </message>
    <message>
        <source>To move all files of a format</source>
        <translation>Déplacer tous les fichiers d&apos;un format</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>One expansion</source>
        <translation>Une seule extension</translation>
    </message>
</context>
<context>
    <name>TForm11</name>
    <message>
        <source>The list of the suspended films</source>
        <translation>La liste des films arrêtés</translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation>LIRE </translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>FERMER</translation>
    </message>
    <message>
        <source>There is no folder with the list of the suspended films.</source>
        <translation>Il n&apos;y a pas de dossier avec la liste des films suspendus.</translation>
    </message>
    <message>
        <source>The file is not present</source>
        <translation>Le fichier n&apos;existe pas</translation>
    </message>
</context>
<context>
    <name>TForm11g</name>
    <message>
        <source>The divisor cannot be zero.</source>
        <translation>Le diviseur ne peut pas être zéro.</translation>
    </message>
    <message>
        <source>Type the width or the height of the photo.</source>
        <translation>Saisissez la largeur ou la hauteur de la photo.</translation>
    </message>
    <message>
        <source>Scaling of the Photo</source>
        <translation>Mise à l&apos;échelle de la photo</translation>
    </message>
    <message>
        <source>Fhoto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Change of scale of a photo</source>
        <translation>Changement d&apos;échelle d&apos;une photo</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
</context>
<context>
    <name>TForm12</name>
    <message>
        <source>Kavelo  The list of video </source>
        <translation>Kavelo  La liste de vidéos </translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation>LIRE </translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Appuyez sur la touche « Enter »</translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation>AJOUTER UNE VIDÉO</translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation>Appuyez sur la touche « B »</translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation>RETIRER LA VIDÉO</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Appuyez sur la touche « Delete »</translation>
    </message>
    <message>
        <source>ALL TO REMOVE</source>
        <translation>TOUT SUPPRIMER</translation>
    </message>
    <message>
        <source>TO KEEP</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>Press a key &quot;C&quot;</source>
        <translation>Appuyez sur la touche « C »</translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>FERMER</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Appuyez sur la touche « S »</translation>
    </message>
    <message>
        <source>The list is kept.</source>
        <translation>La liste est enregistrée.</translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation>Ce fichier n&apos;existe pas</translation>
    </message>
</context>
<context>
    <name>TForm15</name>
    <message>
        <source>Kavelo The List of the edited films</source>
        <translation>Kavelo La liste des films montés</translation>
    </message>
    <message>
        <source>TO REPRODUCE </source>
        <translation>LIRE </translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Appuyez sur la touche « Enter »</translation>
    </message>
    <message>
        <source>TO REMOVE</source>
        <translation>SUPPRIMER</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Appuyez sur la touche « Delete »</translation>
    </message>
    <message>
        <source>To continue to look</source>
        <translation>Continuer à regarder</translation>
    </message>
    <message>
        <source>Press a key &quot;Blank&quot;</source>
        <translation>Appuyez sur Espace</translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>FERMER</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Appuyez sur la touche « S »</translation>
    </message>
    <message>
        <source>There is no folder with lists of edited video.</source>
        <translation>Il n&apos;y a pas de dossier de listes de vidéos montées.</translation>
    </message>
    <message>
        <source>This file from video, no</source>
        <translation>Ce fichier vidéo n&apos;existe pas</translation>
    </message>
    <message>
        <source>Video have not been suspended</source>
        <translation>La vidéo n&apos;a pas été suspendue</translation>
    </message>
</context>
<context>
    <name>TForm16</name>
    <message>
        <source>Files (*.jpg *.jpeg *.bmp *.ico *.png *.gif *.tif *.wmf *.emf *.jpe *.jpa *.dib *.tiff *.jfif *.rle)</source>
        <translation>Fichiers (*.jpg *.jpeg *.bmp *.ico *.png *.gif *.tif *.wmf *.emf *.jpe *.jpa *.dib *.tiff *.jfif *.rle)</translation>
    </message>
    <message>
        <source>This folder is not present</source>
        <translation>Ce dossier n&apos;existe pas</translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation>Ce fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>              Enter the password</source>
        <translation>              Saisissez le mot de passe</translation>
    </message>
    <message>
        <source>Kavelo the List of latent video, a photo </source>
        <translation>Kavelo La liste des vidéos et photos cachées </translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>To open a folder</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <source>To open a file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>To hide - X</source>
        <translation>Cacher - X</translation>
    </message>
    <message>
        <source>To show - Z</source>
        <translation>Montrer - Z</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>The list</source>
        <translation>La liste</translation>
    </message>
    <message>
        <source>To save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>To remove - Delete</source>
        <translation>Supprimer - Delete</translation>
    </message>
    <message>
        <source>To remove all</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>To cancel changes</source>
        <translation>Annuler les modifications</translation>
    </message>
    <message>
        <source>To change the password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>To open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>To open &quot;Enter&quot;</source>
        <translation>Ouvrir « Enter »</translation>
    </message>
    <message>
        <source>The file with the password is spoiled, enter the new password</source>
        <translation>Le fichier du mot de passe est endommagé, saisissez un nouveau mot de passe</translation>
    </message>
    <message>
        <source>The password not correct</source>
        <translation>Le mot de passe est incorrect</translation>
    </message>
    <message>
        <source>The file of the list is damaged. It is kept as it is until the list is saved.</source>
        <translation>Le fichier de la liste est endommagé. Il reste tel quel jusqu&apos;à l&apos;enregistrement de la liste.</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Choisissez un dossier</translation>
    </message>
    <message>
        <source>This folder is not present.</source>
        <translation>Ce dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The path is longer than 1000 characters.</source>
        <translation>Le chemin dépasse 1000 caractères.</translation>
    </message>
    <message>
        <source>The file in this folder is not present.</source>
        <translation>Le fichier n&apos;existe pas dans ce dossier.</translation>
    </message>
    <message>
        <source>There is no list</source>
        <translation>Il n&apos;y a pas de liste</translation>
    </message>
    <message>
        <source>Choose a line of the list</source>
        <translation>Choisissez une ligne de la liste</translation>
    </message>
    <message>
        <source>There is nothing is not present</source>
        <translation>Il n&apos;y a rien</translation>
    </message>
    <message>
        <source> OPEN THE VIDEO</source>
        <translation> OUVRIR LA VIDÉO</translation>
    </message>
    <message>
        <source>To open video &quot;Enter&quot;</source>
        <translation>Ouvrir la vidéo « Enter »</translation>
    </message>
    <message>
        <source> OPEN THE PHOTO</source>
        <translation> OUVRIR LA PHOTO</translation>
    </message>
    <message>
        <source>To open the photo &quot;F &quot;</source>
        <translation>Ouvrir la photo « F  »</translation>
    </message>
    <message>
        <source> SHOW</source>
        <translation> MONTRER</translation>
    </message>
    <message>
        <source>To show &quot;Z&quot;</source>
        <translation>Montrer « Z »</translation>
    </message>
    <message>
        <source> HIDE</source>
        <translation> CACHER</translation>
    </message>
    <message>
        <source>To hide &quot;X&quot;</source>
        <translation>Cacher « X »</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>OUVRIR</translation>
    </message>
    <message>
        <source>To open a file, a folder &quot;O&quot;</source>
        <translation>Ouvrir un fichier, un dossier « O »</translation>
    </message>
    <message>
        <source> REMOVE</source>
        <translation> SUPPRIMER</translation>
    </message>
    <message>
        <source>To remove &quot;Delete&quot;</source>
        <translation>Supprimer « Delete »</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>To save the list &quot;S&quot;</source>
        <translation>Enregistrer la liste « S »</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Enter a name of the list</source>
        <translation>Saisissez un nom pour la liste</translation>
    </message>
    <message>
        <source>Kavelo To create the list</source>
        <translation>Kavelo Créer la liste</translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation>AJOUTER UNE VIDÉO</translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation>Appuyez sur la touche « B »</translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation>RETIRER LA VIDÉO</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Appuyez sur la touche « Delete »</translation>
    </message>
    <message>
        <source>TO FINISH ADDITIONS</source>
        <translation>TERMINER LES AJOUTS</translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Appuyez sur la touche « Enter »</translation>
    </message>
    <message>
        <source>TO KEEP THE LIST</source>
        <translation>ENREGISTRER LA LISTE</translation>
    </message>
    <message>
        <source> In this folder is not present.</source>
        <translation> N&apos;existe pas dans ce dossier.</translation>
    </message>
    <message>
        <source>This file already exists. Enter other name of the list</source>
        <translation>Ce fichier existe déjà. Saisissez un autre nom pour la liste</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>There is no such file</source>
        <translation>Ce fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>Create the list of video.</source>
        <translation>Créez la liste de vidéos.</translation>
    </message>
    <message>
        <source>Kavelo The list of video</source>
        <translation>Kavelo La liste de vidéos</translation>
    </message>
    <message>
        <source>TO SHOW THE LIST</source>
        <translation>AFFICHER LA LISTE</translation>
    </message>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Appuyez sur la touche « Enter »</translation>
    </message>
    <message>
        <source>TO CREATE THE LIST</source>
        <translation>CRÉER LA LISTE</translation>
    </message>
    <message>
        <source>Press a key &quot;V&quot;</source>
        <translation>Appuyez sur la touche « V »</translation>
    </message>
    <message>
        <source>TO REMOVE THE LIST</source>
        <translation>SUPPRIMER LA LISTE</translation>
    </message>
    <message>
        <source>Press a key &quot;Delete&quot;</source>
        <translation>Appuyez sur la touche « Delete »</translation>
    </message>
    <message>
        <source>TO CLOSE</source>
        <translation>FERMER</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Appuyez sur la touche « S »</translation>
    </message>
    <message>
        <source>TO REPRODUCE THE LIST</source>
        <translation>LIRE LA LISTE</translation>
    </message>
    <message>
        <source>REPRODUCTION 1 VIDEOS</source>
        <translation>LIRE 1 VIDÉO</translation>
    </message>
    <message>
        <source>Press a key &quot;N&quot;</source>
        <translation>Appuyez sur la touche « N »</translation>
    </message>
    <message>
        <source>TO ADD VIDEO</source>
        <translation>AJOUTER UNE VIDÉO</translation>
    </message>
    <message>
        <source>Press a key &quot;B&quot;</source>
        <translation>Appuyez sur la touche « B »</translation>
    </message>
    <message>
        <source>TO REMOVE VIDEO</source>
        <translation>RETIRER LA VIDÉO</translation>
    </message>
    <message>
        <source>TO KEEP THE LIST</source>
        <translation>ENREGISTRER LA LISTE</translation>
    </message>
    <message>
        <source>Press a key &quot;C&quot;</source>
        <translation>Appuyez sur la touche « C »</translation>
    </message>
    <message>
        <source>TO HIDE THE LIST</source>
        <translation>MASQUER LA LISTE</translation>
    </message>
    <message>
        <source>Press a key &quot;K&quot;</source>
        <translation>Appuyez sur la touche « K »</translation>
    </message>
    <message>
        <source>Edited video</source>
        <translation>Vidéo montée</translation>
    </message>
    <message>
        <source>Press a key &quot;Esc&quot;</source>
        <translation>Appuyez sur la touche « Esc »</translation>
    </message>
    <message>
        <source>Continuous reproduction.</source>
        <translation>Lecture en boucle.</translation>
    </message>
    <message>
        <source>Adjustment of loudness</source>
        <translation>Réglage du volume</translation>
    </message>
    <message>
        <source>Auto. installation of loudness</source>
        <translation>Réglage automatique du volume</translation>
    </message>
    <message>
        <source>The big screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Press a key &quot;M&quot;</source>
        <translation>Appuyez sur la touche « M »</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Nom complet</translation>
    </message>
    <message>
        <source>To return back - X</source>
        <translation>Revenir - X</translation>
    </message>
    <message>
        <source>Kavelo Lists of video</source>
        <translation>Kavelo Listes de vidéos</translation>
    </message>
    <message>
        <source>The list is kept</source>
        <translation>La liste est enregistrée</translation>
    </message>
    <message>
        <source>Empty line</source>
        <translation>Ligne vide</translation>
    </message>
    <message>
        <source>File </source>
        <translation>Fichier </translation>
    </message>
    <message>
        <source> It is not edited</source>
        <translation> N&apos;est pas monté</translation>
    </message>
    <message>
        <source>Export the list as M3U8</source>
        <translation>Exporter la liste en M3U8</translation>
    </message>
    <message>
        <source>M3U8 playlists (*.m3u8)</source>
        <translation>Listes de lecture M3U8 (*.m3u8)</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Kavelo Editing of video</source>
        <translation>Kavelo Montage de la vidéo</translation>
    </message>
    <message>
        <source>This file is already edited.
 to continue his editing.
If to begin new editing 
The former file will be removed.
</source>
        <translation>Ce fichier est déjà monté.
 Vous pouvez continuer son montage.
Si vous commencez un nouveau montage, 
l&apos;ancien fichier sera supprimé.
</translation>
    </message>
    <message>
        <source>To continue editing video</source>
        <translation>Continuer le montage</translation>
    </message>
    <message>
        <source>To begin new editing video</source>
        <translation>Commencer un nouveau montage</translation>
    </message>
    <message>
        <source>To cancel editing video</source>
        <translation>Annuler le montage</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Kavelo Help</source>
        <translation>Aide de Kavelo</translation>
    </message>
    <message>
        <source>KAVELO - HELP</source>
        <translation>KAVELO - AIDE</translation>
    </message>
    <message>
        <source>Kavelo plays video and audio files in a window without a frame and shows photos in a viewer of its own. Every command has a button on the control panel, a key, and most have an item in the menu that opens with the right mouse button. Keys work in the player window whether or not Ctrl or Shift is held.</source>
        <translation>Kavelo lit les fichiers vidéo et audio dans une fenêtre sans cadre et affiche les photos dans sa propre visionneuse. Chaque commande a un bouton sur le panneau de commande et une touche, et la plupart ont un élément dans le menu qui s&apos;ouvre avec le bouton droit de la souris. Les touches fonctionnent dans la fenêtre de lecture, que Ctrl ou Shift soit enfoncée ou non.</translation>
    </message>
    <message>
        <source>PLAYBACK</source>
        <translation>LECTURE</translation>
    </message>
    <message>
        <source>  O (button &quot;To open a videofile&quot;) - open a video or audio file; you can also drop a file on the window or name it when starting the program.</source>
        <translation>  O (bouton « Ouvrir un fichier vidéo ») - ouvrir un fichier vidéo ou audio ; vous pouvez aussi déposer un fichier sur la fenêtre ou le nommer au démarrage du programme.</translation>
    </message>
    <message>
        <source>  P - play, or pause and play on.</source>
        <translation>  P - lire, ou mettre en pause et reprendre.</translation>
    </message>
    <message>
        <source>  S - stop; the film goes back to its start.</source>
        <translation>  S - arrêt ; le film revient à son début.</translation>
    </message>
    <message>
        <source>  L - go back 10 seconds (less in slow motion).</source>
        <translation>  L - reculer de 10 secondes (moins au ralenti).</translation>
    </message>
    <message>
        <source>  X - slow motion on and off; the green circle blinks while it is on. The menu item &quot;Installation of speed of reproduction&quot; chooses how much slower: 2, 3, 4, 5, 7 or 10 times.</source>
        <translation>  X - ralenti activé et désactivé ; le cercle vert clignote tant qu&apos;il est actif. L&apos;élément de menu « Réglage de la vitesse de lecture » choisit de combien ralentir : 2, 3, 4, 5, 7 ou 10 fois.</translation>
    </message>
    <message>
        <source>  Q and W - quieter and louder. A click on the small bar at the right of the panel sets the loudness directly.</source>
        <translation>  Q et W - moins fort et plus fort. Un clic sur la petite barre à droite du panneau règle directement le volume.</translation>
    </message>
    <message>
        <source>  A click on the long bar of the panel jumps to that place of the film.</source>
        <translation>  Un clic sur la longue barre du panneau saute à cet endroit du film.</translation>
    </message>
    <message>
        <source>  Arrow right and arrow left - the next and the previous clip while a list plays.</source>
        <translation>  Flèche vers la droite et flèche vers la gauche - clip suivant et précédent pendant la lecture d&apos;une liste.</translation>
    </message>
    <message>
        <source>  K - the next audio track of a film that has several. T - the next subtitles, then none, then the first again. Subtitle files beside the film with its name (Film.srt, Film.en.srt, .ass, .vtt) show with it; the menu items &quot;Audio track&quot;, &quot;Subtitles&quot; (&quot;To add subtitles…&quot; loads another file) and &quot;Chapters&quot; choose directly. N keeps the choice with the stopped film.</source>
        <translation>  K - la piste audio suivante d&apos;un film qui en a plusieurs. T - les sous-titres suivants, puis aucun, puis de nouveau les premiers. Les fichiers de sous-titres à côté du film portant son nom (Film.srt, Film.en.srt, .ass, .vtt) s&apos;affichent avec lui ; les éléments de menu « Piste audio », « Sous-titres » (« Ajouter des sous-titres… » charge un autre fichier) et « Chapitres » choisissent directement. N garde le choix avec le film arrêté.</translation>
    </message>
    <message>
        <source>  The long bar shows the time under the mouse pointer and the film&apos;s length; the small bar shows the loudness, and the mouse wheel over it makes the sound quieter or louder.</source>
        <translation>  La longue barre montre le temps sous le pointeur et la durée du film ; la petite barre montre le volume, et la molette de la souris au-dessus rend le son moins fort ou plus fort.</translation>
    </message>
    <message>
        <source>  Over the long bar of a film the picture at the time under the pointer shows above the bar; the menu item &quot;Seek previews&quot; turns that off and on. Small ticks on the bar mark where chapters start; during edited playback the parts that are left out are shaded.</source>
        <translation>  Au-dessus de la longue barre d&apos;un film s&apos;affiche l&apos;image au temps sous le pointeur ; l&apos;élément de menu « Aperçus de recherche » l&apos;active et le désactive. De petits traits sur la barre marquent le début des chapitres ; pendant la lecture montée, les passages omis sont ombrés.</translation>
    </message>
    <message>
        <source>WINDOW</source>
        <translation>FENÊTRE</translation>
    </message>
    <message>
        <source>  C - the window grows step by step, keeping the picture&apos;s proportions, until it reaches the edge of the screen. Z - it shrinks. Space, the menu item &quot;The discontinuance of change of the screen&quot; or a mouse click stops it; C or Z pressed again stops it too, and Z while growing turns growth into shrinking.</source>
        <translation>  C - la fenêtre s&apos;agrandit pas à pas, en gardant les proportions de l&apos;image, jusqu&apos;au bord de l&apos;écran. Z - elle rétrécit. Espace, l&apos;élément de menu « Arrêter le changement de taille » ou un clic de souris l&apos;arrête ; C ou Z pressé de nouveau l&apos;arrête aussi, et Z pendant l&apos;agrandissement la fait rétrécir.</translation>
    </message>
    <message>
        <source>  Arrow down - hide the control panel; arrow up - show it again.</source>
        <translation>  Flèche vers le bas - masquer le panneau de commande ; flèche vers le haut - l&apos;afficher à nouveau.</translation>
    </message>
    <message>
        <source>  M or a double click - full screen on and off. In full screen each click hides or shows the mouse pointer.</source>
        <translation>  M ou un double clic - plein écran activé et désactivé. En plein écran, chaque clic masque ou affiche le pointeur de la souris.</translation>
    </message>
    <message>
        <source>  F4 - minimise the window; the menu item &quot;To restore a window&quot; brings it back.</source>
        <translation>  F4 - réduire la fenêtre ; l&apos;élément de menu « Restaurer la fenêtre » la fait revenir.</translation>
    </message>
    <message>
        <source>  Drag the window with the mouse to move it.</source>
        <translation>  Faites glisser la fenêtre avec la souris pour la déplacer.</translation>
    </message>
    <message>
        <source>  Y - hide or show the cover picture that is shown while nothing plays. The menu items &quot;To replace drawing&quot; (a JPEG, bitmap or icon file) and &quot;To remove drawing&quot; change it; the program remembers the choice, and after &quot;To remove drawing&quot; the standard picture returns at the next start.</source>
        <translation>  Y - masquer ou afficher l&apos;image de couverture montrée quand rien n&apos;est lu. Les éléments de menu « Remplacer l&apos;image » (un fichier JPEG, bitmap ou icône) et « Supprimer l&apos;image » la changent ; le programme retient le choix, et après « Supprimer l&apos;image » l&apos;image standard revient au démarrage suivant.</translation>
    </message>
    <message>
        <source>  H - this help. E - exit the program.</source>
        <translation>  H - cette aide. E - quitter le programme.</translation>
    </message>
    <message>
        <source>LISTS OF VIDEO</source>
        <translation>LISTES DE VIDÉOS</translation>
    </message>
    <message>
        <source>  A or F7 - create a list of video or play one. A list plays its films one after another, once or over and over, and can remember a loudness for each film.</source>
        <translation>  A ou F7 - créer une liste de vidéos ou en lire une. Une liste lit ses films l&apos;un après l&apos;autre, une fois ou en boucle, et peut retenir un volume pour chaque film.</translation>
    </message>
    <message>
        <source>  F9 - your own list of video files, a simple list of favourites.</source>
        <translation>  F9 - votre propre liste de fichiers vidéo, une simple liste de favoris.</translation>
    </message>
    <message>
        <source>STOPPING AND GOING ON LATER</source>
        <translation>ARRÊTER ET REPRENDRE PLUS TARD</translation>
    </message>
    <message>
        <source>  N - stop a film and remember where it was. N or F8 when no film is playing - the list of stopped films, to go on where you left off.</source>
        <translation>  N - arrêter un film et retenir l&apos;endroit. N ou F8 quand aucun film n&apos;est lu - la liste des films arrêtés, pour reprendre là où vous vous êtes arrêté.</translation>
    </message>
    <message>
        <source>  B - stop a list and remember where it was. B or F6 when no list is playing - the list of stopped lists.</source>
        <translation>  B - arrêter une liste et retenir l&apos;endroit. B ou F6 quand aucune liste n&apos;est lue - la liste des listes arrêtées.</translation>
    </message>
    <message>
        <source>EDITING</source>
        <translation>MONTAGE</translation>
    </message>
    <message>
        <source>  V - while a film plays, marks the start and then the end of a part to leave out; the red square blinks while a part is open. Going back before the last mark and pressing V drops an open start. The marks are kept when the film stops; the film file itself is never changed.</source>
        <translation>  V - pendant la lecture d&apos;un film, marque le début puis la fin d&apos;un passage à omettre ; le carré rouge clignote tant qu&apos;un passage est ouvert. Revenir avant la dernière marque et presser V abandonne un début ouvert. Les marques sont gardées quand le film s&apos;arrête ; le fichier du film n&apos;est jamais modifié.</translation>
    </message>
    <message>
        <source>  F - takes back the last mark; twice takes back the whole last part.</source>
        <translation>  F - annule la dernière marque ; deux fois, annule tout le dernier passage.</translation>
    </message>
    <message>
        <source>  R or F10 - the list of the edited films: play one with its left-out parts skipped (Enter), from where it was stopped (tick &quot;To continue to look&quot; with Space), or remove its marks (Delete). A playlist plays films marked &quot;Edited video&quot; the same way.</source>
        <translation>  R ou F10 - la liste des films montés : lire un film en sautant les passages omis (Enter), depuis l&apos;endroit où il a été arrêté (cocher « Continuer à regarder » avec Espace), ou supprimer ses marques (Delete). Une liste de lecture lit de la même façon les films cochés « Vidéo montée ».</translation>
    </message>
    <message>
        <source>HIDDEN ITEMS</source>
        <translation>ÉLÉMENTS CACHÉS</translation>
    </message>
    <message>
        <source>  J or F11 - the password-protected list of files and folders that Kavelo hides from normal view (file managers leave out the names listed in a folder&apos;s &quot;.hidden&quot; file). The first password you enter becomes the password. X hides, Z shows, Enter plays a film, F shows a picture, O opens with the desktop&apos;s program, S saves.</source>
        <translation>  J ou F11 - la liste protégée par mot de passe des fichiers et dossiers que Kavelo cache de la vue normale (les gestionnaires de fichiers omettent les noms listés dans le fichier « .hidden » d&apos;un dossier). Le premier mot de passe saisi devient le mot de passe. X cache, Z montre, Enter lit un film, F affiche une image, O ouvre avec le programme du bureau, S enregistre.</translation>
    </message>
    <message>
        <source>PHOTOS</source>
        <translation>PHOTOS</translation>
    </message>
    <message>
        <source>  G or the button &quot;Viewing a photo&quot; - the photo viewer: pictures of one folder one at a time, a slideshow, turning, copying, moving and deleting pictures, a preview of the whole folder, setting a picture as the desktop background.</source>
        <translation>  G ou le bouton « Visionner des photos » - la visionneuse de photos : les images d&apos;un dossier une par une, un diaporama, tourner, copier, déplacer et supprimer des images, un aperçu de tout le dossier, une image comme fond du bureau.</translation>
    </message>
    <message>
        <source>  The viewer&apos;s menu (right mouse button) holds three tools, each for the picture shown or for every picture of its folder; the originals are never changed:</source>
        <translation>  Le menu de la visionneuse (bouton droit de la souris) contient trois outils, chacun pour l&apos;image affichée ou pour chaque image de son dossier ; les originaux ne sont jamais modifiés :</translation>
    </message>
    <message>
        <source>  &quot;To compress a photo&quot; - JPEG copies at the quality you choose.</source>
        <translation>  « Compresser une photo » - copies JPEG dans la qualité choisie.</translation>
    </message>
    <message>
        <source>  &quot;To transform files&quot; - copies in another format (BMP, JPEG, GIF, TIFF or PNG), or all pictures of one format copied or moved into a new folder.</source>
        <translation>  « Convertir des fichiers » - copies dans un autre format (BMP, JPEG, GIF, TIFF ou PNG), ou toutes les images d&apos;un format copiées ou déplacées dans un nouveau dossier.</translation>
    </message>
    <message>
        <source>  &quot;Photo scale&quot; - resized copies: a new width or height for the picture shown, or every picture of the folder divided by a number you give.</source>
        <translation>  « Mise à l&apos;échelle des photos » - copies redimensionnées : une nouvelle largeur ou hauteur pour l&apos;image affichée, ou chaque image du dossier divisée par le nombre que vous indiquez.</translation>
    </message>
    <message>
        <source>  The viewer fits the picture into its window; beside that it zooms (menu &quot;Zoom&quot;):</source>
        <translation>  La visionneuse ajuste l&apos;image à sa fenêtre ; elle sait aussi zoomer (menu « Zoom ») :</translation>
    </message>
    <message>
        <source>  + or the mouse wheel with Ctrl held - zoom in, around the mouse pointer.</source>
        <translation>  + ou la molette de la souris avec Ctrl enfoncée - zoomer, autour du pointeur de la souris.</translation>
    </message>
    <message>
        <source>  - or the wheel the other way with Ctrl - zoom out, back to the fitted picture.</source>
        <translation>  - ou la molette dans l&apos;autre sens avec Ctrl - dézoomer, jusqu&apos;à l&apos;image ajustée.</translation>
    </message>
    <message>
        <source>  0 - the picture at its actual size; 0 again - fitted.</source>
        <translation>  0 - l&apos;image à sa taille réelle ; 0 de nouveau - ajustée.</translation>
    </message>
    <message>
        <source>  A, D, W, S or dragging with the left mouse button - move a zoomed picture to see its left, right, upper or lower part.</source>
        <translation>  A, D, W, S ou un glissement avec le bouton gauche de la souris - déplacer une image zoomée pour en voir la partie gauche, droite, haute ou basse.</translation>
    </message>
    <message>
        <source>  The next or the previous picture always shows fitted.</source>
        <translation>  L&apos;image suivante ou précédente s&apos;affiche toujours ajustée.</translation>
    </message>
    <message>
        <source>  I or the menu item &quot;Facts of the picture&quot; - its size, format and colour profile, and what the camera noted: camera, lens, exposure and the date it was taken.</source>
        <translation>  I ou l&apos;élément de menu « Informations sur l&apos;image » - sa taille, son format et son profil de couleurs, et ce que l&apos;appareil a noté : appareil, objectif, exposition et date de la prise de vue.</translation>
    </message>
    <message>
        <source>MORE PLAYING CONTROLS</source>
        <translation>AUTRES COMMANDES DE LECTURE</translation>
    </message>
    <message>
        <source>  Home and End - back and forward 10 seconds; Page Up and Page Down - back and forward 1 minute (the lengths are set in the settings window). Holding the key moves on smoothly; edited playback skips its left-out parts.</source>
        <translation>  Home et End - reculer et avancer de 10 secondes ; Page Up et Page Down - reculer et avancer d&apos;1 minute (les durées se règlent dans la fenêtre des réglages). La touche maintenue avance en continu ; la lecture montée saute ses passages omis.</translation>
    </message>
    <message>
        <source>  The position and the length (0:12:34 / 1:45:00) show at the right of the line under the panel. In full screen a move of the mouse or a key shows them with the panel for a few seconds.</source>
        <translation>  La position et la durée (0:12:34 / 1:45:00) s&apos;affichent à droite de la ligne sous le panneau. En plein écran, un mouvement de la souris ou une touche les montre avec le panneau pendant quelques secondes.</translation>
    </message>
    <message>
        <source>  A film closed before its end (S, another film, leaving the program) keeps its place; opened again it says &quot;Continue from 0:42:10 – press I&quot;, and I goes there. The menu item &quot;Remember where films stop&quot; turns this off.</source>
        <translation>  Un film fermé avant sa fin (S, un autre film, la sortie du programme) garde sa place ; rouvert, il affiche « Reprendre à 0:42:10 – appuyez sur I », et I y va. L&apos;élément de menu « Retenir où les films s&apos;arrêtent » le désactive.</translation>
    </message>
    <message>
        <source>  ] and [ - faster and slower, in steps of 0.1 from 0.25 to 4 times (the sound keeps its pitch); Backspace - normal speed. A speed other than 1 shows under the panel.</source>
        <translation>  ] et [ - plus vite et plus lentement, par pas de 0,1 de 0,25 à 4 fois (le son garde sa hauteur) ; Backspace - vitesse normale. Une vitesse autre que 1 s&apos;affiche sous le panneau.</translation>
    </message>
    <message>
        <source>  = and - - subtitles 100 ms later or earlier, 0 - back in time; F2 and F1 - the sound 100 ms later or earlier, F3 - back in time. N keeps the delays with the stopped film.</source>
        <translation>  = et - - sous-titres 100 ms plus tard ou plus tôt, 0 - de nouveau synchrones ; F2 et F1 - le son 100 ms plus tard ou plus tôt, F3 - de nouveau synchrone. N garde les décalages avec le film arrêté.</translation>
    </message>
    <message>
        <source>  . and , - one frame forward or back; the film pauses. Edited playback never stops inside a left-out part.</source>
        <translation>  . et , - une image en avant ou en arrière ; le film se met en pause. La lecture montée ne s&apos;arrête jamais dans un passage omis.</translation>
    </message>
    <message>
        <source>  U - a screenshot of the frame with its subtitles, F12 - without them, saved as &quot;Film 0-12-34.567.png&quot; in the Kavelo folder of your pictures folder (or the folder the settings name).</source>
        <translation>  U - une capture de l&apos;image avec ses sous-titres, F12 - sans, enregistrée sous « Film 0-12-34.567.png » dans le dossier Kavelo de votre dossier d&apos;images (ou le dossier indiqué dans les réglages).</translation>
    </message>
    <message>
        <source>  D - an A-B loop: the first press marks where it starts, the second where it ends, and the part between plays over and over; the third press ends it. The line under the panel shows the loop.</source>
        <translation>  D - une boucle A-B : la première pression marque son début, la deuxième sa fin, et le passage entre les deux se répète ; la troisième pression y met fin. La ligne sous le panneau montre la boucle.</translation>
    </message>
    <message>
        <source>  F5 - the settings window: hardware decoding, remembering places, seek previews, the jump lengths, the screenshot folder and format, and keeping the loudness for the next start. The menu item &quot;Hardware decoding&quot; turns the graphics card&apos;s decoding off and on.</source>
        <translation>  F5 - la fenêtre des réglages : décodage matériel, mémorisation des places, aperçus de recherche, longueur des sauts, dossier et format des captures, et conservation du volume pour le prochain démarrage. L&apos;élément de menu « Décodage matériel » active et désactive le décodage par la carte graphique.</translation>
    </message>
    <message>
        <source>  Several files, a folder or another player&apos;s playlist (M3U, M3U8, PLS, XSPF), dropped on the window, named when starting the program or chosen in the open dialog, play one after another as a list; a folder of pictures opens in the photo viewer.</source>
        <translation>  Plusieurs fichiers, un dossier ou la liste de lecture d&apos;un autre lecteur (M3U, M3U8, PLS, XSPF), déposés sur la fenêtre, nommés au démarrage du programme ou choisis dans la boîte d&apos;ouverture, se lisent l&apos;un après l&apos;autre comme une liste ; un dossier d&apos;images s&apos;ouvre dans la visionneuse de photos.</translation>
    </message>
    <message>
        <source>  Insert (menu item &quot;To open an address&quot;) - play an http:// or https:// address; pages of video sites play too when yt-dlp is installed.</source>
        <translation>  Insert (élément de menu « Ouvrir une adresse ») - lire une adresse http:// ou https:// ; les pages des sites de vidéos se lisent aussi quand yt-dlp est installé.</translation>
    </message>
    <message>
        <source>  G in a shown list - export it as an M3U8 playlist that other players open.</source>
        <translation>  G dans une liste affichée - l&apos;exporter comme liste de lecture M3U8 que d&apos;autres lecteurs ouvrent.</translation>
    </message>
    <message>
        <source>  F10 in the opened list - its menu bar; the arrow keys go through the menus and Enter runs an item.</source>
        <translation>  F10 dans la liste ouverte - sa barre de menus ; les flèches parcourent les menus et Entrée exécute un élément.</translation>
    </message>
    <message>
        <source>KEYBOARD IN THE OTHER WINDOWS</source>
        <translation>LE CLAVIER DANS LES AUTRES FENÊTRES</translation>
    </message>
    <message>
        <source>  In the windows of lists, of stopped and edited films and of hidden items, in the question about an edited film and in the photo tools, Tab and Shift+Tab move the keyboard focus from control to control in reading order; a frame shows which one has it. F2 presses that control, and so does Space, except where Space has a command of its own (the edited films, the hidden items). Each window&apos;s own keys keep their commands whatever has the focus.</source>
        <translation>  Dans les fenêtres des listes, des films arrêtés et montés et des éléments cachés, dans la question sur un film monté et dans les outils photo, Tab et Maj+Tab déplacent le focus du clavier d&apos;une commande à l&apos;autre dans l&apos;ordre de lecture ; un cadre montre celle qui l&apos;a. F2 actionne cette commande, la barre d&apos;espace aussi, sauf là où elle a sa propre commande (les films montés, les éléments cachés). Les touches propres à chaque fenêtre gardent leurs commandes, quel que soit le focus.</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Kavelo the Stopped lists</source>
        <translation>Kavelo Les listes arrêtées</translation>
    </message>
    <message>
        <source>REPRODUCE</source>
        <translation>LIRE</translation>
    </message>
    <message>
        <source> CLOSE</source>
        <translation> FERMER</translation>
    </message>
    <message>
        <source>There is no folder with the list of the stopped films.</source>
        <translation>Il n&apos;y a pas de dossier avec la liste des films arrêtés.</translation>
    </message>
    <message>
        <source>This list is not present</source>
        <translation>Cette liste n&apos;existe pas</translation>
    </message>
    <message>
        <source>This file is not present</source>
        <translation>Ce fichier n&apos;existe pas</translation>
    </message>
</context>
<context>
    <name>TForm7g</name>
    <message>
        <source>                     THERE IS NO FILE. THE FILE IS MISSED</source>
        <translation>                     AUCUN FICHIER. LE FICHIER MANQUE</translation>
    </message>
    <message>
        <source>Pictures (</source>
        <translation>Images (</translation>
    </message>
    <message>
        <source>The picture cannot be shown:
%1</source>
        <translation>L&apos;image ne peut pas être affichée :
%1</translation>
    </message>
    <message>
        <source>The picture is too large to be a wallpaper.</source>
        <translation>L&apos;image est trop grande pour servir de fond d&apos;écran.</translation>
    </message>
    <message>
        <source>Kavelo - Photo </source>
        <translation>Kavelo - Photo </translation>
    </message>
    <message>
        <source>Press a key 9</source>
        <translation>Appuyez sur la touche 9</translation>
    </message>
    <message>
        <source>Man.</source>
        <translation>Man.</translation>
    </message>
    <message>
        <source>Press a key 8</source>
        <translation>Appuyez sur la touche 8</translation>
    </message>
    <message>
        <source>Press a key 1</source>
        <translation>Appuyez sur la touche 1</translation>
    </message>
    <message>
        <source>Press a key 2</source>
        <translation>Appuyez sur la touche 2</translation>
    </message>
    <message>
        <source>Press a key 3</source>
        <translation>Appuyez sur la touche 3</translation>
    </message>
    <message>
        <source>Press a key 5</source>
        <translation>Appuyez sur la touche 5</translation>
    </message>
    <message>
        <source>Press a key 6</source>
        <translation>Appuyez sur la touche 6</translation>
    </message>
    <message>
        <source>Press a key 7</source>
        <translation>Appuyez sur la touche 7</translation>
    </message>
    <message>
        <source>Presurvey</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Press a key - Enter, the Blank</source>
        <translation>Appuyez sur une touche - Enter, Espace</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Arrow to the left</source>
        <translation>Flèche vers la gauche</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Arrow downwards</source>
        <translation>Flèche vers le bas</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Arrow to the right</source>
        <translation>Flèche vers la droite</translation>
    </message>
    <message>
        <source>To copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Arrow upwards</source>
        <translation>Flèche vers le haut</translation>
    </message>
    <message>
        <source>To open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>To establish wall-paper on a desktop - F2</source>
        <translation>Définir comme fond d&apos;écran du bureau - F2</translation>
    </message>
    <message>
        <source>To copy a file</source>
        <translation>Copier un fichier</translation>
    </message>
    <message>
        <source>To move a file</source>
        <translation>Déplacer un fichier</translation>
    </message>
    <message>
        <source>To remove a file</source>
        <translation>Supprimer un fichier</translation>
    </message>
    <message>
        <source>To compress a photo</source>
        <translation>Compresser une photo</translation>
    </message>
    <message>
        <source>To transform files</source>
        <translation>Convertir des fichiers</translation>
    </message>
    <message>
        <source>Photo scale</source>
        <translation>Mise à l&apos;échelle des photos</translation>
    </message>
    <message>
        <source>To turn to the right - G</source>
        <translation>Tourner vers la droite - G</translation>
    </message>
    <message>
        <source>To turn to the left - F</source>
        <translation>Tourner vers la gauche - F</translation>
    </message>
    <message>
        <source>To establish wall-paper on a desktop</source>
        <translation>Définir comme fond d&apos;écran du bureau</translation>
    </message>
    <message>
        <source>Installation of wall-paper has ended with failure.
<byte value="xd"/>Try to transform a file to a format - .BMP
<byte value="xd"/></source>
        <translation>L&apos;installation du fond d&apos;écran a échoué.
<byte value="xd"/>Essayez de convertir le fichier au format .BMP
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Facts of the picture - I</source>
        <translation>Informations sur l&apos;image - I</translation>
    </message>
    <message>
        <source>To zoom in - +</source>
        <translation>Zoomer - +</translation>
    </message>
    <message>
        <source>To zoom out - -</source>
        <translation>Dézoomer - -</translation>
    </message>
    <message>
        <source>Actual size, or fitted again - 0</source>
        <translation>Taille réelle, ou de nouveau ajustée - 0</translation>
    </message>
    <message>
        <source>To look to the left - A</source>
        <translation>Regarder à gauche - A</translation>
    </message>
    <message>
        <source>To look to the right - D</source>
        <translation>Regarder à droite - D</translation>
    </message>
    <message>
        <source>To look up - W</source>
        <translation>Regarder en haut - W</translation>
    </message>
    <message>
        <source>To look down - S</source>
        <translation>Regarder en bas - S</translation>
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
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>To copy - C</source>
        <translation>Copier - C</translation>
    </message>
    <message>
        <source>Name - V</source>
        <translation>Nom - V</translation>
    </message>
    <message>
        <source>Viewing - the Blank</source>
        <translation>Visionner - Espace</translation>
    </message>
    <message>
        <source>Exit - Enter</source>
        <translation>Quitter - Enter</translation>
    </message>
    <message>
        <source>Loading forward - B</source>
        <translation>Charger en avant - B</translation>
    </message>
    <message>
        <source>Loading back - N </source>
        <translation>Charger en arrière - N </translation>
    </message>
    <message>
        <source>To turn to the righ - G</source>
        <translation>Tourner vers la droite - G</translation>
    </message>
    <message>
        <source>To turn to the left - F</source>
        <translation>Tourner vers la gauche - F</translation>
    </message>
    <message>
        <source>Viewing - the Blank, the Cursor - the Arrow, a scrolling Strip - Z, X, the Exit - Enter to Copy - C, the Name - V, to Stop loading - Ctrl, Loading forward - B, Loading back - N </source>
        <translation>Visionner - Espace, curseur - flèches, faire défiler la bande - Z, X, quitter - Enter, copier - C, nom - V, arrêter le chargement - Ctrl, charger en avant - B, charger en arrière - N </translation>
    </message>
</context>
<context>
    <name>TForm9g</name>
    <message>
        <source>The photo is not compressed.
</source>
        <translation>La photo n&apos;a pas été compressée.
</translation>
    </message>
    <message>
        <source>To compress a photo</source>
        <translation>Compresser une photo</translation>
    </message>
    <message>
        <source>Choose size of compression</source>
        <translation>Choisissez le taux de compression</translation>
    </message>
    <message>
        <source>To compress all files</source>
        <translation>Compresser tous les fichiers</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>To open a videofile O, F9</source>
        <translation>Ouvrir un fichier vidéo O, F9</translation>
    </message>
    <message>
        <source>Reproduction, pause - P</source>
        <translation>Lecture, pause - P</translation>
    </message>
    <message>
        <source>Rewind back video on 10 seconds - L</source>
        <translation>Reculer la vidéo de 10 secondes - L</translation>
    </message>
    <message>
        <source>Stops reproduction - S</source>
        <translation>Arrête la lecture - S</translation>
    </message>
    <message>
        <source>List stop - B. Lists - B, F6</source>
        <translation>Arrêt de la liste - B. Listes - B, F6</translation>
    </message>
    <message>
        <source>Video stop - N. Video - N, F8</source>
        <translation>Arrêt de la vidéo - N. Vidéos - N, F8</translation>
    </message>
    <message>
        <source>Reduction of the size of the screen - Z, Stop - the Blank</source>
        <translation>Réduire l&apos;image - Z, arrêt - Espace</translation>
    </message>
    <message>
        <source>Reduction of speed of reproduction - X</source>
        <translation>Ralentir la lecture - X</translation>
    </message>
    <message>
        <source>Increase in the size of the screen - C, Stop - the Blank</source>
        <translation>Agrandir l&apos;image - C, arrêt - Espace</translation>
    </message>
    <message>
        <source>Reproduction edited video - R, f10</source>
        <translation>Lire les vidéos montées - R, f10</translation>
    </message>
    <message>
        <source>A cancellation of deleting of a fragment of video - F</source>
        <translation>Annuler la suppression d&apos;un passage de la vidéo - F</translation>
    </message>
    <message>
        <source>Editing video - V</source>
        <translation>Montage de la vidéo - V</translation>
    </message>
    <message>
        <source>Creation or reproduction of the list of video - A, F7</source>
        <translation>Créer ou lire une liste de vidéos - A, F7</translation>
    </message>
    <message>
        <source>The list of the latent films, photos - J, F11</source>
        <translation>Liste des films et photos cachés - J, F11</translation>
    </message>
    <message>
        <source>Viewing a photo</source>
        <translation>Visionner des photos</translation>
    </message>
    <message>
        <source>Help - H</source>
        <translation>Aide - H</translation>
    </message>
    <message>
        <source>Exit - E</source>
        <translation>Quitter - E</translation>
    </message>
    <message>
        <source>The big screen - M</source>
        <translation>Plein écran - M</translation>
    </message>
    <message>
        <source>Stop - S</source>
        <translation>Arrêt - S</translation>
    </message>
    <message>
        <source>To remove the control panel - an arrow downwards</source>
        <translation>Masquer le panneau de commande - flèche vers le bas</translation>
    </message>
    <message>
        <source>To show the control panel - an arrow upwards</source>
        <translation>Afficher le panneau de commande - flèche vers le haut</translation>
    </message>
    <message>
        <source>Reduction of the screen - Z</source>
        <translation>Réduire l&apos;image - Z</translation>
    </message>
    <message>
        <source>The discontinuance of change of the screen - Blank</source>
        <translation>Arrêter le changement de taille - Espace</translation>
    </message>
    <message>
        <source>Increase in the screen - C</source>
        <translation>Agrandir l&apos;image - C</translation>
    </message>
    <message>
        <source>To remove, show a cover - Y</source>
        <translation>Masquer, afficher l&apos;image de couverture - Y</translation>
    </message>
    <message>
        <source>The following clip - an arrow to the right</source>
        <translation>Clip suivant - flèche vers la droite</translation>
    </message>
    <message>
        <source>The previous clip - an arrow to the left</source>
        <translation>Clip précédent - flèche vers la gauche</translation>
    </message>
    <message>
        <source>The list of the stopped films - F8, N</source>
        <translation>Liste des films arrêtés - F8, N</translation>
    </message>
    <message>
        <source>The list of video - F9</source>
        <translation>Liste de vidéos - F9</translation>
    </message>
    <message>
        <source>To open lists of video - F7</source>
        <translation>Ouvrir les listes de vidéos - F7</translation>
    </message>
    <message>
        <source>The list of the edited films - F10</source>
        <translation>Liste des films montés - F10</translation>
    </message>
    <message>
        <source>To restore a window - F4</source>
        <translation>Restaurer la fenêtre - F4</translation>
    </message>
    <message>
        <source>The stopped lists - F6, B</source>
        <translation>Listes arrêtées - F6, B</translation>
    </message>
    <message>
        <source>To replace drawing</source>
        <translation>Remplacer l&apos;image</translation>
    </message>
    <message>
        <source>To remove drawing</source>
        <translation>Supprimer l&apos;image</translation>
    </message>
    <message>
        <source>Installation of speed of reproduction</source>
        <translation>Réglage de la vitesse de lecture</translation>
    </message>
    <message>
        <source>Program site</source>
        <translation>Site du programme</translation>
    </message>
    <message>
        <source>Kavelo cannot keep its lists and resume points in the folder
%1
(%2).
Files still play. Set KAVELO_DATA_DIR to another folder to keep them.</source>
        <translation>Kavelo ne peut pas garder ses listes et points de reprise dans le dossier
%1
(%2).
Les fichiers se lisent quand même. Donnez à KAVELO_DATA_DIR un autre dossier pour les garder.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Faster - ]</source>
        <translation>Plus vite - ]</translation>
    </message>
    <message>
        <source>Slower - [</source>
        <translation>Plus lentement - [</translation>
    </message>
    <message>
        <source>Normal speed - Backspace</source>
        <translation>Vitesse normale - Backspace</translation>
    </message>
    <message>
        <source>Delays</source>
        <translation>Décalages</translation>
    </message>
    <message>
        <source>Subtitles later - =</source>
        <translation>Sous-titres plus tard - =</translation>
    </message>
    <message>
        <source>Subtitles earlier - -</source>
        <translation>Sous-titres plus tôt - -</translation>
    </message>
    <message>
        <source>Subtitles without delay - 0</source>
        <translation>Sous-titres sans décalage - 0</translation>
    </message>
    <message>
        <source>Sound later - F2</source>
        <translation>Son plus tard - F2</translation>
    </message>
    <message>
        <source>Sound earlier - F1</source>
        <translation>Son plus tôt - F1</translation>
    </message>
    <message>
        <source>Sound without delay - F3</source>
        <translation>Son sans décalage - F3</translation>
    </message>
    <message>
        <source>Frame forward - .</source>
        <translation>Image suivante - .</translation>
    </message>
    <message>
        <source>Frame back - ,</source>
        <translation>Image précédente - ,</translation>
    </message>
    <message>
        <source>Screenshot - U</source>
        <translation>Capture d&apos;écran - U</translation>
    </message>
    <message>
        <source>Screenshot without subtitles - F12</source>
        <translation>Capture sans sous-titres - F12</translation>
    </message>
    <message>
        <source>Jumps</source>
        <translation>Sauts</translation>
    </message>
    <message>
        <source>Back 10 seconds - Home</source>
        <translation>Reculer de 10 secondes - Home</translation>
    </message>
    <message>
        <source>Forward 10 seconds - End</source>
        <translation>Avancer de 10 secondes - End</translation>
    </message>
    <message>
        <source>Back 1 minute - Page Up</source>
        <translation>Reculer d&apos;1 minute - Page Up</translation>
    </message>
    <message>
        <source>Forward 1 minute - Page Down</source>
        <translation>Avancer d&apos;1 minute - Page Down</translation>
    </message>
    <message>
        <source>Continue where I stopped - I</source>
        <translation>Reprendre là où je me suis arrêté - I</translation>
    </message>
    <message>
        <source>A-B loop - D</source>
        <translation>Boucle A-B - D</translation>
    </message>
    <message>
        <source>Settings - F5</source>
        <translation>Réglages - F5</translation>
    </message>
    <message>
        <source>To open an address - Insert</source>
        <translation>Ouvrir une adresse - Insert</translation>
    </message>
</context>
<context>
    <name>TPanel</name>
    <message>
        <source>VIDEO IS NOT LOADED</source>
        <translation>VIDÉO NON CHARGÉE</translation>
    </message>
    <message>
        <source>VIDEO IS LOADED</source>
        <translation>VIDÉO CHARGÉE</translation>
    </message>
    <message>
        <source>THE AUDIO IS LOADED</source>
        <translation>AUDIO CHARGÉ</translation>
    </message>
</context>
<context>
    <name>TReadyLabel</name>
    <message>
        <source>IT IS READY</source>
        <translation>TERMINÉ</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made: %2</source>
        <translation>Le dossier %1 ne peut pas être créé : %2</translation>
    </message>
    <message>
        <source>The folder %1 cannot be removed: %2</source>
        <translation>Le dossier %1 ne peut pas être supprimé : %2</translation>
    </message>
    <message>
        <source>%1 of the pictures could not be written:
%2</source>
        <translation>%1 des images n&apos;ont pas pu être écrites :
%2</translation>
    </message>
</context>
<context>
    <name>TRemoveConfirm</name>
    <message>
        <source>Acknowledgement of removal of a file</source>
        <translation>Confirmation de la suppression d&apos;un fichier</translation>
    </message>
    <message>
        <source>You really want to remove a file</source>
        <translation>Voulez-vous vraiment supprimer le fichier</translation>
    </message>
</context>
<context>
    <name>TResumeWindow</name>
    <message>
        <source>Press a key &quot;Enter&quot;</source>
        <translation>Appuyez sur la touche « Enter »</translation>
    </message>
    <message>
        <source>Press a key &quot;S&quot;</source>
        <translation>Appuyez sur la touche « S »</translation>
    </message>
    <message>
        <source>There is no list</source>
        <translation>Il n&apos;y a pas de liste</translation>
    </message>
</context>
<context>
    <name>TSettingsWindow</name>
    <message>
        <source>Kavelo Settings</source>
        <translation>Réglages de Kavelo</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Décodage matériel</translation>
    </message>
    <message>
        <source>Continue where I stopped</source>
        <translation>Reprendre là où je me suis arrêté</translation>
    </message>
    <message>
        <source>Seek previews</source>
        <translation>Aperçus de recherche</translation>
    </message>
    <message>
        <source>Keep the loudness for the next start</source>
        <translation>Garder le volume pour le prochain démarrage</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Short jump (Home, End)</source>
        <translation>Saut court (Home, End)</translation>
    </message>
    <message>
        <source>Long jump (Page Up, Page Down)</source>
        <translation>Saut long (Page Up, Page Down)</translation>
    </message>
    <message>
        <source>Screenshot folder</source>
        <translation>Dossier des captures</translation>
    </message>
    <message>
        <source>Screenshot format</source>
        <translation>Format des captures</translation>
    </message>
</context>
<context>
    <name>TToolWindow</name>
    <message>
        <source>To execute</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>To close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TdxMediaPlayer</name>
    <message>
        <source>the media engine could not be started</source>
        <translation>le moteur de lecture n&apos;a pas pu être démarré</translation>
    </message>
    <message>
        <source>the media engine could not be loaded (%1)</source>
        <translation>le moteur de lecture n&apos;a pas pu être chargé (%1)</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the media engine refused the file</source>
        <translation>le moteur de lecture a refusé le fichier</translation>
    </message>
    <message>
        <source>it did not answer within %1 seconds</source>
        <translation>il n&apos;a pas répondu en %1 secondes</translation>
    </message>
    <message>
        <source>it has no duration</source>
        <translation>il n&apos;a pas de durée</translation>
    </message>
</context>
<context>
    <name>commands</name>
    <message>
        <source>This build of Kavelo has no program site.</source>
        <translation>Cette version de Kavelo n&apos;a pas de site.</translation>
    </message>
    <message>
        <source>The program site could not be opened: </source>
        <translation>Le site du programme n&apos;a pas pu être ouvert : </translation>
    </message>
</context>
<context>
    <name>core_setup</name>
    <message>
        <source>the video output could not be made</source>
        <translation>la sortie vidéo n&apos;a pas pu être créée</translation>
    </message>
</context>
<context>
    <name>cover</name>
    <message>
        <source>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>Tous (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;Fichier image JPEG (*.jpg);;Fichier image JPEG (*.jpeg);;Bitmaps (*.bmp);;Icônes (*.ico);;Métafichiers améliorés (*.emf);;Métafichiers (*.wmf)</translation>
    </message>
    <message>
        <source>The picture cannot be shown: </source>
        <translation>L&apos;image ne peut pas être affichée : </translation>
    </message>
</context>
<context>
    <name>edit_commands</name>
    <message>
        <source>A film can hold no more than %1 marks.</source>
        <translation>Un film ne peut pas avoir plus de %1 marques.</translation>
    </message>
</context>
<context>
    <name>edit_record</name>
    <message>
        <source>This edit record is damaged: </source>
        <translation>Ce fichier de montage est endommagé : </translation>
    </message>
</context>
<context>
    <name>engine_commands</name>
    <message>
        <source>Subtitle delay</source>
        <translation>Décalage des sous-titres</translation>
    </message>
    <message>
        <source>Audio delay</source>
        <translation>Décalage du son</translation>
    </message>
    <message>
        <source>No picture to save</source>
        <translation>Aucune image à enregistrer</translation>
    </message>
    <message>
        <source>Decoding: software</source>
        <translation>Décodage : logiciel</translation>
    </message>
    <message>
        <source>Decoding: </source>
        <translation>Décodage : </translation>
    </message>
</context>
<context>
    <name>event_pump</name>
    <message>
        <source>nothing in the file could be played</source>
        <translation>rien dans le fichier n&apos;a pu être lu</translation>
    </message>
    <message>
        <source>the media engine stopped</source>
        <translation>le moteur de lecture s&apos;est arrêté</translation>
    </message>
</context>
<context>
    <name>file_ops</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>Cannot open</source>
        <translation>Impossible d&apos;ouvrir</translation>
    </message>
    <message>
        <source>Cannot create</source>
        <translation>Impossible de créer</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Impossible de lire</translation>
    </message>
    <message>
        <source>Cannot write</source>
        <translation>Impossible d&apos;écrire</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation>Impossible de supprimer %1 : %2</translation>
    </message>
    <message>
        <source>To copy a file</source>
        <translation>Copier un fichier</translation>
    </message>
    <message>
        <source>To move a file</source>
        <translation>Déplacer un fichier</translation>
    </message>
</context>
<context>
    <name>foreign_playlists</name>
    <message>
        <source>it is too large for a playlist</source>
        <translation>elle est trop grande pour une liste de lecture</translation>
    </message>
    <message>
        <source>it is not a playlist that can be read</source>
        <translation>ce n&apos;est pas une liste de lecture lisible</translation>
    </message>
</context>
<context>
    <name>list_commands</name>
    <message>
        <source>Create the list of video.</source>
        <translation>Créez la liste de vidéos.</translation>
    </message>
</context>
<context>
    <name>list_driver</name>
    <message>
        <source>THE END OF REPRODUCTION OF THE LIST</source>
        <translation>FIN DE LA LECTURE DE LA LISTE</translation>
    </message>
    <message>
        <source>In this list there is no video</source>
        <translation>Cette liste ne contient aucune vidéo</translation>
    </message>
</context>
<context>
    <name>list_file</name>
    <message>
        <source>  EDITED VIDEO</source>
        <translation>  VIDÉO MONTÉE</translation>
    </message>
</context>
<context>
    <name>open</name>
    <message>
        <source>The file cannot be played: </source>
        <translation>Le fichier ne peut pas être lu : </translation>
    </message>
    <message>
        <source>The address cannot be opened: </source>
        <translation>L&apos;adresse ne peut pas être ouverte : </translation>
    </message>
</context>
<context>
    <name>open_plan</name>
    <message>
        <source>%1 is a picture in a format that Kavelo does not show</source>
        <translation>%1 est une image dans un format que Kavelo n&apos;affiche pas</translation>
    </message>
    <message>
        <source>%1 is not a film, a sound or a picture</source>
        <translation>%1 n&apos;est ni un film, ni un son, ni une image</translation>
    </message>
    <message>
        <source>%1 is a folder with no films or pictures</source>
        <translation>%1 est un dossier sans films ni images</translation>
    </message>
    <message>
        <source>%1 cannot be read as a playlist: %2</source>
        <translation>%1 ne peut pas être lu comme liste de lecture : %2</translation>
    </message>
    <message>
        <source>%1 is a playlist with no entries</source>
        <translation>%1 est une liste de lecture sans entrées</translation>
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
        <translation>TERMINÉ</translation>
    </message>
    <message>
        <source>The folder with this name already exists</source>
        <translation>Un dossier de ce nom existe déjà</translation>
    </message>
    <message>
        <source>Number zero</source>
        <translation>Le nombre est zéro</translation>
    </message>
    <message>
        <source>The scale is small</source>
        <translation>L&apos;échelle est trop petite</translation>
    </message>
    <message>
        <source>The big scale</source>
        <translation>L&apos;échelle est trop grande</translation>
    </message>
    <message>
        <source>This file is not scaled</source>
        <translation>Ce fichier n&apos;a pas été mis à l&apos;échelle</translation>
    </message>
    <message>
        <source>These files are not scaled</source>
        <translation>Ces fichiers n&apos;ont pas été mis à l&apos;échelle</translation>
    </message>
    <message>
        <source>This file will not be transformed to a format %1 type</source>
        <translation>Ce fichier ne sera pas converti au format %1</translation>
    </message>
    <message>
        <source>There is no file.</source>
        <translation>Il n&apos;y a pas de fichier.</translation>
    </message>
    <message>
        <source>The file with such name already exists.
<byte value="xd"/> REPLACE the FOLDER or the NAME of the FILE.</source>
        <translation>Un fichier de ce nom existe déjà.
<byte value="xd"/> CHANGEZ le DOSSIER ou le NOM du FICHIER.</translation>
    </message>
    <message>
        <source>The file with such name already exists.
<byte value="xd"/>REPLACE the FOLDER or the NAME of the FILE.</source>
        <translation>Un fichier de ce nom existe déjà.
<byte value="xd"/>CHANGEZ le DOSSIER ou le NOM du FICHIER.</translation>
    </message>
</context>
<context>
    <name>picture_jobs</name>
    <message>
        <source>the picture cannot be decoded</source>
        <translation>l&apos;image ne peut pas être décodée</translation>
    </message>
    <message>
        <source>the picture file ends before the picture does</source>
        <translation>le fichier image se termine avant l&apos;image</translation>
    </message>
    <message>
        <source>the picture cannot be encoded</source>
        <translation>l&apos;image ne peut pas être encodée</translation>
    </message>
    <message>
        <source>the picture is too large: it would take %1 MiB of memory</source>
        <translation>l&apos;image est trop grande : elle prendrait %1 Mio de mémoire</translation>
    </message>
    <message>
        <source>not enough memory for the picture</source>
        <translation>pas assez de mémoire pour l&apos;image</translation>
    </message>
    <message>
        <source>the picture cannot be read</source>
        <translation>l&apos;image ne peut pas être lue</translation>
    </message>
</context>
<context>
    <name>play_commands</name>
    <message>
        <source>Remember where films stop</source>
        <translation>Retenir où les films s&apos;arrêtent</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Décodage matériel</translation>
    </message>
    <message>
        <source>The settings cannot be kept: </source>
        <translation>Les réglages ne peuvent pas être gardés : </translation>
    </message>
    <message>
        <source>The place cannot be kept: </source>
        <translation>La place ne peut pas être gardée : </translation>
    </message>
    <message>
        <source>Continued from </source>
        <translation>Repris à </translation>
    </message>
    <message>
        <source>Loop from </source>
        <translation>Boucle à partir de </translation>
    </message>
    <message>
        <source> – D again sets its end</source>
        <translation> – D de nouveau fixe sa fin</translation>
    </message>
    <message>
        <source>Loop </source>
        <translation>Boucle </translation>
    </message>
    <message>
        <source>Loop off</source>
        <translation>Boucle désactivée</translation>
    </message>
    <message>
        <source>   Loop </source>
        <translation>   Boucle </translation>
    </message>
</context>
<context>
    <name>play_texts</name>
    <message>
        <source>Speed: </source>
        <translation>Vitesse : </translation>
    </message>
    <message>
        <source>%1: %2%3 ms</source>
        <translation>%1 : %2%3 ms</translation>
    </message>
    <message>
        <source>Continue from %1 – press I</source>
        <translation>Reprendre à %1 – appuyez sur I</translation>
    </message>
</context>
<context>
    <name>screenshot_file</name>
    <message>
        <source>The screenshot cannot be saved in %1: %2</source>
        <translation>La capture ne peut pas être enregistrée dans %1 : %2</translation>
    </message>
    <message>
        <source>Screenshot: </source>
        <translation>Capture : </translation>
    </message>
</context>
<context>
    <name>texts</name>
    <message>
        <source>The file with this name in this folder is not present.</source>
        <translation>Aucun fichier de ce nom n&apos;existe dans ce dossier.</translation>
    </message>
    <message>
        <source>Choose a line</source>
        <translation>Choisissez une ligne</translation>
    </message>
    <message>
        <source>This file is not the list of video</source>
        <translation>Ce fichier n&apos;est pas une liste de vidéos</translation>
    </message>
    <message>
        <source>THE LEVEL OF LOUDNESS IS ESTABLISHED</source>
        <translation>LE NIVEAU DU VOLUME EST RÉGLÉ</translation>
    </message>
</context>
<context>
    <name>tracks</name>
    <message>
        <source> (file)</source>
        <translation> (fichier)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Chapitre %1</translation>
    </message>
    <message>
        <source>Audio track </source>
        <translation>Piste audio </translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation>Aucune piste audio</translation>
    </message>
    <message>
        <source>Subtitles </source>
        <translation>Sous-titres </translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Sous-titres désactivés</translation>
    </message>
    <message>
        <source>Loudness %1%</source>
        <translation>Volume %1%</translation>
    </message>
</context>
</TS>
