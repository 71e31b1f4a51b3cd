#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running, packaging and testing need.
# Idempotent: prints nothing and changes nothing when all are present.
set -euo pipefail

# What each use needs, by set: `run` builds and runs the two programs (`make run`),
# `package` adds what makes the Debian package (`make package`), `test` what the
# tests, the benchmarks and the Windows programs need (`make test`).
#   install-deps.sh [SET...]   (default: every set)
run_packages=(
  # build; the release tree's configuration makes the manual pages (scdoc, gzip)
  # and reads the version from the changelog (dpkg-parsechangelog, in dpkg-dev)
  cmake ninja-build g++ make pkg-config scdoc gzip dpkg-dev
  # the window: Qt 6 Widgets, the dialog font, and the outline font of scaled screens
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-wine fonts-liberation
  # the beep
  libasound2-dev alsa-utils
)
package_packages=(
  # CPack's dependency lookup (dpkg-shlibdeps asks file which files are programs)
  file
)
test_packages=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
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
  # the package's checks: manual pages, desktop entry, metainfo, lintian
  groff-base man-db lintian desktop-file-utils appstream
  # the Windows programs: cross compiler, Wine for their tests, the installer builder
  g++-mingw-w64-x86-64-posix wine wine64 nsis
  # fuzz targets: clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
)

sets=("$@")
[ ${#sets[@]} -eq 0 ] && sets=(run package test)
packages=()
for set in "${sets[@]}"; do
  case "$set" in
    run) packages+=("${run_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    test) packages+=("${test_packages[@]}") ;;
    *) echo "install-deps.sh: unknown set \"$set\"; the sets are run, package and test" >&2
       exit 2 ;;
  esac
done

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
