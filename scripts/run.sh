#!/usr/bin/env bash
# Sets everything up, builds, and starts the tool on the bundled sample tables.
# The tables are copied once into a working folder of their own (work-tables/), so a run
# never edits the data the build made; delete that folder to start again from the samples.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
work="${WORK_DIR:-$root/work-tables}"
mkdir -p "$work"
for t in SYSTEM IMAGES CUSTOMER; do
    [ -f "$work/$t.dbf" ] || cp "$build/sample/$t.dbf" "$work/"
done
cd "$work"
exec "$build/bin/border_designer"
