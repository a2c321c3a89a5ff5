# Sourced by ./run and ./test: installs the Debian packages that are missing (once), and
# prepares ccache. Safe to run again; quick when everything is there.
#   brivane_setup        what building and running the program need (./run)
#   brivane_setup test   that and the test tools (./test): the fuzzing compiler, the source
#                        formatter, a JACK server for the MIDI tests, a virtual display and
#                        screenshot tools, and the PDF tools that read the manuals

# Building: compilers and build tools, the libraries (CUPS's tells whether a printer queue took a
# job; zlib counts what a PNG's compressed chunks inflate to), the benchmark library (the release
# build has the benchmarks). Running: the fonts the pictures are drawn with, a font with the
# Japanese, Korean and Chinese glyphs of four of the nine languages (the windows are sized with
# its metrics too), the media decoders, and Qt's translations of its own dialogs (file, print,
# preview) into the UI languages.
BRIVANE_PACKAGES="cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-multimedia-dev librtmidi-dev libmbedtls-dev libftdi1-dev libbenchmark-dev
  libcups2-dev zlib1g-dev fonts-liberation2 fonts-noto-cjk gstreamer1.0-plugins-good
  gstreamer1.0-libav qt6-translations-l10n"
BRIVANE_TEST_PACKAGES="clang clang-format-14 libclang-rt-14-dev jackd2 xvfb xdotool openbox
  imagemagick gstreamer1.0-tools poppler-utils"

brivane_missing_packages() {
    local missing=""
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing="$missing $package"
    done
    echo "$missing"
}

# A disk that fills during the build stops it at whichever compiler or linker runs out first, with
# "No space left on device" in the middle of its output: say beforehand what is needed.
brivane_check_space() {
    local needed_gb=$1
    mkdir -p build
    local free_kb
    free_kb=$(df -Pk build | awk 'NR == 2 { print $4 }')
    if [ "$free_kb" -lt $((needed_gb * 1024 * 1024)) ]; then
        echo "brivane: only $((free_kb / 1024 / 1024)) GB free on the disk of $PWD/build;" \
             "this build needs about $needed_gb GB" \
             "and may stop with \"No space left on device\"." >&2
    fi
}

brivane_setup() {
    local wanted=$BRIVANE_PACKAGES
    [ "${1:-}" = "test" ] && wanted="$wanted $BRIVANE_TEST_PACKAGES"
    # The test build (sanitizers, a precompiled header per program) and the fuzz build, or the
    # optimised program with its benchmarks and manuals; ccache's own store comes on top.
    if [ "${1:-}" = "test" ]; then brivane_check_space 10; else brivane_check_space 3; fi
    local missing
    # shellcheck disable=SC2086
    missing=$(brivane_missing_packages $wanted)
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        # Only what the packages need, not what they recommend: a minimal system would
        # otherwise draw hundreds of packages. jackd2 asks about real-time priority unless
        # told not to.
        # shellcheck disable=SC2086
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            $missing
    fi
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/brivane-ccache}"
    # Precompiled headers need these for ccache to hit.
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
    # Paths relative to the checkout, so that another clone or worktree of the project hits the
    # same cache entries.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    export CCACHE_NOHASHDIR=1
}
