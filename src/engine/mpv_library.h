#pragma once
// libmpv, loaded when the engine first needs it rather than when the program
// starts: a program that only shows its window (or photos) never pays for
// loading the player's two hundred libraries, and a program started with a
// film loads them on a worker thread while its window is built.

#include <QString>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace mpvlib {

// Every libmpv function the engine calls.
#define KAVELO_MPV_FUNCTIONS(X)                                                                    \
    X(create)                                                                                      \
    X(initialize)                                                                                  \
    X(terminate_destroy)                                                                           \
    X(set_option_string)                                                                           \
    X(set_property_async)                                                                          \
    X(get_property)                                                                                \
    X(set_property)                                                                                \
    X(get_property_string)                                                                         \
    X(free)                                                                                        \
    X(command_async)                                                                               \
    X(abort_async_command)                                                                         \
    X(observe_property)                                                                            \
    X(request_log_messages)                                                                        \
    X(wait_event)                                                                                  \
    X(set_wakeup_callback)                                                                         \
    X(wakeup)                                                                                      \
    X(hook_add)                                                                                    \
    X(hook_continue)                                                                               \
    X(error_string)                                                                                \
    X(render_context_create)                                                                       \
    X(render_context_set_update_callback)                                                          \
    X(render_context_render)                                                                       \
    X(render_context_free)

// The functions, named without their "mpv_" prefix.
struct Api {
#define KAVELO_MPV_POINTER(name) decltype(&::mpv_##name) name = nullptr;
    KAVELO_MPV_FUNCTIONS(KAVELO_MPV_POINTER)
#undef KAVELO_MPV_POINTER
};

// The library, loaded at the first call (any thread; later callers wait for
// the first). nullptr when it cannot be loaded or lacks a function.
const Api* api();
// Why api() is nullptr; empty when the library is loaded.
QString loadError();
// The functions where a player core exists, so the library is loaded:
// `libmpv->command_async(...)`.
struct Functions {
    const Api* operator->() const { return api(); }
};
inline constexpr Functions libmpv{};

// Starts loading the library on a worker thread, so that the first film
// opens without waiting for it. The program waits for that thread at exit.
void preload();

} // namespace mpvlib
