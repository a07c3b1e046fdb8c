// Audio tracks, subtitles and chapters of a real film (tracks.mkv: two audio
// tracks, muxed subtitles, three chapters) through the popup menu, the T and
// K keys and the bars' tooltips; and the tracks kept with a stopped film.
#include "app/commands.h"
#include "engine/media_engine.h"
#include "playback/loudness.h"
#include "playback/tracks.h"
#include "records/record_folder.h"
#include "records/stop_records.h"
#include "resume/suspended_films_window.h"
#include "resume/track_choice.h"
#include "support/main_window.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QWheelEvent>

namespace {
constexpr int64_t Second = 10'000'000;
using tracks::Kind;

// What mpv itself says plays: the selected flags of its track list.
QList<tracks::Track> engineTracks() {
    return tracks::parseTrackList(State().MediaPlayer->TrackListJson());
}
int64_t mpvSelected(Kind kind) {
    return tracks::selectedId(engineTracks(), kind);
}

QStringList captions(QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions())
        if (!a->isSeparator()) out << a->text();
    return out;
}
QString checkedCaption(QMenu* m) {
    for (QAction* a : m->actions())
        if (a->isChecked()) return a->text();
    return {};
}
QAction* item(QMenu* m, const QString& caption) {
    for (QAction* a : m->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

// A subtitle file of a hundred thousand cues, one after the other, each
// 10 ms long: a file that takes mpv (and the cue check) a while to read.
QByteArray manyCues(const char* text) {
    const auto clock = [](int ms) {
        return QStringLiteral("%1:%2:%3,%4")
            .arg(ms / 3600000, 2, 10, QChar('0'))
            .arg(ms / 60000 % 60, 2, 10, QChar('0'))
            .arg(ms / 1000 % 60, 2, 10, QChar('0'))
            .arg(ms % 1000, 3, 10, QChar('0'));
    };
    QByteArray cues;
    for (int i = 0; i < 100000; ++i)
        cues += QStringLiteral("%1\n%2 --> %3\n%4 %1\n\n")
                    .arg(i + 1)
                    .arg(clock(i * 20), clock(i * 20 + 10), QLatin1String(text))
                    .toUtf8();
    return cues;
}

class TrackMenusTest : public MainWindowTest {
protected:
    // The film with a subtitle file of its own beside it.
    QString filmWithSideFile() {
        const QString film = fixtures::copyMedia("tracks.mkv", folder.file("films/Film.mkv"));
        fixtures::copyMedia("extra.srt", folder.file("films/Film.en.srt"));
        return film;
    }
    void press(int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &e);
        EXPECT_TRUE(e.isAccepted()) << key;
    }
    // The menus as the user sees them when the popup menu opens.
    void openMenu() { emit form->Menu1->aboutToShow(); }
    void hover(QWidget* bar, int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), bar->mapToGlobal(QPointF(x, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    }
    void wheel(QWidget* bar, int delta) {
        QWheelEvent w(QPointF(40, 5), bar->mapToGlobal(QPointF(40, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &w);
    }
};
} // namespace

TEST_F(TrackMenusTest, NothingLoadedLeavesTheSubmenusEmptyAndOff) {
    const QList<QAction*> items = form->Menu1->actions();
    // After the specified items, in this order.
    const qsizetype at = items.indexOf(form->mAudio);
    ASSERT_GE(at, 1);
    EXPECT_EQ(items[at - 1], form->E2);
    EXPECT_EQ(items[at + 1], form->mSubtitles);
    EXPECT_EQ(items[at + 2], form->mChapters);
    EXPECT_EQ(form->mAudio->text(), "Audio track - K");
    EXPECT_EQ(form->mSubtitles->text(), "Subtitles - T");
    EXPECT_EQ(form->mChapters->text(), "Chapters");
    openMenu();
    for (QMenu* m : {form->AudioMenu, form->SubtitleMenu, form->ChapterMenu}) {
        EXPECT_FALSE(m->menuAction()->isEnabled());
        EXPECT_TRUE(m->actions().isEmpty());
    }
    // The added keys are used up and do nothing; the key map itself still leaves them out.
    EXPECT_EQ(FindKeyRoute(Qt::Key_T), nullptr);
    EXPECT_FALSE(form->FormShortCut(Qt::Key_K));
    EXPECT_TRUE(form->AddedShortCut(Qt::Key_K));
    EXPECT_TRUE(form->AddedShortCut(Qt::Key_T));
    EXPECT_TRUE(form->Label1->text().isEmpty());
    hover(form->Panel1, 100);
    EXPECT_EQ(form->Panel1->toolTip(), ""); // no film, no time
}

TEST_F(TrackMenusTest, AFilmWithoutTracksOrChapters) {
    openViaDialog(fixtures::media("silent.mp4")); // a picture, no sound, no chapters
    ASSERT_TRUE(State().Playing);
    openMenu();
    EXPECT_FALSE(form->mAudio->isEnabled());
    EXPECT_TRUE(form->AudioMenu->actions().isEmpty());
    EXPECT_FALSE(form->mChapters->isEnabled());
    EXPECT_TRUE(form->ChapterMenu->actions().isEmpty());
    // Subtitles stay open for a file of them; "Off" has nothing to turn off.
    EXPECT_TRUE(form->mSubtitles->isEnabled());
    EXPECT_EQ(captions(form->SubtitleMenu), (QStringList{"Off", "To add subtitles…"}));
    EXPECT_FALSE(item(form->SubtitleMenu, "Off")->isEnabled());
    press(Qt::Key_T);
    EXPECT_EQ(form->Label1->text(), "No subtitles");
    press(Qt::Key_K); // no audio track: nothing to say
    EXPECT_EQ(form->Label1->text(), "No subtitles");

    // A file that cannot be played takes the menus away again.
    form->psClick();
    openViaDialog(fixtures::media("broken.mp4"));
    for (QAction* a : {form->mAudio, form->mSubtitles, form->mChapters})
        EXPECT_FALSE(a->isEnabled());
}

TEST_F(TrackMenusTest, SwitchTracksSubtitlesAndChapters) {
    const QString film = filmWithSideFile();
    openViaDialog(film);
    ASSERT_TRUE(State().Playing);

    // The film's own subtitle file came with it and shows, once mpv has read it.
    ASSERT_TRUE(waitFor([] { return tracks::ofKind(engineTracks(), Kind::Subtitle).size() == 2; }));
    QList<tracks::Track> subs = tracks::ofKind(engineTracks(), Kind::Subtitle);
    EXPECT_FALSE(subs[0].external);
    EXPECT_TRUE(subs[1].external);
    EXPECT_TRUE(subs[1].file.endsWith("/films/Film.en.srt"));
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 2; }, 5000));

    openMenu();
    EXPECT_TRUE(form->mAudio->isEnabled());
    EXPECT_EQ(captions(form->AudioMenu), (QStringList{"1: eng - Low", "2: ger - High"}));
    EXPECT_EQ(checkedCaption(form->AudioMenu), "1: eng - Low");
    EXPECT_EQ(mpvSelected(Kind::Audio), 1);
    EXPECT_EQ(captions(form->SubtitleMenu),
              (QStringList{"Off", "1: eng - Muxed", "2: Film.en.srt (file)", "To add subtitles…"}));
    EXPECT_EQ(checkedCaption(form->SubtitleMenu), "2: Film.en.srt (file)");
    EXPECT_EQ(captions(form->ChapterMenu),
              (QStringList{"1. Opening - 0:00:00", "2. Middle - 0:00:02", "3. Ending - 0:00:04"}));

    // K: the 1000 Hz track plays.
    press(Qt::Key_K);
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Audio) == 2; }, 5000));
    EXPECT_EQ(form->Label1->text(), "Audio track 2: ger - High");
    openMenu();
    EXPECT_EQ(checkedCaption(form->AudioMenu), "2: ger - High");
    press(Qt::Key_K); // round to the first
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Audio) == 1; }, 5000));
    form->AudioMenu->actions()[1]->trigger();
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Audio) == 2; }, 5000));

    // T: after the last subtitles comes off, then the first again.
    press(Qt::Key_T);
    EXPECT_EQ(form->Label1->text(), "Subtitles off");
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 0; }, 5000));
    press(Qt::Key_T);
    EXPECT_EQ(form->Label1->text(), "Subtitles 1: eng - Muxed");
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 1; }, 5000));
    openMenu();
    EXPECT_EQ(checkedCaption(form->SubtitleMenu), "1: eng - Muxed");
    item(form->SubtitleMenu, "Off")->trigger();
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 0; }, 5000));
    openMenu();
    EXPECT_EQ(checkedCaption(form->SubtitleMenu), "Off");

    // "To add subtitles…" loads a file chosen in the open dialog and shows it.
    const QString extra = fixtures::copyMedia("extra.srt", folder.file("subs/Other words.srt"));
    platform::script().files.push_back({extra});
    item(form->SubtitleMenu, "To add subtitles…")->trigger();
    EXPECT_TRUE(platform::script().files.empty());
    // Said once mpv has read it; the window does not wait for that.
    EXPECT_TRUE(waitFor([&] {
        return form->Label1->text() == "Subtitles 3: Other words.srt (file)";
    })) << form->Label1->text().toStdString();
    subs = tracks::ofKind(engineTracks(), Kind::Subtitle);
    ASSERT_EQ(subs.size(), 3);
    EXPECT_EQ(subs[2].file, extra);
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 3; }, 5000));
    openMenu();
    EXPECT_EQ(checkedCaption(form->SubtitleMenu), "3: Other words.srt (file)");
    // A missing file is said, and nothing changes.
    platform::script().files.push_back({folder.file("subs/gone.srt")});
    item(form->SubtitleMenu, "To add subtitles…")->trigger();
    EXPECT_EQ(platform::script().messages.value(0),
              "The file with this name in this folder is not present.");
    EXPECT_EQ(tracks::ofKind(engineTracks(), Kind::Subtitle).size(), 3);

    // The second chapter: playback goes on from 2 s.
    form->ppClick(); // paused, so the position stays where the jump put it
    form->ChapterMenu->actions()[1]->trigger();
    EXPECT_TRUE(waitFor([] { return std::abs(enginePosition() - 2 * Second) < Second / 10; }));
    EXPECT_EQ(form->Panel3->width(),
              ProgressWidth(State().SeekBarWidth, State().DurationValue, 2 * Second));
    QTest::qWait(300);
    EXPECT_NEAR(double(enginePosition()), double(2 * Second), double(Second / 10));
    EXPECT_EQ(form->Label1->text(), "2. Middle - 0:00:02");
}

