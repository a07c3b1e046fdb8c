// Audio files through every way a file reaches the open routine, in an X
// server of its own (tests/x11_run.sh) with mpv's real video output: a file's
// cover art (embedded, or a cover.png beside it) never becomes a picture in
// a window of mpv's own; the program shows its own cover and the audio caption.
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "support/main_window.h"
#include "widgets/panel.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

// The visible top-level windows of this process, by their titles, as the
// X server and a window manager see them.
QStringList topLevelTitles() {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(QCoreApplication::applicationPid())});
    search.waitForFinished(5000);
    QStringList titles;
    for (const QByteArray& id : search.readAllStandardOutput().split('\n')) {
        if (id.trimmed().isEmpty()) continue;
        QProcess name;
        name.start(QStringLiteral("xdotool"),
                   {QStringLiteral("getwindowname"), QString::fromLatin1(id.trimmed())});
        name.waitForFinished(5000);
        titles << QString::fromUtf8(name.readAllStandardOutput()).trimmed();
    }
    return titles;
}

class AudioStartPaths : public X11MainWindowTest {};

struct StartPath {
    const char* name;
    // Starts the file as that way does; may make the main window anew.
    std::function<void(std::unique_ptr<TMainForm>& form, const QString& file)> start;
};

const StartPath Paths[] = {
    {"command line",
     [](std::unique_ptr<TMainForm>& form, const QString& file) {
         // The program started with the file: mpv opens it while the window is made.
         form.reset();
         TdxMediaPlayer::StartEarly(file);
         form = std::make_unique<TMainForm>();
         form->show();
         form->OpenCommandLineFile(file);
     }},
    {"open dialog",
     [](std::unique_ptr<TMainForm>& form, const QString& file) {
         platform::script().files.push_back({file});
         form->poClick();
     }},
    {"drop",
     [](std::unique_ptr<TMainForm>& form, const QString& file) { form->DropFiles({file}); }},
    {"list of video or hidden list",
     [](std::unique_ptr<TMainForm>& form, const QString& file) {
         State().RequestedFileName = file;
         State().OpenRequest = true;
         form->poClick();
     }},
    {"resume",
     [](std::unique_ptr<TMainForm>& form, const QString& file) {
         State().ResumeFileName = file;
         State().ResumeFilm = true;
         form->poClick();
     }},
    {"edited playback",
     [](std::unique_ptr<TMainForm>& form, const QString& file) {
         State().EditedFileName = file;
         State().PlayEditedRequest = true;
         form->poClick();
     }},
    {"playlist",
     [](std::unique_ptr<TMainForm>& form, const QString& file) {
         lists::ListContents c;
         c.entries = {{file, 0, '0'}};
         lists::listToState(c, State());
         PlayerState& s = State();
         s.ListIndex = 0;
         s.ListStartIndex = 1;
         s.ShowPanelOnOpen = false;
         s.ListPlaying = true;
         form->poClick();
     }},
};

} // namespace

TEST_F(AudioStartPaths, CoverArtNeverOpensAWindowOfMpv) {
    const QString files[] = {fixtures::media("art.mp3"), fixtures::media("cover/song.mp3"),
                             fixtures::media("Song.MP3")};
    for (const StartPath& path : Paths) {
        for (const QString& file : files) {
            SCOPED_TRACE(std::string(path.name) + ": " + file.toStdString());
            path.start(form, file);
            ASSERT_GT(State().DurationValue, 0) << State().MediaPlayer->LoadError().toStdString();
            EXPECT_EQ(form->panelVideo->caption(), "THE AUDIO IS LOADED");
            // mpv makes its window, if it makes one, right after the load.
            QTest::qWait(700);
            EXPECT_EQ(topLevelTitles(), QStringList{"Kavelo"});
            EXPECT_EQ(State().MediaPlayer->VideoWindow(), nullptr) << "no picture for audio";
            form->psClick();
        }
    }
}
