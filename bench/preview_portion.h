#pragma once
// The contender the preview benchmarks time: one preview portion of the given
// pictures, drawn on a screen six cells wide.
#include "photo/codecs/imaging.h"
#include "photo/photo_state.h"
#include "photo/preview/preview_window.h"

#include <QStringList>

namespace bench {

// The exit status: 0 when every picture was drawn.
inline int previewPortion(const QStringList& files) {
    photo::initImaging();
    ResetPhotoState();
    PhotoViewerState& s = Photo();
    s.ViewScreenWidth = 1400;
    s.ViewScreenHeight = 900;
    s.PhotoFiles = files;
    s.PhotoLastIndex = int(files.size()) - 1;
    TForm14 preview(nullptr);
    preview.show();
    preview.Load();
    return s.LastRunCount == files.size() ? 0 : 1;
}

} // namespace bench
