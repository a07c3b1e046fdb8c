// Opening what users have, through the real main window and engine: several
// films named at once, a folder, other players' playlists, an exported M3U8
// read by mpv itself, and the plain lines for what cannot open.
#include "app/desktop/command_line.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "lists/playlist_window.h"
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "support/main_window.h"
#include "widgets/image_button.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
class Opening : public MainWindowTest {
protected:
    // Puts a real media file into the test's folder under the name the test wants. That name
    // matters, because the played titles are compared with file names.
    QString clip(const QString& name, const QString& source = QStringLiteral("short1.mp4")) {
        return fixtures::copyMedia(source, folder.file(name));
    }
    // What main() does with its command line once the window is up.
    void startWith(const QStringList& args) {
        const CommandLine cl = parseCommandLine(QStringList{"kavelo"} + args);
        // Stops this helper alone when it fails; the calling test goes on. A single folder also
        // counts as several here, since it may expand to many films.
        ASSERT_TRUE(cl.several) << args.join(' ').toStdString();
        form->OpenSeveral(cl.files);
    }
    // The message shown when a list has run to its end. Finding it as the sole message proves both
    // that playback finished and that nothing else was reported.
    static QString end() { return QStringLiteral("THE END OF REPRODUCTION OF THE LIST"); }
};
} // namespace

TEST_F(Opening, ThreeFilmsOnTheCommandLinePlayInTheOrderGiven) {
    clip("c.mp4");
    clip("a.mp4", "video320.mp4");
    clip("b.mp4");
    // The same kind of file named in three ways: relative to the current folder, by absolute path
    // and as a file address. All three have to arrive as ordinary paths, in this order, which is
    // neither alphabetical nor the order of copying.
    startWith({"c.mp4", folder.file("a.mp4"), "file://" + folder.file("b.mp4")});
    EXPECT_EQ(playedTitles(), (QStringList{"c.mp4", "a.mp4", "b.mp4"}));
    EXPECT_EQ(platform::script().messages, QStringList{end()});
    // Films opened together form a list in memory without a file behind it, so nothing may later
    // be kept to disk on its behalf.
    EXPECT_TRUE(State().ListFilePath.isEmpty()) << "no list file is made or written";
    EXPECT_FALSE(QDir(DataPath("Kavelo_lists")).exists());
    EXPECT_TRUE(form->po->isEnabled());
}

TEST_F(Opening, SeveralDroppedFilmsPlayInTheOrderOfTheDrop) {
    QMimeData mime;
    // The network address is not something the player opens, so it drops out without a message and
    // the two films around it still play.
    mime.setUrls({QUrl::fromLocalFile(clip("z.mp4")), QUrl::fromLocalFile(clip("y.mp4")),
                  QUrl(QStringLiteral("smb://nas/left-out.mp4"))});
    form->DropLocations(&mime);
    EXPECT_EQ(playedTitles(), (QStringList{"z.mp4", "y.mp4"}));
    EXPECT_EQ(platform::script().messages, QStringList{end()});
}

