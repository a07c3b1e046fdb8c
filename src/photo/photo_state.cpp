#include "photo/photo_state.h"

PhotoViewerState& Photo() {
    static PhotoViewerState s;
    return s;
}

void ResetPhotoState() {
    Photo() = PhotoViewerState{};
}
