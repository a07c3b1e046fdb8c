// The seek bar's previews and marks through the real main window and two real
// player cores: a film whose every second has a colour of its own shows the
// colour of the second under the pointer; chapter starts are ticks; an edited
// film's fragments are shaded; previews can be turned off.
#include "app/seek_previews.h"
#include "engine/preview_core.h"
#include "playback/loudness.h"
#include "playback/player_settings.h"
#include "playback/seek_marks.h"
#include "support/main_window.h"
#include "widgets/bar_marks.h"
#include "widgets/panel.h"
#include "widgets/seek_preview_popup.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QProcess>
#include <QToolTip>

namespace {
constexpr int64_t Second = 10'000'000;
constexpr int Seconds = 10;

// The colour of second s of the film: far apart from its neighbours.
QColor colourOf(int s) {
    return QColor::fromHsv((s * 137) % 360, 255, 230);
}

// Ten seconds, each of one colour, a keyframe each second; made once per build.
QString colourFilm() {
    const QString path = QStringLiteral(KAVELO_TEST_MEDIA_DIR "/colours.mp4");
    if (QFile::exists(path)) return path;
    QStringList inputs, args{"-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    QString concat;
    for (int s = 0; s < Seconds; ++s) {
        args << "-f"
             << "lavfi"
             << "-i"
             << QStringLiteral("color=c=%1:size=320x180:rate=25:duration=1")
                    .arg(colourOf(s).name().replace('#', "0x"));
        concat += QStringLiteral("[%1:v]").arg(s);
    }
    const QString part = path + QStringLiteral(".%1.mp4").arg(QCoreApplication::applicationPid());
    args << "-filter_complex" << concat + QStringLiteral("concat=n=%1:v=1:a=0").arg(Seconds)
         << "-c:v"
         << "libx264"
         << "-preset"
         << "ultrafast"
         << "-g"
         << "25"
         << "-pix_fmt"
         << "yuv420p" << part;
    QProcess ff;
    ff.start("ffmpeg", args);
    ff.waitForFinished(120000);
    QFile::rename(part, path); // another test process may have made it meanwhile
    QFile::remove(part);
    return path;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 20 && std::abs(a.green() - b.green()) < 20 &&
           std::abs(a.blue() - b.blue()) < 20;
}

class SeekPreviewsTest : public MainWindowTest {
protected:
    SeekPreviews& previews() { return *form->m_seekPreviews; }
    TSeekPreviewPopup& popup() { return *previews().popup(); }
    // The pointer moves onto the bar at x.
    void hover(int x) {
        QWidget* bar = form->Panel1;
        const QPoint local(x, bar->height() / 2);
        QCursor::setPos(bar->mapToGlobal(local));
        QMouseEvent move(QEvent::MouseMove, QPointF(local), bar->mapToGlobal(QPointF(local)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    }
    QColor shownColour() {
        const QImage& f = popup().frame();
        return f.isNull() ? QColor() : f.pixelColor(f.width() / 2, f.height() / 2);
    }
    // The second the bar's own arithmetic gives for x.
    int secondAt(int x) {
        return int(SeekTarget(State().DurationValue, form->Panel1->width(), x) / Second);
    }
    void open(const QString& film) {
        openViaDialog(film);
        ASSERT_TRUE(waitFor([] { return State().Playing && State().DurationValue > 0; }));
        form->ppClick(); // paused: the bar stays as the test leaves it
    }
};
} // namespace

TEST_F(SeekPreviewsTest, TheFrameUnderThePointerAndAgainFromMemory) {
    open(fixtures::copyMedia(QFileInfo(colourFilm()).fileName(), folder.file("Colours.mp4")));
    const int quarter = form->Panel1->width() / 4;
    const int second = secondAt(quarter);
    ASSERT_GT(second, 0);
    hover(quarter);
    ASSERT_TRUE(waitFor(
        [&] { return popup().isVisible() && near(shownColour(), colourOf(second)); }, 15000))
        << "shown " << shownColour().name().toStdString() << " for second " << second;
    EXPECT_TRUE(popup().text().startsWith(QStringLiteral("0:00:0%1 / 0:00:10").arg(second)))
        << popup().text().toStdString();
    EXPECT_LE(popup().frame().deviceIndependentSize().width(), 200.5);
    EXPECT_TRUE(QToolTip::text().isEmpty()); // the popup carries the time, no tooltip beside it
    // The pointer rests: the exact frame is made and kept.
    ASSERT_TRUE(waitFor([&] { return previews().keptFrames() == 1; }, 15000));

    // Elsewhere, then back: the frame seen before is there at once.
    const int late = form->Panel1->width() * 3 / 4;
    hover(late);
    ASSERT_TRUE(waitFor([&] { return near(shownColour(), colourOf(secondAt(late))); }, 15000));
    hover(quarter);
    EXPECT_TRUE(near(shownColour(), colourOf(second))) << shownColour().name().toStdString();

    // The pointer leaves: the popup goes.
    QCursor::setPos(form->Panel1->mapToGlobal(QPoint(0, -40)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form->Panel1, &leave);
    EXPECT_FALSE(popup().isVisible());
    // Played to its end, the film gives no preview.
    hover(quarter);
    ASSERT_TRUE(popup().isVisible());
    State().MediaPlayer->SetPlayingPosition(Seconds * Second - Second / 2);
    form->ppClick();
    EXPECT_TRUE(waitFor([&] { return !popup().isVisible(); }, 15000));
}

TEST_F(SeekPreviewsTest, TurnedOffTheBarHasItsTextTooltipOnly) {
    previews().menuAction()->trigger();
    EXPECT_FALSE(previews().enabled());
    // Kept with the other settings, where the next start reads it.
    EXPECT_FALSE(playback::loadSettings(DataPath(playback::SettingsFileName)).seekPreviews);
    open(fixtures::copyMedia(QFileInfo(colourFilm()).fileName(), folder.file("Colours.mp4")));
    hover(form->Panel1->width() / 2);
    QTest::qWait(300);
    EXPECT_FALSE(popup().isVisible());
    EXPECT_FALSE(form->Panel1->toolTip().isEmpty()); // the time text, as without previews
    previews().menuAction()->trigger();
    EXPECT_TRUE(previews().enabled());
    // Sound only: no preview either.
    open(fixtures::media("Song.MP3"));
    hover(form->Panel1->width() / 2);
    QTest::qWait(300);
    EXPECT_FALSE(popup().isVisible());
    EXPECT_TRUE(platform::script().messages.isEmpty());
}

TEST_F(SeekPreviewsTest, ChapterTicksAndSkippedFragments) {
    open(fixtures::copyMedia("tracks.mkv",
                             folder.file("films/Film.mkv"))); // chapters at 0, 2, 4 of 6 s
    TBarMarks& marks = *previews().marks();
    ASSERT_TRUE(waitFor([&] { return marks.ticks().size() == 2; }, 5000));
    EXPECT_NEAR(marks.ticks()[0], 2.0 / 6, 0.02);
    EXPECT_NEAR(marks.ticks()[1], 4.0 / 6, 0.02);
    EXPECT_TRUE(marks.shaded().isEmpty());
    EXPECT_TRUE(marks.isVisible());

    // During edited playback the fragments to skip are shaded.
    PlayerState& s = State();
    s.CutPositions[1] = 1 * Second;
    s.CutPositions[2] = 2 * Second;
    s.CutPositions[3] = 3 * Second;
    s.CutPositions[4] = 5 * Second;
    s.CutTotal = 4;
    s.EditedPlayback = true;
    ASSERT_TRUE(waitFor([&] { return marks.shaded().size() == 2; }, 5000));
    const double d = double(s.DurationValue);
    EXPECT_NEAR(marks.shaded()[0].first, Second / d, 1e-6);
    EXPECT_NEAR(marks.shaded()[1].second, 5 * Second / d, 1e-6);
    s.EditedPlayback = false;
    ASSERT_TRUE(waitFor([&] { return marks.shaded().isEmpty(); }, 5000));
}

TEST(SeekMarks, Arithmetic) {
    EXPECT_EQ(seekmarks::chapterTicks({0, 2, 4, 6, -1}, 6), (QList<double>{2.0 / 6, 4.0 / 6}));
    EXPECT_TRUE(seekmarks::chapterTicks({1, 2}, 0).isEmpty());
    const int64_t cuts[] = {10, 20, 30, 40, 50};
    const auto r = seekmarks::skippedRanges(cuts, 5, 100); // the open last start is no fragment
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], qMakePair(0.1, 0.2));
    EXPECT_EQ(r[1], qMakePair(0.3, 0.4));
    EXPECT_TRUE(seekmarks::skippedRanges(cuts, 4, 0).isEmpty());
    // A bucket is one pixel of the bar, at least a quarter second.
    EXPECT_EQ(seekmarks::frameBucket(10.0, 100, 100), 10);
    EXPECT_EQ(seekmarks::frameBucket(10.9, 100, 100), 10);
    EXPECT_EQ(seekmarks::frameBucket(1.0, 10, 1000), 4);
    const QList<QPair<double, QString>> chapters{{0, "Opening"}, {2, "Middle"}, {4, "Ending"}};
    EXPECT_EQ(seekmarks::chapterAt(chapters, 3), "Middle");
    EXPECT_EQ(seekmarks::chapterAt(chapters, 9), "Ending");
    EXPECT_EQ(seekmarks::chapterAt({}, 9), "");
}
