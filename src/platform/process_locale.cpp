#include "platform/process_locale.h"

#include <clocale>
#include <dlfcn.h>

namespace platform {

bool settleLocaleBeforeApplication() {
    // QCoreApplicationPrivate::initLocale(): sets the locale from the
    // environment once, and does nothing when the application object calls
    // it again. It is Qt's private interface, so it is looked up, not linked.
    using InitLocale = void (*)();
    auto init = reinterpret_cast<InitLocale>(
        dlvsym(RTLD_DEFAULT, "_ZN23QCoreApplicationPrivate10initLocaleEv", "Qt_6_PRIVATE_API"));
    if (init)
        init();
    else
        std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    return init != nullptr;
}

} // namespace platform
