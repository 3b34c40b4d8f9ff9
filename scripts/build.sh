#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR): everything, or only the CMake
# targets given as arguments (scripts/run.sh builds just the tool and its data).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null

# Qt's automoc does not notice a header that appears after its first run (a pull or a merge that
# adds a Q_OBJECT class): when the list of sources changed, have it scan again.
sources=$(cd "$root" && find . -path ./build -prune -o -path './build*' -prune -o \
    \( -name '*.h' -o -name '*.cpp' \) -print | sort | md5sum)
stamp="$build/.source-list"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" != "$sources" ]; then
    rm -f "$build"/*_autogen/timestamp "$build"/*/*_autogen/timestamp
fi
cmake --build "$build" --parallel "$(nproc)" ${1:+--target "$@"}
echo "$sources" >"$stamp"
