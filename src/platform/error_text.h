#pragma once
// The platform's words for an error number, as every message of the program
// gives them after its own.

#include <QString>

namespace platform {

QString errorText(int err);

} // namespace platform
