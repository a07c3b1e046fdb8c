// The program's fixed texts: each is the exact text the program must show,
// and each is spelled once, in texts/program_texts.h.

#include "texts/program_texts.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Text {
    QString named; // as the program shows it under the C locale
    const char* shown;
};

const Text Table[] = {
    {texts::FileMissing(), "The file with this name in this folder is not present."},
    {texts::ChooseLine(), "Choose a line"},
    {texts::NotAList(), "This file is not the list of video"},
    {texts::LoudnessStored(), "THE LEVEL OF LOUDNESS IS ESTABLISHED"},
    {texts::VideoNotLoaded, "VIDEO IS NOT LOADED"},
    {texts::VideoLoaded, "VIDEO IS LOADED"},
    {texts::AudioLoaded, "THE AUDIO IS LOADED"},
};

} // namespace

TEST(ProgramTexts, AreTheTextsTheProgramMustShow) {
    for (const Text& t : Table)
        EXPECT_EQ(t.named, QString::fromUtf8(t.shown));
}

TEST(ProgramTexts, AreSpelledOnlyInTheirTable) {
    QDirIterator it(QStringLiteral(KAVELO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/texts/program_texts.h"))) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray source = f.readAll();
        ++files;
        for (const Text& t : Table)
            EXPECT_FALSE(source.contains('"' + QByteArray(t.shown) + '"'))
                << path.toStdString() << " spells \"" << t.shown << "\"; name it from texts::";
    }
    EXPECT_GT(files, 100);
}
