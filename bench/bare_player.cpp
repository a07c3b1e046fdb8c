// The baseline of the playback benchmark: a bare libmpv program that plays one
// file in mpv's own OpenGL output window, centred on the screen, with nothing
// else around it. Usage: bare_player FILE
#include <clocale>
#include <cstdio>
#include <mpv/client.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_player FILE\n");
        return 2;
    }
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = mpv_create();
    if (!mpv) return 1;
    mpv_set_option_string(mpv, "vo", "gpu");
    mpv_set_option_string(mpv, "gpu-sw", "yes"); // as the program: software OpenGL is fine
    mpv_set_option_string(mpv, "config", "no");
    mpv_set_option_string(mpv, "osc", "no");
    mpv_set_option_string(mpv, "osd-level", "0");
    mpv_set_option_string(mpv, "keep-open", "yes");
    mpv_set_option_string(mpv, "audio-fallback-to-null", "yes");
    mpv_set_option_string(mpv, "autofit-larger", "100%x100%");
    mpv_set_option_string(mpv, "geometry", "50%:50%");
    if (mpv_initialize(mpv) < 0) return 1;
    const char* cmd[] = {"loadfile", argv[1], nullptr};
    mpv_command(mpv, cmd);
    for (;;) {
        const mpv_event* ev = mpv_wait_event(mpv, -1);
        if (ev->event_id == MPV_EVENT_SHUTDOWN) break;
    }
    mpv_terminate_destroy(mpv);
    return 0;
}