TEST_F(TrackMenusTest, ChapterDuringEditedPlaybackSkipsAFragment) {
    openViaDialog(fixtures::copyMedia("tracks.mkv", folder.file("e.mkv")));
    form->ppClick();
    // A fragment from 1.5 s to 3 s is left out; the second chapter starts inside it.
    PlayerState& s = State();
    s.EditedPlayback = true;
    s.CutTotal = 2;
    s.CutPositions[1] = 15 * Second / 10;
    s.CutPositions[2] = 3 * Second;
    s.CutIndex = 1;
    form->ChapterClick(1);
    EXPECT_TRUE(waitFor([] { return std::abs(enginePosition() - 3 * Second) < Second / 10; }));
    form->ChapterClick(2); // after the fragment: played from its own start
    EXPECT_TRUE(waitFor([] { return std::abs(enginePosition() - 4 * Second) < Second / 10; }));
}

TEST_F(TrackMenusTest, TooltipsAndTheWheel) {
    openViaDialog(fixtures::media("tracks.mkv"));
    ASSERT_NEAR(double(State().DurationValue), double(6 * Second), double(Second / 2));
    const int w = form->Panel1->width();
    hover(form->Panel1, w);
    EXPECT_EQ(form->Panel1->toolTip(), "0:00:06 / 0:00:06");
    hover(form->Panel1, w / 2 + 1);
    EXPECT_EQ(form->Panel1->toolTip(), "0:00:03 / 0:00:06");
    hover(form->Panel1, 1);
    EXPECT_EQ(form->Panel1->toolTip(), "0:00:00 / 0:00:06");
    // The fill passes the pointer on to the bar.
    EXPECT_TRUE(form->Panel3->testAttribute(Qt::WA_TransparentForMouseEvents));

    hover(form->Panel4, 40);
    EXPECT_EQ(form->Panel4->toolTip(), "Loudness 100%");
    wheel(form->Panel4, -120);
    EXPECT_EQ(form->Panel5->width(), 76); // as Q
    EXPECT_EQ(form->Panel4->toolTip(), "Loudness 94%");
    wheel(form->Panel4, -60); // half a notch: nothing yet
    EXPECT_EQ(form->Panel5->width(), 76);
    wheel(form->Panel4, -60);
    EXPECT_EQ(form->Panel5->width(), 71);
    wheel(form->Panel4, 240); // as W twice
    EXPECT_EQ(form->Panel5->width(), 81);
    EXPECT_EQ(State().Loudness, 0);
    EXPECT_EQ(form->Panel4->toolTip(), "Loudness 100%");
}

