#!/usr/bin/env bash
# The Debian package, made from this build as scripts/package.sh makes it:
# its file list, lintian with no error, the menu entries and the AppStream
# metadata valid, and the programs run from it, unpacked into a temporary
# root (no root rights needed).
#   package_test.sh BUILD_DIR EXPECTED_FILE_LIST BUILT_ZENTREL
set -euo pipefail
build="$1"
expected="$2"
built_zentrel="$3"

for tool in cpack dpkg-deb lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/common.sh installs it)"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack --config CPackConfig.cmake -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/zentrel_*.deb)"
echo "package: $(basename "$deb")"

# Every file the package installs, and nothing else.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' | LC_ALL=C sort >"$work/files"
LC_ALL=C sort "$expected" | diff -u - "$work/files" || fail "the package's files differ from $expected"

# The libraries opened at run time are named in Depends: no program links
# them, so the package system would not see them otherwise.
depends="$(dpkg-deb -f "$deb" Depends)"
for wanted in qt6-qpa-plugins libhamlib libnetcdf; do
  case "$depends" in *"$wanted"*) ;; *) fail "Depends lacks $wanted: $depends" ;; esac
done

# lintian: errors fail; warnings are shown.
status=0
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"

root="$work/root"
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
for entry in "$root"/usr/share/applications/*.desktop; do
  grep -qx 'Categories=Network;HamRadio;' "$entry" || fail "$entry: no HamRadio category"
  program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  [ -x "$root/usr/bin/$program" ] || fail "$entry starts $program, which the package lacks"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: no icon $icon"
done

# Every program of the package answers with the one version, and has a
# manual page.
version="$("$root/usr/bin/zentrel" --version)"
case "$version" in "zentrel v"[0-9]*) ;; *) fail "zentrel --version said: $version" ;; esac
for program in "$root"/usr/bin/*; do
  name="$(basename "$program")"
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)" = "$name ${version#zentrel }" ] ||
    fail "$name --version differs from zentrel's ($version)"
  [ -f "$root/usr/share/man/man1/$name.1.gz" ] || fail "no manual page for $name"
done

# zentrel from the unpacked package scores the installed demo log as the
# built one does.
cp -r "$root/usr/share/zentrel/demo" "$work/demo"
packaged="$("$root/usr/bin/zentrel" score "$work/demo/january.rlg")" || fail "zentrel score from the package"
grep -q '^QSOs: 146$' <<<"$packaged" || fail "not the demo log's figures: $packaged"
[ "$packaged" = "$("$built_zentrel" score "$work/demo/january.rlg")" ] ||
  fail "the packaged zentrel scores the demo log differently from the built one"
echo "$packaged" | head -n 3

# zentrel finds the modules of its printing and WSJT-X commands in the
# unpacked tree.
(cd "$work/demo" && env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zentrel" print january.rlg --pdf january.pdf) ||
  fail "zentrel print from the package"
[ "$(head -c 5 "$work/demo/january.pdf")" = "%PDF-" ] || fail "zentrel print wrote no PDF"
wsjtx="$("$root/usr/bin/zentrel" wsjtx 2>&1)" || true
grep -q '^zentrel wsjtx: give --listen$' <<<"$wsjtx" || fail "zentrel wsjtx from the package: $wsjtx"
echo "package checked"
