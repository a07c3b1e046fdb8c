#include "engine/mpv_library.h"

#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace mpvlib {
namespace {

// The library whose major version matches the headers built against.
QByteArray libraryName() {
    return "libmpv.so." + QByteArray::number(MPV_CLIENT_API_VERSION >> 16);
}

struct Library {
    Api api;
    bool ok = false;
    QString error;
};

const Library& loaded() {
    static const Library lib = [] {
        Library l;
        const QByteArray file = libraryName();
        // Functions bound at their first call, as for a program linked to
        // it: binding all of its two hundred libraries now costs start-up.
        void* handle = dlopen(file.constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            l.error = QString::fromLocal8Bit(dlerror());
            return l;
        }
        // Never closed: mpv's threads may outlive any owner we could give it.
        bool all = true;
#define KAVELO_MPV_RESOLVE(name)                                                                   \
    l.api.name = reinterpret_cast<decltype(l.api.name)>(dlsym(handle, "mpv_" #name));              \
    if (!l.api.name) {                                                                             \
        all = false;                                                                               \
        l.error =                                                                                  \
            QStringLiteral("%1 has no mpv_%2").arg(QLatin1String(file), QLatin1String(#name));     \
    }
        KAVELO_MPV_FUNCTIONS(KAVELO_MPV_RESOLVE)
#undef KAVELO_MPV_RESOLVE
        l.ok = all;
        return l;
    }();
    return lib;
}

// The preloading thread, joined when the program ends.
struct Preloader {
    std::mutex lock;
    std::thread thread;
    ~Preloader() {
        if (thread.joinable()) thread.join();
    }
};
Preloader preloader;

} // namespace

const Api* api() {
    const Library& l = loaded();
    return l.ok ? &l.api : nullptr;
}

QString loadError() {
    return loaded().error;
}

void preload() {
    std::lock_guard guard(preloader.lock);
    if (preloader.thread.joinable()) return;
    preloader.thread = std::thread([] { loaded(); });
}

} // namespace mpvlib
