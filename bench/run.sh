#!/usr/bin/env bash
# Builds the programs and the benchmarks (optimised, no tests) into
# build-bench/, installs the programs into build-bench/installed/ as a user
# gets them, and runs each benchmark; every figure is printed beside its
# target, and one line at the end names the figures that missed theirs.
# How to add a row: bench/README.md. vim, ImageMagick's identify and
# gLabels' glabels-3-batch are the benchmarks' peers: ./setup.sh bench
# installs them and runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
benches=(start_bench print_bench rewrite_bench view_bench csv_bench terminal_bench memory_bench lock_bench)
for peer in vim identify glabels-3-batch; do
  command -v "$peer" >/dev/null || { echo "bench: $peer is missing (./setup.sh bench installs it)" >&2; exit 1; }
done
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORV_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(( $(nproc) > 8 ? 8 : $(nproc) ))" >&2
cmake --install build-bench --prefix "$PWD/build-bench/installed" >/dev/null
export MORV_BENCH_BIN="$PWD/build-bench/installed/bin"
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
export MORV_BENCH_FIGURES="$figures"
failed=()
for bench in "${benches[@]}"; do
  echo
  "build-bench/bin/$bench" || failed+=("$bench")
done
echo
total=$(wc -l <"$figures")
missed=$(grep -c '^MISSED' "$figures" || true)
summary="$total figures"
[ "${#failed[@]}" -gt 0 ] && summary+=", ${#failed[@]} benchmarks failed to run (${failed[*]})"
if [ "$missed" -gt 0 ]; then
  echo "Missed $missed of $summary: $(grep '^MISSED' "$figures" | cut -f2 | paste -sd ';' | sed 's/;/; /g')"
else
  echo "Every figure met its target ($summary)."
fi
