#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for
# SECONDS (default 10), or only the targets named:
#   scripts/fuzz.sh 600                  # ten minutes each
#   scripts/fuzz.sh 60 record layout     # a minute for two of them
# Each starts from its corpus of real files in fuzz/corpus/<target>/; what it
# finds on the way is kept in build-fuzz/corpus/<target>/, a crashing input
# in build-fuzz/findings/ (replay: build-fuzz/fuzz/fuzz_<target> FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(record settings layout picture)
B=${FUZZ_BUILD_DIR:-build-fuzz}
# The pictures and sounds are the first build's when there is one.
if [ -d build/resources ] && [ ! -d "$B/resources" ]; then
  mkdir -p "$B/resources"
  cp -a build/resources/. "$B/resources/"
fi
CC=clang CXX=clang++ cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPENNY_FUZZ=ON -DPENNY_TESTS=OFF -DPENNY_BENCH=OFF >/dev/null
cmake --build "$B" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=0" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$B/corpus/$t" "$B/findings"
  echo "fuzz_$t: ${SECONDS_EACH}s"
  # -len_control=0: inputs of any length up to max_len from the first run, not
  # grown to slowly, so a few seconds already try large files.
  if ! "$B/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len=262144 -len_control=0 -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$B/findings/$t-" -print_final_stats=1 "$B/corpus/$t" "fuzz/corpus/$t" \
      >"$B/fuzz_$t.log" 2>&1; then
    echo "fuzz_$t FOUND A FAULT: see $B/fuzz_$t.log and $B/findings/"
    tail -40 "$B/fuzz_$t.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$B/fuzz_$t.log" | tail -2
  fi
done
exit $status
