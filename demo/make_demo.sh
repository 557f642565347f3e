#!/usr/bin/env bash
# Makes the demo logging folder's files from scratch: the January rover log
# typed into the logger's own entry line, and from it, with the zentrel
# commands, the good-calls file, the Cabrillo entry and the master call file.
# The output is checked in under demo/; run this after a change that would
# change it, and review the difference.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZENTREL_BUILD:-$root/build}"
cmake --build "$build" --target zentrel_demo_log zentrel zentrel_map_layouts >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/demo/generator/zentrel_demo_log" "$work"
cd "$work"
zentrel="$build/logger/cli/zentrel"
"$zentrel" goodcalls january.rlg >/dev/null
"$zentrel" cabrillo january.rlg >/dev/null
printf 'Master call file for the rover logger demo\r\n<adif_ver:2.2>\r\n<eoh>\r\n' > vhf4k.adi
"$zentrel" master-update W9DEM-R.log vhf4k.adi >/dev/null
rm -f W9DEM-R.log # written from the menu in the demo, not shipped
for f in january.rlg RName.dat GRAVLIN.dat LOGFILES.mak vhf4k.adi Xtalx.dat Beacon.dat; do
  [ -f "$f" ] && cp "$f" "$root/demo/"
done
# The grid map layouts come from their generator, not from the log.
"$build/logger/maps/zentrel_map_layouts" "$root/demo" >/dev/null
echo "demo files written to $root/demo"