TEST_F(TrackMenusTest, AStoppedFilmKeepsItsTracks) {
    const QString film = filmWithSideFile();
    openViaDialog(film);
    ASSERT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 2; }, 5000)); // the side file
    press(Qt::Key_K);                                                            // audio 2
    press(Qt::Key_T); // subtitles off (the side file was the last)
    form->pnClick();
    // The stop record keeps the layout every build reads; the tracks go beside it.
    const QByteArray stop = fixtures::readFile(DataPath("Kavelo_stop") + "/Film.ini");
    EXPECT_EQ(stop.size(), 17 + 2 * film.size());
    const auto choice = resume::decodeTrackChoice(
        fixtures::readFile(DataPath(resume::TrackChoiceFolder) + "/Film.ini"));
    ASSERT_TRUE(choice);
    EXPECT_EQ(*choice, (resume::TrackChoice{film, 2, 0, {}}));

    whenShown<TForm11>(Form11, [](TForm11& w) { w.Panel1Click(); });
    form->f8Click();
    ASSERT_TRUE(State().Playing);
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Audio) == 2; }, 5000));
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 0; }, 5000));
    EXPECT_FALSE(QFile::exists(DataPath(resume::TrackChoiceFolder) + "/Film.ini"));

    // Subtitles from a file of their own come back from that file. (The
    // film's own file is read first: then the added one is the third.)
    ASSERT_TRUE(waitFor(
        [] {
            for (const tracks::Track& t : engineTracks())
                if (t.kind == Kind::Subtitle && t.external) return true;
            return false;
        },
        10000));
    const QString extra = fixtures::copyMedia("extra.srt", folder.file("subs/x.srt"));
    platform::script().files.push_back({extra});
    form->AddSubtitlesClick();
    ASSERT_TRUE(waitFor([&] { return form->Label1->text() == "Subtitles 3: x.srt (file)"; }, 5000))
        << form->Label1->text().toStdString();
    form->pnClick();
    whenShown<TForm11>(Form11, [](TForm11& w) { w.Panel1Click(); });
    form->f8Click();
    ASSERT_TRUE(State().Playing);
    EXPECT_TRUE(waitFor(
        [&] {
            for (const tracks::Track& t : engineTracks())
                if (t.kind == Kind::Subtitle && t.selected) return t.file == extra;
            return false;
        },
        5000));
}

