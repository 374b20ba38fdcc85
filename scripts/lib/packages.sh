# Installs the Debian packages a command needs when any is missing. Sourced by the scripts.

# The build tools and libraries every command needs.
CC_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libbox2d-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core)
CC_TEST_PACKAGES=(libgtest-dev googletest libbenchmark-dev clang-format)
# Making and checking the Debian package: CPack's dependency lookup (file, dpkg-shlibdeps) and the validators
# of the menu entry and the metainfo. scripts/test needs them too: ctest builds and checks a package.
CC_PACKAGE_PACKAGES=(file dpkg-dev desktop-file-utils appstream)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "error: these packages are missing and this user cannot install them: ${missing[*]}" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
