#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (libFuzzer, ASan, UBSan) into
# build-fuzz/, makes their seeds, and runs each for SECONDS on its corpus in
# build-fuzz/corpus/NAME (kept from run to run), a few at a time. An input
# that crashes, leaks, hangs or meets undefined behaviour is left in
# build-fuzz/findings/NAME/ and the script ends with 1.
#   fuzz/run.sh [SECONDS] [NAME...]     10 seconds and every harness unless given
#   MORV_FUZZ_JOBS=N                    build jobs and harnesses at a time (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
[ $# -gt 0 ] && shift
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
jobs=${MORV_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build-fuzz
# What the leak checker leaves to the libraries (fontconfig's configuration).
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORV_FUZZ=ON \
  -DMORV_TESTS=OFF >/dev/null
# The build's output only when it fails, so that the run's own lines stand out.
cmake --build "$build" -j "$jobs" --target fuzzers >"$build/build.log" || { cat "$build/build.log"; exit 1; }
rm -rf "$build/seeds"
"$build/bin/make_seeds" "$build/seeds"

# One harness: its log in logs/NAME.log, one line of outcome.
run_one() {
  local name=$1 dir=$PWD/$build
  mkdir -p "$dir/corpus/$name" "$dir/findings/$name" "$dir/logs"
  local log=$dir/logs/$name.log
  if "$dir/bin/$name" -max_total_time="$seconds" -max_len=8192 -timeout=25 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$dir/findings/$name/" \
       "$dir/corpus/$name" "$dir/seeds/$name" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$name: ${runs:-?} runs in $seconds s, nothing found"
  else
    echo "$name: FOUND $(grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" || echo 'a failure'); see $log"
    return 1
  fi
}
export -f run_one
export seconds build

printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
