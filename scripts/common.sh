# Shared by the two set-up commands: installs what the build needs (Debian
# packages, as root), then configures and builds into ./build.
set -euo pipefail

ZENTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZENTREL_BUILD="${ZENTREL_BUILD:-$ZENTREL_ROOT/build}"

ZENTREL_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils x11vnc iproute2 fonts-dejavu-core
  socat poppler-utils
  libgps-dev gpsd gpsd-clients
  libnetcdf-dev gmt-dcw
  libhamlib-dev libhamlib-utils
  trustedqsl
  espeak-ng pulseaudio pulseaudio-utils sox
  libxml2-utils
  dpkg-dev lintian appstream desktop-file-utils man-db
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
)

zentrel_install_packages() {
  local missing=()
  local p
  for p in "${ZENTREL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# The compiler cache is shared by every clone on this machine: paths inside
# the clone are hashed relative to it, so a fresh clone compiles only what
# differs from one built before.
export CCACHE_BASEDIR="$ZENTREL_ROOT"
export CCACHE_NOHASHDIR=true

zentrel_configure() {
  cmake -S "$ZENTREL_ROOT" -B "$ZENTREL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_WERROR=ON
}

# Everything: programs, tests and benchmarks.
zentrel_build() {
  zentrel_configure
  cmake --build "$ZENTREL_BUILD" -j "$(nproc)"
}

# The programs alone, for running them.
zentrel_build_programs() {
  zentrel_configure
  cmake --build "$ZENTREL_BUILD" -j "$(nproc)" --target zentrellog zentrel IFDIAL gravlin tarnwick horalix
}

# The Debian package of what is built in $ZENTREL_BUILD (CPack's DEB
# generator over the install rules, packaging/CMakeLists.txt); prints its path.
zentrel_make_package() {
  (cd "$ZENTREL_BUILD" && cpack --config CPackConfig.cmake -G DEB >&2)
  ls -t "$ZENTREL_BUILD"/package/zentrel_*.deb | head -n 1
}