// Any program may write beside a film: what loads with it is bounded in count
// and size, and a file too large to hold is refused with a word.
TEST_F(TrackMenusTest, TheSubtitleFilesBesideAFilmAreBounded) {
    const QString film = fixtures::copyMedia("tracks.mkv", folder.file("films/Film.mkv"));
    const QByteArray cue = "1\n00:00:00,000 --> 00:00:06,000\nA line\n\n";
    for (int i = 0; i < 60; ++i)
        fixtures::writeFile(
            folder.file(QStringLiteral("films/Film.x%1.srt").arg(i, 3, 10, QChar('0'))), cue);
    fixtures::writeFile(folder.file("films/Film.en.srt"), cue);
    // More lines on screen at once than mpv may draw.
    QByteArray dense = "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                       "MarginV, Effect, Text\n";
    for (int i = 0; i <= tracks::CuesAtOnceKept; ++i)
        dense += "Dialogue: 0,0:00:00.00,0:00:06.00,Default,,0,0,0,,{\\blur40}Line\n";
    fixtures::writeFile(folder.file("films/Film.dense.ass"), dense);
    // The untagged file comes first but is over the size a file may have (a
    // hole after its cue: nothing on disk).
    const QString large = fixtures::writeFile(folder.file("films/Film.srt"), cue);
    ASSERT_TRUE(QFile::resize(large, TdxMediaPlayer::MaxSubtitleFileBytes + 1));

    openViaDialog(film);
    ASSERT_TRUE(State().Playing);
    const auto external = [] {
        QStringList files;
        for (const tracks::Track& t : tracks::ofKind(engineTracks(), Kind::Subtitle))
            if (t.external) files << QFileInfo(t.file).fileName();
        return files;
    };
    // The untagged name and the tagged ones in name order, up to the count kept.
    EXPECT_TRUE(waitFor([&] { return external().size() == tracks::SideSubtitleFilesKept - 2; }))
        << external().size();
    QStringList expected{"Film.en.srt"};
    for (int i = 0; i < tracks::SideSubtitleFilesKept - 3; ++i)
        expected << QStringLiteral("Film.x%1.srt").arg(i, 3, 10, QChar('0'));
    EXPECT_EQ(external(), expected);
    // The first that loaded shows.
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 2; }, 5000));

    // Chosen by hand, the large file is refused and said so.
    platform::script().files.push_back({large});
    form->AddSubtitlesClick();
    EXPECT_EQ(platform::script().messages.value(0),
              "These subtitles cannot be shown (the file is larger than 50 MB): " + large);
    EXPECT_FALSE(external().contains("Film.srt"));
    platform::script().files.push_back({folder.file("films/Film.dense.ass")});
    form->AddSubtitlesClick();
    EXPECT_EQ(platform::script().messages.value(1),
              "These subtitles cannot be shown (more than 250 lines at once): " +
                  folder.file("films/Film.dense.ass"));
}

