#!/usr/bin/env bash
# Builds the benchmarks (optimised, no tests) into build-bench/ and prints
# every figure beside its target, each measured against its reference in
# the same run: print runs against cat, list rewrites against dd
# conv=fsync, morvek's start against cat to a pseudo-terminal, the bytes
# morvek sends its terminal and the processor it takes waiting, the peak
# memory of each program, how the costs grow with the labels, and saves with
# the list locks against the same without.
set -euo pipefail
cd "$(dirname "$0")/.."
benches=(start_bench print_bench rewrite_bench terminal_bench memory_bench lock_bench)
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORV_TESTS=OFF >/dev/null
cmake --build build-bench --target "${benches[@]}" >&2
for bench in "${benches[@]}"; do
  echo
  "build-bench/bin/$bench"
done
