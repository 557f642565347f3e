#!/usr/bin/env bash
# Installs what is needed, builds the programs and makes the Debian package
# zentrel_<version>_<arch>.deb in the current folder (or ZENTREL_PACKAGE_DIR).
# Install it with: apt install ./zentrel_*.deb
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
out="${ZENTREL_PACKAGE_DIR:-$PWD}"
zentrel_install_packages
zentrel_configure
cmake --build "$ZENTREL_BUILD" -j "$(nproc)" --target zentrellog zentrel IFDIAL gravlin tarnwick horalix zentrel_install_files
deb="$(zentrel_make_package)"
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
