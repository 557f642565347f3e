#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. Prints CTest's summary;
# exits non-zero when anything fails.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zentrel_install_packages
zentrel_build
cd "$ZENTREL_BUILD"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"