TEST_F(Opening, AFolderPlaysItsFilmsInNameOrderAndAPictureFolderOpensInTheViewer) {
    const QString films = folder.file("films");
    // A sound counts as playable next to the film, the text file is passed over in silence, and
    // the film in the subfolder stays out because folders are read one level deep.
    fixtures::copyMedia("short1.mp4", films + "/b clip.mp4");
    fixtures::copyMedia("Song.MP3", films + "/A song.MP3");
    fixtures::copyMedia("short1.mp4", films + "/sub/deeper.mp4");
    fixtures::writeFile(films + "/notes.txt", "words\n");
    startWith({films});
    EXPECT_EQ(playedTitles(), (QStringList{"A song.MP3", "b clip.mp4"}));
    EXPECT_EQ(platform::script().messages, QStringList{end()});

    // The first half left its end message behind. It has to go, because the picture folder is
    // expected to produce no message at all.
    platform::script().messages.clear();
    QImage img(32, 24, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    // Saving an image does not create its folder. b.png is saved before a.jpg so that opening by
    // name can be told apart from opening by creation order.
    QDir().mkpath(folder.file("pics"));
    ASSERT_TRUE(img.save(folder.file("pics/b.png")));
    ASSERT_TRUE(img.save(folder.file("pics/a.jpg")));
    form->OpenSeveral({folder.file("pics")});
    ASSERT_NE(form->PhotoWindow, nullptr);
    // The picture is loaded after OpenSeveral returns. The index is read once the request has been
    // served, with five seconds allowed for it.
    EXPECT_TRUE(waitFor([] { return !State().PhotoRequest; }, 5000));
    EXPECT_EQ(Photo().PhotoIndex, 0) << "the first picture in name order";
    EXPECT_TRUE(platform::script().messages.isEmpty());
    form->PhotoWindow->close();
}

TEST_F(Opening, OtherPlayersPlaylistsPlayTheirEntriesInOrder) {
    clip("lists/one.mp4");
    clip("lists/sub/two.mp4", "video320.mp4");
    clip("elsewhere/three.mp4");
    const QString three = folder.file("elsewhere/three.mp4");
    // Fully encoded, so that characters of the temporary folder's path that are special in an
    // address are escaped as another player would write them.
    const QString threeUri = QUrl::fromLocalFile(three).toString(QUrl::FullyEncoded);
    // gone.mp4 does not exist. It must be skipped during playback without a message, which is why
    // three titles are expected from four entries. The last entry is an absolute path.
    fixtures::writeFile(folder.file("lists/a.m3u8"),
                        "#EXTM3U\n#EXTINF:1,Two\nsub/two.mp4\n#EXTINF:1,Gone\ngone.mp4\n"
                        "one.mp4\n" +
                            three.toUtf8() + "\n");
    // File2 is written before File1, yet three.mp4 has to play first, since the numbers decide.
    fixtures::writeFile(folder.file("lists/b.pls"),
                        "[playlist]\nFile2=one.mp4\nFile1=" + threeUri.toUtf8() +
                            "\nFile3=sub/two.mp4\nNumberOfEntries=3\n");
    fixtures::writeFile(folder.file("lists/c.xspf"),
                        "<?xml version=\"1.0\"?>\n<playlist version=\"1\" "
                        "xmlns=\"http://xspf.org/ns/0/\"><trackList>"
                        "<track><location>one.mp4</location></track>"
                        "<track><location>" +
                            threeUri.toUtf8() +
                            "</location></track>"
                            "<track><location>sub/two.mp4</location></track>"
                            "</trackList></playlist>");
    struct Case {
        const char* list;
        QStringList titles;
    };
    const Case cases[] = {
        {"a.m3u8", {"two.mp4", "one.mp4", "three.mp4"}},
        {"b.pls", {"three.mp4", "one.mp4", "two.mp4"}},
        {"c.xspf", {"one.mp4", "three.mp4", "two.mp4"}},
    };
    for (const Case& c : cases) {
        // Each playlist ends with its own message, so the record is emptied before each case or
        // the second one would see two.
        platform::script().messages.clear();
        // From the open dialog, as a user picks the playlist.
        openViaDialog(folder.file(QStringLiteral("lists/") + c.list));
        EXPECT_EQ(playedTitles(), c.titles) << c.list;
        EXPECT_EQ(platform::script().messages, QStringList{end()}) << c.list;
    }
}

TEST_F(Opening, AnExportedM3u8ListsTheSameFilesForMpv) {
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpv.isEmpty()) GTEST_SKIP() << "mpv is not installed";
    // One file beside the exported list, one in a folder under it and one elsewhere. They cover
    // the two relative forms and the absolute one, and the '#' inside the last name must not start
    // a comment for mpv.
    const QStringList files = {clip("out/b first.mp4"), clip("out/sub/a second.mp4"),
                               clip("elsewhere/c#third.mp4")};
    // One played entry, so its length is known.
    form->PlayAsList({files[0]});
    // Called for its effect: the film has to play before its length is known, and the export takes
    // the seconds from there.
    playedTitles();
    ASSERT_TRUE(State().KnownSeconds.contains(files[0]));

    lists::ListContents list;
    // The in-memory list is replaced by all three files. The length already learned is held per
    // path, so it still applies to the first of them.
    for (const QString& f : files)
        list.entries.append({f, 0, '0'});
    lists::listToState(list, State());
    auto* window = new TForm4(form.get());
    // The answer for the save dialog has to be queued before the export asks for it. It has no
    // suffix, and the file is then expected under exported.m3u8.
    platform::script().files.push_back({folder.file("out/exported")});
    window->ExportM3u8();
    window->close();
    const QString m3u8 = folder.file("out/exported.m3u8");
    const QByteArray written = fixtures::readFile(m3u8);
    // The 1 is the length learned by playing the first entry.
    EXPECT_TRUE(written.startsWith("#EXTM3U\n#EXTINF:1,b first.mp4\nb first.mp4\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("\nsub/a second.mp4\n")) << "relative under its folder";
    EXPECT_TRUE(written.contains("\n" + files[2].toUtf8() + "\n")) << "absolute elsewhere";

    QProcess p;
    // Both output channels are read as one, so the "Playing:" lines are found whichever of them
    // mpv writes to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // One frame per file and no real video or sound output let mpv run through the list quickly
    // and without a display. Leaving out the user's configuration keeps personal settings from
    // changing the result.
    p.start(mpv, {"--no-config", "--playlist=" + m3u8, "--frames=1", "--vo=null", "--ao=null"});
    ASSERT_TRUE(p.waitForFinished(60000));
    QStringList played;
    static const QRegularExpression playing(QStringLiteral("^Playing: (.*)$"),
                                            QRegularExpression::MultilineOption);
    const QString out = QString::fromUtf8(p.readAll());
    // mpv prints each path as it joined it to the playlist's folder. Cleaning removes redundant
    // parts, so that the comparison is about the file and not about its spelling.
    for (auto m = playing.globalMatch(out); m.hasNext();)
        played << QDir::cleanPath(m.next().captured(1).trimmed());
    EXPECT_EQ(played, files) << out.toStdString();
}

TEST_F(Opening, WhatCannotOpenGetsOnePlainLine) {
    // The suffix promises a film but the contents are plain text, so the name alone must not be
    // enough to start playback.
    const QString text = fixtures::writeFile(folder.file("notes.mp4"), "Only words here.\n");
    const QString empty = folder.file("empty");
    QDir().mkpath(empty);
    fixtures::writeFile(empty + "/readme", "words\n");
    QDir().mkpath(folder.file("film.mkv"));
    struct Case {
        QStringList given;
        QString line;
    };
    const Case cases[] = {
        {{text}, text + " is not a film, a sound or a picture"},
        {{empty}, empty + " is a folder with no films or pictures"},
        {{folder.file("film.mkv")},
         folder.file("film.mkv") + " is a folder with no films or pictures"},
    };
    for (const Case& c : cases) {
        platform::script().messages.clear();
        // Besides the single line, the window must be left as if nothing had been tried: the
        // button enabled and no list marked as playing.
        form->OpenSeveral(c.given);
        EXPECT_EQ(platform::script().messages, QStringList{c.line});
        EXPECT_TRUE(form->po->isEnabled());
        EXPECT_FALSE(State().ListPlaying);
    }
    // The open dialog says the same of a text file, without the engine's words.
    platform::script().messages.clear();
    openViaDialog(text);
    EXPECT_EQ(platform::script().messages, QStringList{cases[0].line});
}
