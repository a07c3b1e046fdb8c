/*
 * Turns an errno value into the C library's message, decoded from the locale's encoding.
 */
#include "platform/error_text.h"

#include <cstring>

namespace platform {

QString errorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace platform
