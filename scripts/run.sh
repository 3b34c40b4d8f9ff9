#!/usr/bin/env bash
# Sets everything up, builds, and starts the tool on the bundled sample tables.
# The tables are copied once into a working folder of their own (work-tables/), so a run
# never edits the data the build made; delete that folder to start again from the samples.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The tool is a window: without a display Qt would abort with a long message, so say it first.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no graphical display (DISPLAY is not set); start it as: xvfb-run -a bash scripts/run.sh" >&2
    exit 1
fi
bash "$root/scripts/setup.sh"
# Only what the tool needs (the executable, its sample tables and pictures), not the tests.
bash "$root/scripts/build.sh" border_designer sample_data
build="${BUILD_DIR:-$root/build}"
work="${WORK_DIR:-$root/work-tables}"
mkdir -p "$work"
for t in SYSTEM IMAGES CUSTOMER; do
    [ -f "$work/$t.dbf" ] || cp "$build/sample/$t.dbf" "$work/"
done
cd "$work"
exec "$build/bin/border_designer"
