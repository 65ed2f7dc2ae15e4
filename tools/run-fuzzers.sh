#!/usr/bin/env bash
# Builds the picture decoder and settings fuzzers (clang, libFuzzer, ASan + UBSan) in
# build/fuzz and runs each for the given number of seconds (default 5) on a
# copy of the generated seed corpus. Fails when any of them finds a crash.
#   tools/run-fuzzers.sh [seconds]
set -euo pipefail

readonly SECONDS_EACH=${1:-5}
REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly REPO_ROOT
readonly BUILD=$REPO_ROOT/build/fuzz
readonly FORMATS=(jpeg gif bmp icon png webp heif exif metadata settings media_lists)

if [[ ! $SECONDS_EACH =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S "$REPO_ROOT/tests/fuzz" -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j2

failed=()
for format in "${FORMATS[@]}"; do
  corpus=$BUILD/corpus/$format
  mkdir -p "$corpus" "$BUILD/findings/$format"
  cp -n "$BUILD/seeds/$format"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$format for ${SECONDS_EACH}s"
  if ! LSAN_OPTIONS="suppressions=$REPO_ROOT/tests/fuzz/leaks.supp" "$BUILD/fuzz_$format" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2560 -timeout=30 \
      -artifact_prefix="$BUILD/findings/$format/" -print_final_stats=1 "$corpus" \
      >"$BUILD/fuzz_$format.log" 2>&1; then
    failed+=("$format")
    tail -n 40 "$BUILD/fuzz_$format.log"
  else
    grep -E '^stat::number_of_executed_units' "$BUILD/fuzz_$format.log" || true
  fi
done

if ((${#failed[@]})); then
  echo "fuzzers that found a problem: ${failed[*]} (inputs in $BUILD/findings)" >&2
  exit 1
fi
echo "all fuzzers ran clean"
