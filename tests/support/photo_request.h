#pragma once
// The player's side of the photo viewer in tests: the request a viewer is
// made with, as the player state holds it in the program.

#include "photo/photo_request.h"

inline PhotoRequestState& Asked() {
    static PhotoRequestState request;
    return request;
}
