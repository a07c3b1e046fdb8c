#!/usr/bin/env bash
# Runs the whole test suite once under AddressSanitizer and UndefinedBehaviorSanitizer.
# The tree is built with clang into ./build-fuzz, the same ASan + UBSan build the
# fuzz harnesses use (scripts/fuzz.sh), so CI compiles the sanitized tree once.
# Any sanitizer report fails the run. Does nothing when clang is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || { echo "sanitize: clang++ not installed, skipped"; exit 0; }
[ -f build-fuzz/build.ninja ] || cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKAVELO_FUZZ=ON
cmake -S . -B build-fuzz -DKAVELO_TESTS=ON >/dev/null
cmake --build build-fuzz
export QT_QPA_PLATFORM=offscreen
# Leaks inside the system libraries (fonts, D-Bus, GL, the media stack) are
# theirs; everything the program allocates itself is checked.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# libxkbcommon-x11 hands strndup atom names that are not NUL-terminated, which
# the strndup interceptor reports one byte past the buffer; the call itself is fine.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:intercept_strndup=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The end-to-end window test times the real program under Xvfb; it runs in the
# plain build (test.sh), where its timing holds.
nogl_leaks='^(test_[a-z0-9_]*_(x11|wayland)|e2e_quit)$'
ctest --test-dir build-fuzz --output-on-failure -j2 --timeout 600 -E "^e2e_window\$|$nogl_leaks"
# The tests on a real X server or compositor (a picture on screen) and the quit check
# load the system's OpenGL driver, which is unloaded before the leak check runs,
# so its allocations can no longer be told apart from ours ("unknown module"):
# they run with every check but the leak check.
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
  ctest --test-dir build-fuzz --output-on-failure --timeout 600 -R "$nogl_leaks"
