#pragma once
// The contender the preview benchmarks time: one preview portion of the given
// pictures, drawn on a screen six cells wide.
#include "../tests/support/loaded_preview.h"
#include "photo/codecs/imaging.h"

#include <QStringList>

namespace bench {

// The exit status: 0 when every picture was drawn.
inline int previewPortion(const QStringList& files) {
    photo::initImaging();
    const auto preview = loadedPreview(files);
    return Photo().LastRunCount == files.size() ? 0 : 1;
}

} // namespace bench
