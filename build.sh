#!/usr/bin/env bash
# Build helper for Quenvale PRO 5.
#   ./build.sh setup   install every Debian package the build, tests and program need
#   ./build.sh build   configure and build (optimised, -O2, no debug info) into build/
#   ./build.sh run     setup and build when needed, then open the program
#   ./build.sh test    setup, the format check below, build and run every test with ctest
#                      (GUI tests under Xvfb), then the headless step below
#   ./build.sh format-check  every C/C++ file git tracks (and new ones not ignored) in the
#                      style of .clang-format, checked with clang-format 14: lists the
#                      files that differ and fails
#   ./build.sh headless  build without wx (QUENVALE_BUILD_GUI=OFF) into build-headless/,
#                      with AddressSanitizer and UBSan, and run its tests: proves the
#                      wx-free libraries stay wx-free, and runs their tests under the
#                      sanitizers without a third build
#   ./build.sh sanitize  build into build-asan/ with AddressSanitizer and UBSan and run the tests
#   ./build.sh package   build, then the Debian package build/quenvale-pro5_<version>_<arch>.deb (CPack)
# QUENVALE_WERROR=ON in the environment (CI sets it: .ci/run) makes every
# compiler warning an error; without it warnings are only reported.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$(pwd)"

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  libwxgtk3.2-dev libpugixml-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev libeigen3-dev
  xvfb xauth xfonts-base fonts-noto-cjk openbox
  libc-bin
  libx11-dev libcairo2-dev libzip-dev poppler-utils python3-docx python3-ezdxf python3-openpyxl libreoffice-writer-nogui
  desktop-file-utils libxml2-utils shared-mime-info dpkg-dev file
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_if_needed apt-get update
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# Letting ccache ignore the build folder (which only the debug information
# names) lets a second folder with the same flags (build-asan/ after an
# earlier one, a fresh build/) reuse the objects.
export CCACHE_NOHASHDIR=1
# Paths below the checkout are hashed relative to it, so a second checkout
# (another clone or worktree) reuses the objects too.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"

configure() {
  local dir="$1"; shift
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
    return
  fi
  # An existing folder keeps its cache; options that changed since (warnings
  # as errors on in CI, off again for a developer) are applied to it.
  local opt
  for opt in "$@"; do
    if ! grep -qxF -- "${opt#-D}" <(sed -n 's/:[A-Z]*=/=/p' "$dir/CMakeCache.txt"); then
      cmake -S "$ROOT" -B "$dir" "$@"
      return
    fi
  done
}

WERROR="-DQUENVALE_WERROR=${QUENVALE_WERROR:-OFF}"

build() {
  configure build -DCMAKE_BUILD_TYPE=Release "$WERROR"
  cmake --build build -j"$(nproc)"
}

# The wx-free libraries and their tests alone, in a folder of their own,
# built with AddressSanitizer and UBSan (-O1, NDEBUG as shipped): the one
# build proves them wx-free and runs their tests under the sanitizers.
# UBSan stops at the first fault (-fno-sanitize-recover), so a fault fails
# its test.
headless() {
  configure build-headless -DCMAKE_BUILD_TYPE=Release -DQUENVALE_BUILD_GUI=OFF \
    -DQUENVALE_BUILD_BENCH=OFF -DQUENVALE_SANITIZE=ON "$WERROR"
  cmake --build build-headless -j"$(nproc)"
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-headless --output-on-failure -j"$(nproc)"
}

# The sources the format check reads: what git tracks and the new files it
# does not ignore (a file deleted but not yet committed is left out); the
# folders' files when this is no git checkout.
format_sources() {
  if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$ROOT" ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' |
      while IFS= read -r -d '' f; do if [ -f "$f" ]; then printf '%s\0' "$f"; fi; done
  else
    find bench cmake src tests tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0
  fi
}

# Every source in the style of .clang-format.  The version is pinned (14,
# Debian 12's): another one lays out a few constructs otherwise.  A few
# seconds: the files are checked in batches on every core, one error each.
format_check() {
  local cf="${CLANG_FORMAT:-clang-format-14}"
  command -v "$cf" >/dev/null 2>&1 || cf=clang-format
  if ! "$cf" --version 2>/dev/null | grep -q ' version 14\.'; then
    echo "format check: clang-format 14 is needed (./build.sh setup installs it)" >&2
    return 1
  fi
  # Each batch writes its messages to a file of its own: batches that share
  # one stream interleave their lines.
  local tmp status=0 out
  tmp="$(mktemp -d)"
  format_sources | FORMAT_OUT="$tmp" xargs -0 -r -n 25 -P "$(nproc)" \
    sh -c '"$0" --dry-run --Werror --ferror-limit=1 "$@" >/dev/null 2>"$(mktemp -p "$FORMAT_OUT")"' "$cf" ||
    status=$?
  out="$(cat "$tmp"/* 2>/dev/null || true)"
  rm -rf "$tmp"
  [ "$status" -eq 0 ] && return 0
  local bad
  bad="$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$out" | sort -u)"
  if [ -z "$bad" ]; then
    # clang-format itself failed (an unreadable file, a bad .clang-format).
    echo "$out" >&2
    echo "format check: clang-format failed" >&2
    return 1
  fi
  echo "format check: $(wc -l <<<"$bad") file(s) differ from .clang-format (clang-format 14):" >&2
  sed 's/^/  /' <<<"$bad" >&2
  echo "Put them right with \`clang-format -i FILE...\` (the lines of a change alone: \`git clang-format\`)." >&2
  return 1
}

run_tests() {
  local dir="$1"
  # GUI tests need a display; every test runs under one Xvfb server.
  local jobs; jobs="$(nproc)"
  xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

case "${1:-build}" in
  setup) setup ;;
  build) setup; build ;;
  run)
    setup; build
    shift || true
    if [ $# -eq 0 ] && [ -f examples/sample-site.kw5 ]; then
      set -- "$ROOT/examples/sample-site.kw5"
    fi
    exec ./build/src/app/quenva5 "$@"
    ;;
  test) setup; format_check; build; run_tests build; headless ;;
  format-check) setup; format_check ;;
  headless) setup; headless ;;
  sanitize)
    setup
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DQUENVALE_SANITIZE=ON
    cmake --build build-asan -j"$(nproc)"
    run_tests build-asan
    ;;
  package)
    setup; build
    (cd build && cpack -G DEB)
    ls build/*.deb
    ;;
  *) echo "usage: $0 {setup|build|run|test|format-check|headless|sanitize|package}" >&2; exit 2 ;;
esac
