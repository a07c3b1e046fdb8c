#pragma once
// The preview window of a list of pictures on a screen six cells wide, shown
// and loaded; shared by the tests and the preview benchmarks.

#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"

#include <QStringList>
#include <memory>

inline std::unique_ptr<TForm14> loadedPreview(const QStringList& files) {
    ResetPhotoState();
    PhotoViewerState& s = Photo();
    s.ViewScreenWidth = 1400;
    s.ViewScreenHeight = 900;
    s.PhotoFiles = files;
    s.PhotoLastIndex = int(files.size()) - 1;
    auto preview = std::make_unique<TForm14>(nullptr);
    preview->show();
    preview->Load();
    return preview;
}
