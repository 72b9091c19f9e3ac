#!/usr/bin/env bash
# Builds the programs and the benchmarks (optimised, no tests) into
# build-bench/, installs the programs into build-bench/installed/ as a user
# gets them, and runs each benchmark; every figure is printed beside its
# target with the middle half of its measures, and the lines at the end name
# the figures that missed theirs and those whose spread reaches across it.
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
cmake --build build-bench -j "${MORV_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}" >&2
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
named() { grep "$1" "$figures" | cut -f2 | paste -sd ';' | sed 's/;/; /g'; }
if [ "$missed" -gt 0 ]; then
  echo "Missed $missed of $summary: $(named '^MISSED')"
else
  echo "Every figure met its target ($summary)."
fi
unsure=$(grep -c '^[^	]*~' "$figures" || true)
if [ "$unsure" -gt 0 ]; then
  echo "Within their spread of the target, so decided by the machine's noise as much as by the programs ($unsure): $(named '^[^	]*~')"
fi
