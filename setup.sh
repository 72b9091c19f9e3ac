#!/usr/bin/env bash
# Installs what is missing, builds, and either stops there or runs the tests.
#   ./setup.sh        build into build/ (then start build/bin/morvek)
#   ./setup.sh test   build with AddressSanitizer and UBSan into build-test/ and run every test
#   ./setup.sh fuzz [SECONDS]
#                     build the fuzz harnesses with clang into build-fuzz/ and run each
#                     for SECONDS (default 10; fuzz/run.sh)
#   ./setup.sh bench  build optimised into build-bench/ and run the benchmarks (bench/run.sh)
set -euo pipefail
cd "$(dirname "$0")"

# What the build needs, and what only the tests need besides (GoogleTest;
# real-terminal tests under tmux and in an xterm on Xvfb driven by xdotool,
# fault injection by strace; man renders the man pages, dpkg-dev and file
# let cpack make the Debian package and lintian judges it; clang with
# libFuzzer and its sanitizer
# runtimes builds the fuzz harnesses). libchafa-dev names glib in its
# pkg-config file without pulling in libglib2.0-dev. Pictures:
# chafa shows them in the terminal, the stroked fonts are made from the
# Hershey fonts; their xterm test photographs the screen with xwd and
# ImageMagick, in the 10x20 font. QR and Data Matrix codes are made by
# libzint; their tests read them from the printed page with zbarimg and
# dmtxread. The key tests read the terminfo entries of ncurses-term; the
# locale tests make a Latin-1 locale with localedef (locales). XML (sheet
# templates, office files) is read by expat, office files unzipped by
# libzip; pages are drawn by cairo in DejaVu Sans Mono, found through
# fontconfig (zlib reads cairo's font subsets); glabels-data brings the
# sheet templates.
build_packages=(g++ cmake ninja-build pkg-config libncurses-dev libasound2-dev libcsv-dev
                libpng-dev libchafa-dev libglib2.0-dev hershey-fonts-data libzint-dev
                libexpat1-dev libzip-dev libcairo2-dev libfontconfig-dev libfreetype-dev zlib1g-dev
                fonts-dejavu-core glabels-data)
test_packages=(libgtest-dev tmux strace poppler-utils xterm xvfb xdotool x11-apps imagemagick xfonts-base
               man-db dpkg-dev file lintian clang libfuzzer-14-dev libclang-rt-14-dev zbar-tools dmtx-utils ncurses-term locales)
# The benchmarks' peers: vim beside morvek's start, identify on morvview's
# pictures, glabels-3-batch beside printing onto sheets.
bench_packages=(vim imagemagick glabels)
packages=("${build_packages[@]}")
case "${1:-build}" in
  test | fuzz) packages+=("${test_packages[@]}") ;;
  bench) packages+=("${bench_packages[@]}") ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
fi

# MORV_JOBS sets how many compilers, tests and fuzzers run at once (default: one a processor).
jobs=${MORV_JOBS:-$(nproc 2>/dev/null || echo 2)}
case "${1:-build}" in
  build)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORV_TESTS=OFF >/dev/null
    cmake --build build -j "$jobs" >&2
    ;;
  test)
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORV_SANITIZE=ON >/dev/null
    cmake --build build-test -j "$jobs"
    # No test takes more than seconds; one that hangs is stopped after five minutes.
    ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300
    ;;
  fuzz)
    MORV_FUZZ_JOBS=${MORV_FUZZ_JOBS:-$jobs} fuzz/run.sh "${2:-10}"
    ;;
  bench)
    bench/run.sh
    ;;
  *)
    echo "usage: $0 [build|test|fuzz [SECONDS]|bench]" >&2
    exit 2
    ;;
esac