// While mpv reads a subtitle file the window goes on: events run before the
// file's track is listed, and the track comes when mpv has read it.
TEST_F(TrackMenusTest, TheWindowGoesOnWhileSubtitlesAreRead) {
    openViaDialog(fixtures::copyMedia("tracks.mkv", folder.file("films/Film.mkv")));
    ASSERT_TRUE(State().Playing);
    const QByteArray text = manyCues("Line"); // mpv takes a while to read it
    const QString file = fixtures::writeFile(folder.file("subs/Many lines.srt"), text);
    const auto listed = [&] {
        for (const tracks::Track& t : tracks::ofKind(engineTracks(), Kind::Subtitle))
            if (t.file == file) return true;
        return false;
    };
    bool ranBefore = false;
    QTimer::singleShot(0, form.get(), [&] { ranBefore = !listed(); });
    platform::script().files.push_back({file});
    form->AddSubtitlesClick();
    EXPECT_TRUE(waitFor(listed));
    EXPECT_TRUE(ranBefore) << "the window waited for mpv to read the file";
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Subtitle) == 2; }, 5000));
    EXPECT_TRUE(
        waitFor([&] { return form->Label1->text() == "Subtitles 2: Many lines.srt (file)"; }));
}

// Subtitles the user adds while the film's own (large) file is still being
// read stay the ones shown, whichever of the two mpv lists first.
TEST_F(TrackMenusTest, SubtitlesAddedByHandOutlastTheFilmsOwnFileStillRead) {
    const QByteArray own = manyCues("Own line");
    fixtures::writeFile(folder.file("films/Film.en.srt"), own);
    const QString film = fixtures::copyMedia("tracks.mkv", folder.file("films/Film.mkv"));
    const QString extra = fixtures::copyMedia("extra.srt", folder.file("subs/x.srt"));
    openViaDialog(film);
    ASSERT_TRUE(State().Playing);
    platform::script().files.push_back({extra});
    form->AddSubtitlesClick();
    const auto external = [] {
        int n = 0;
        for (const tracks::Track& t : engineTracks())
            if (t.kind == Kind::Subtitle && t.external) ++n;
        return n;
    };
    ASSERT_TRUE(waitFor([&] { return external() == 2; }, 20000)) << external();
    EXPECT_TRUE(waitFor(
        [&] {
            for (const tracks::Track& t : engineTracks())
                if (t.kind == Kind::Subtitle && t.selected) return t.file == extra;
            return false;
        },
        5000));
}

