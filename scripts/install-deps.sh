#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Idempotent: prints nothing and changes nothing when all are present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ make pkg-config
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the window: Qt 6 Widgets, the dialog font, and the outline font of scaled screens
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-wine fonts-liberation
  # the beep
  libasound2-dev alsa-utils
  # end-to-end tests and screenshots under a virtual display
  xvfb xauth xdotool x11-apps imagemagick
  # the scaled screen of the end-to-end tests: xprop sets its Xft.dpi resource
  x11-utils
  # what the end-to-end tests find on the clipboard after Copy
  xclip
  # measuring scripts (valgrind: instructions per row in scripts/bench-batch.sh)
  python3 valgrind
  # the documents' examples (scripts/doc-examples.py): the pandas example
  python3-pandas
  # the batch benchmark's peer (psychrolib, installed by npm into the build folder)
  nodejs
  # the Debian package (make package): manual pages, dependencies, and its checks
  dpkg-dev file scdoc gzip groff-base man-db lintian desktop-file-utils appstream
  # the Windows programs: cross compiler, Wine for their tests, the installer builder
  g++-mingw-w64-x86-64-posix wine wine64 nsis
  # fuzz targets: clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
echo "Installing: ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
