# Sourced by ./run and ./test: installs the Debian packages that are missing (once), and
# prepares ccache. Safe to run again; quick when everything is there.

BRIVANE_PACKAGES="cmake ninja-build g++ clang pkg-config ccache
  qt6-base-dev qt6-multimedia-dev librtmidi-dev libmbedtls-dev libftdi1-dev libbenchmark-dev
  libclang-rt-14-dev jackd2 xvfb xdotool openbox imagemagick fonts-liberation2
  gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-tools"

brivane_missing_packages() {
    local missing=""
    for package in $BRIVANE_PACKAGES; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing="$missing $package"
    done
    echo "$missing"
}

brivane_setup() {
    local missing
    missing=$(brivane_missing_packages)
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        # jackd2 asks about real-time priority unless told not to.
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    fi
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/brivane-ccache}"
    # Precompiled headers need these for ccache to hit.
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
}
