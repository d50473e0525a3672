# Shared set-up of the commands in this folder: install what is missing, then configure and build.
# Sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Every Debian package the game, its baker and its tests need.
PACKAGES=(
    build-essential cmake ninja-build ccache mold pkg-config clang-format clang-tidy
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
    libfreetype-dev libutfcpp-dev libglm-dev picojson-dev libpugixml-dev
    libcurl4-openssl-dev libssl-dev uuid-dev libfmt-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    python3 python3-pil librsvg2-bin
    abcmidi fluidsynth fluid-soundfont-gm sox vorbis-tools
    fonts-motoya-l-maruberi fonts-rocknroll fonts-dotgothic16
    xvfb xdotool imagemagick xdg-utils libnotify-bin
)

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure_and_build PRESET [TARGET...]
configure_and_build() {
    local preset="$1"
    shift
    cd "$ROOT"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