// A film deep in folders, with its own subtitle file beside it: the record
// holds two long paths (longer than a stop record can be) and is read whole.
TEST_F(TrackMenusTest, AFilmInADeepFolderKeepsItsTracks) {
    const QString film =
        fixtures::copyMedia("tracks.mkv", fixtures::pathOfLength(folder.path(), 900, "Film.mkv"));
    fixtures::copyMedia("extra.srt", QFileInfo(film).path() + "/Film.en.srt");
    openViaDialog(film);
    ASSERT_TRUE(State().Playing);
    press(Qt::Key_K); // audio 2; the side file's subtitles stay on
    ASSERT_TRUE(waitFor([] { return mpvSelected(Kind::Audio) == 2; }, 5000));
    form->pnClick();
    const QString record = DataPath(resume::TrackChoiceFolder) + "/Film.ini";
    EXPECT_GT(QFileInfo(record).size(), records::StopRecordBytes);

    whenShown<TForm11>(Form11, [](TForm11& w) { w.Panel1Click(); });
    form->f8Click();
    ASSERT_TRUE(State().Playing);
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Audio) == 2; }, 5000));
    EXPECT_TRUE(waitFor(
        [&] {
            for (const tracks::Track& t : engineTracks())
                if (t.kind == Kind::Subtitle && t.selected)
                    return t.file == QFileInfo(film).path() + "/Film.en.srt";
            return false;
        },
        5000));
    EXPECT_FALSE(QFile::exists(record));
}

// The track choices of films of one name: a film stopped with nothing to
// choose leaves another film's record alone, and a stop record deleted
// because its film is gone takes that film's track choice with it.
TEST_F(TrackMenusTest, TrackChoicesBelongToTheirOwnFilm) {
    const QString film = filmWithSideFile();
    const QString plain = fixtures::copyMedia("video320.mp4", folder.file("other/Film.mp4"));
    // Each film plays before N (N on a stopped film opens the resume window).
    openViaDialog(film);
    ASSERT_TRUE(State().FilmStarted) << State().MediaPlayer->LoadError().toStdString();
    press(Qt::Key_K); // audio 2
    form->pnClick();
    openViaDialog(plain); // one sound track, no subtitles
    ASSERT_TRUE(State().FilmStarted) << State().MediaPlayer->LoadError().toStdString();
    form->pnClick();
    const QString tracksFolder = DataPath(resume::TrackChoiceFolder);
    ASSERT_TRUE(QFile::exists(tracksFolder + "/Film.ini"));
    EXPECT_EQ(resume::decodeTrackChoice(fixtures::readFile(tracksFolder + "/Film.ini"))->film,
              film);

    // A film that is gone: its stop record and its track choice go together.
    const QString gone = folder.file("gone/Film.mkv");
    fixtures::writeFile(DataPath("Kavelo_stop/Film (9).ini"),
                        *records::encodeFilmStop({gone, Second, -50, 0}));
    fixtures::writeFile(tracksFolder + "/Film (2).ini",
                        *resume::encodeTrackChoice({gone, 2, 0, {}}));
    whenShown<TForm11>(Form11, [](TForm11& w) {
        EXPECT_EQ(w.Memo1->lines(), (QStringList{"Film (2).ini", "Film (9).ini", "Film.ini"}));
        w.Memo1->setCaret(1);
        w.Panel1Click();
    });
    form->f8Click();
    EXPECT_EQ(platform::script().messages, QStringList{"The file is not present"});
    EXPECT_FALSE(QFile::exists(tracksFolder + "/Film (2).ini"));
    EXPECT_TRUE(QFile::exists(tracksFolder + "/Film.ini"));

    // The first film resumes with its tracks.
    whenShown<TForm11>(Form11, [](TForm11& w) {
        EXPECT_EQ(w.Memo1->lines(), (QStringList{"Film (2).ini", "Film.ini"}));
        w.Memo1->setCaret(1);
        w.Panel1Click();
    });
    form->f8Click();
    EXPECT_EQ(State().OpenFileName, film);
    EXPECT_TRUE(waitFor([] { return mpvSelected(Kind::Audio) == 2; }, 5000));
    EXPECT_FALSE(QFile::exists(tracksFolder + "/Film.ini"));
}
