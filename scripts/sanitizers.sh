# The checking build, shared by test.sh and fuzz.sh (source it after
# common.sh): the whole suite and the fuzz targets built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of its
# own. A finding stops the program, so its test fails.

ZENTREL_SAN_BUILD="${ZENTREL_SAN_BUILD:-$ZENTREL_ROOT/build-san}"

# Leak reports from system libraries (Qt, fontconfig, X...) are silenced in
# one file; leaks in our own code are never suppressed there.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}"
export LSAN_OPTIONS="suppressions=$ZENTREL_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

zentrel_san_configure() {
  # The compiler is chosen when the folder is new: naming it again on an
  # existing folder by another path would make CMake start it afresh.
  local compiler=()
  [ -f "$ZENTREL_SAN_BUILD/CMakeCache.txt" ] || compiler=(-DCMAKE_CXX_COMPILER=clang++-14)
  cmake -S "$ZENTREL_ROOT" -B "$ZENTREL_SAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${compiler[@]}" -DZENTREL_FUZZ=ON -DZENTREL_BUILD_BENCH=OFF -DZENTREL_WERROR=ON
}

# Everything, or only the targets named.
zentrel_san_build() {
  zentrel_san_configure
  cmake --build "$ZENTREL_SAN_BUILD" -j "$(nproc)" ${1:+--target "$@"}
}
