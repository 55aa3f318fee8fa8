#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing Tumbix needs on a Debian machine.
# Only packages that are missing are installed: as root through apt-get, else through sudo.
# The sanitizers' and libFuzzer's runtime (compiler-rt) must be the one of the installed clang,
# so its package, libclang-rt-<major>-dev, is chosen after clang is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format llvm
  xvfb xauth xdotool x11-apps x11-utils netpbm openbox libxdamage-dev libfontconfig-dev weston
  desktop-file-utils appstream man-db groff-base dpkg-dev
  dbus-daemon at-spi2-core python3-pyatspi
)

if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
else
  apt_get=(sudo apt-get)
fi
export DEBIAN_FRONTEND=noninteractive
updated=false

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Installs those of the named packages that are missing; the package lists are fetched once.
install_missing() {
  local missing=() p
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  if [ "$updated" = false ]; then
    "${apt_get[@]}" update -qq
    updated=true
  fi
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# The major version of the installed clang: from the compiler itself ("Debian clang version
# 14.0.6"), else from the versioned package the `clang` package depends on ("clang-14").
clang_major() {
  local major
  major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  if [ -z "$major" ]; then
    major=$(dpkg-query -W -f='${Depends}' clang 2>/dev/null |
      sed -n 's/.*\bclang-\([0-9][0-9]*\)\b.*/\1/p' | head -n 1)
  fi
  echo "$major"
}

install_missing "${packages[@]}"

major=$(clang_major)
if [ -z "$major" ]; then
  echo "install-deps.sh: cannot tell the version of clang (clang --version gives none)," \
    "so cannot choose its runtime package libclang-rt-<version>-dev" >&2
  exit 1
fi
install_missing "libclang-rt-$major-dev"
