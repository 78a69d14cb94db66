#!/usr/bin/env bash
# What the browser build needs beyond the native one, sourced by ./web and
# the browser test: Debian's emscripten, and the archive's source packages
# (a deb-src entry beside the binary one) for scripts/web/libs.sh.
#   setup_web_packages        install what is missing
setup_web_packages() {
  setup_packages emscripten nodejs dpkg-dev
  # npm comes with some builds of nodejs, and is Debian's own package beside others.
  command -v npm >/dev/null || setup_packages npm
  local sources=/etc/apt/sources.list.d/handspa-debian-src.sources
  if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Adding Debian's source packages to apt ($sources)"
    # The same archives as the binary packages come from, for their sources.
    local uris suites
    uris=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1 | cut -d' ' -f2-)
    suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
    $sudo tee "$sources" >/dev/null <<SOURCES
Types: deb-src
URIs: ${uris:-http://deb.debian.org/debian}
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suites-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $sudo apt-get update -qq
  fi
}
