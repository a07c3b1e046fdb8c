#pragma once
// The process's C locale, set before the application object exists.

namespace platform {

// Takes the locale from the environment, as Qt's application object does
// when it is made, but keeps numbers in the "C" locale that libmpv requires,
// and has Qt's own locale routine run now, so that the application object
// leaves the locale as it is. A player core may then be made before that
// object exists. False where Qt's routine cannot be found: the application
// object will set the locale again, and no core may be made before it.
bool settleLocaleBeforeApplication();

} // namespace platform
