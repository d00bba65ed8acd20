# Shared by scripts/play and scripts/test: installs the Debian packages the build
# needs when run as root, otherwise prints the one line that would install them.
# Usage: ensure_packages pkg...

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq || { echo "apt-get update failed" >&2; return 1; }
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null ||
            { echo "apt-get install failed for: ${missing[*]}" >&2; return 1; }
    else
        echo "Some packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

BUILD_PACKAGES=(
    cmake g++ make pkg-config
    libsdl2-dev libepoxy-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
    libfreetype-dev libharfbuzz-dev libpng-dev
    fonts-dejavu-core fonts-noto-core fonts-noto-cjk
)
# python3 runs the content generators (scripts/gen_*.py, standard library only) in their check.
# desktop-file-utils and appstream check the desktop entry and the metadata that `cmake --install` puts.
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 desktop-file-utils appstream)
