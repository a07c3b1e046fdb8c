#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (ASan + UBSan) into ./build-fuzz and
# runs each for SECONDS (default 30; a harness may ask for more in fuzz/durations).
# Does nothing when clang is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ not installed, skipped"; exit 0; }
[ -f build-fuzz/build.ninja ] || cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKAVELO_FUZZ=ON -DKAVELO_TESTS=OFF
cmake --build build-fuzz
# Seeds written by the program's own writers, beside the committed ones.
[ -x build-fuzz/fuzz/make_seeds ] && QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/make_seeds build-fuzz/seeds
# Pictures in formats only Debian's encoders write.
bash scripts/picture_seeds.sh build-fuzz/seeds
# Leaks inside the system libraries are theirs (the same list as the sanitized suite's).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
shopt -s nullglob
for bin in build-fuzz/fuzz/*_fuzzer; do
  name="$(basename "$bin" _fuzzer)"
  t="$seconds"
  [ -f fuzz/durations ] && t="$(awk -v n="$name" '$1==n {print $2}' fuzz/durations | grep . || echo "$seconds")"
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  [ -d "build-fuzz/seeds/$name" ] && seeds+=("build-fuzz/seeds/$name")
  echo "fuzz: $name for ${t}s"
  # One fixed seed: a run repeats the inputs of the last one, so a fault it finds
  # is there in the code, not in the luck of the draw (FUZZ_SEED for long runs).
  if ! QT_QPA_PLATFORM=offscreen "$bin" -seed="${FUZZ_SEED:-1}" -max_total_time="$t" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$corpus" "${seeds[@]}" > "build-fuzz/$name.log" 2>&1; then
    tail -n 60 "build-fuzz/$name.log"
    echo "fuzz: $name found a fault"
    exit 1
  fi
  tail -n 12 "build-fuzz/$name.log"
done
