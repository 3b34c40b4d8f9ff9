#!/usr/bin/env bash
# Sets everything up, builds, and runs every test. Window tests use Qt's offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/check_layers.sh"
bash "$root/scripts/build.sh"
# The Windows build of the engine, store and generators: built before the native tests, whose
# mixed-process tests run its peer under Wine; its own tests run after them.
bash "$root/scripts/test_windows.sh" --build-only
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
bash "$root/scripts/test_windows.sh"
