// Files of the common audio formats open in the audio layout, whatever the
// letter case of their extension (sound in an MP3 stream under each name:
// the engine goes by the contents, the layout by the extension).
#include "support/main_window.h"
#include "widgets/panel.h"

namespace {
class AudioTypes : public MainWindowTest {};
} // namespace

TEST_F(AudioTypes, CommonAudioExtensionsOpenAsAudio) {
    for (const char* ext : {".flac", ".ogg", ".oga", ".opus", ".m4a", ".aac", ".aif", ".aiff",
                            ".wv", ".ape", ".mka", ".FLAC"}) {
        const QString file =
            fixtures::copyMedia("Song.MP3", folder.file(QStringLiteral("sound%1").arg(ext)));
        openViaDialog(file);
        EXPECT_EQ(form->panelVideo->caption(), "THE AUDIO IS LOADED") << ext;
        EXPECT_EQ(form->size(), QSize(513, 385)) << ext;
        form->psClick();
    }
}
