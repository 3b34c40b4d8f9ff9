#!/usr/bin/env bash
# Builds the engine, store and generators for Windows with mingw-w64 into build/win and runs
# their tests under Wine, in a Wine prefix of its own inside that folder (made once), with no
# display. Needs the native build first: its sample tables and pictures are the test data, and
# its mixed-process tests (run by scripts/test.sh) use build/win/bin/lock_peer.exe.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
win="$build/win"
# Optimised but without debug information: quick to make and small.
cmake -S "$root" -B "$win" -G Ninja -DCMAKE_BUILD_TYPE="${WIN_BUILD_TYPE:-}" -DCMAKE_CXX_FLAGS="-O2" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DBD_SAMPLE_DIR="$build/sample" -DBD_BIN_DIR="$build/bin" >/dev/null
cmake --build "$win" --parallel "$(nproc)"

unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX="$win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w # the prefix's registry is on disk once the server has ended
fi
# One server for the prefix through the whole run: a program that starts while an idle server
# is shutting down fails ("Connection reset by peer"). It ends by itself a minute after the
# last Wine program. The first program of a server starts Wine's background services, which
# keep that program's output open while they live: start them here with no output of ours, so
# CTest does not wait for them.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1
if [ "${1:-}" != "--build-only" ]; then
    ctest --test-dir "$win" --output-on-failure --parallel "$(nproc)"
fi
