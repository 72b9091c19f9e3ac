#!/usr/bin/env bash
# Builds the benchmarks (optimised, no tests) into build-bench/ and prints
# each figure as a ratio against its reference measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORV_TESTS=OFF >/dev/null
cmake --build build-bench --target print_bench rewrite_bench start_bench >&2
build-bench/bin/print_bench
build-bench/bin/rewrite_bench
build-bench/bin/start_bench
