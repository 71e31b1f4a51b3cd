#!/bin/sh
# Checks of a Debian package (ctest builds the build tree's own with cpack first).
#   deb_test.sh CHECK DEB VERSION SOURCE_DIR
# CHECK: files    the package holds exactly the files of expected-files.txt, the
#                 programs and the launcher executable, the rest not; its
#                 documents are the source's, and both manual pages name them
#        desktop  desktop-file-validate passes on the menu entry
#        metainfo appstreamcli validate --no-net passes on the AppStream metainfo
#        lintian  lintian reports no error
#        runs     unpacked into a temporary root, the programs answer --version
#                 (the window without a display), the batch tool runs a worked row
#                 with the installed example station file, and the launcher starts
#                 the program in a fresh station folder under HOME
check=$1 deb=$2 version=$3 source=$4
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$deb" ]; then
  echo "FAIL: no package $deb (the test packaging_deb_build makes it)"
  exit 1
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked" || { echo "FAIL: dpkg-deb -x"; exit 1; }
u=$root/unpacked
fail=0
expect() {  # expect DESCRIPTION COMMAND...
  what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}

case $check in
files)
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$root/files"
  sort "$here/expected-files.txt" >"$root/expected"
  if ! cmp -s "$root/expected" "$root/files"; then
    echo "FAIL: file list differs (- expected, + in the package):"
    diff "$root/expected" "$root/files"
    fail=1
  fi
  for f in usr/bin/zephra_lund usr/bin/zephra_lund_batch usr/libexec/zephra-lund/zephra_lund_launcher; do
    expect "$f is executable" [ -x "$u/$f" ]
  done
  expect "example station file is the bundled one" cmp -s "$source/data/ZEPHRA_LUND.IN" "$u/usr/share/zephra-lund/ZEPHRA_LUND.IN"
  for document in README.md:README.md tools/batch/README.md:README.batch.md \
                  docs/station-file.md:station-file.md; do
    expect "/usr/share/doc/zephra-lund/${document#*:}.gz is ${document%%:*}" \
      sh -c "gzip -dc '$u/usr/share/doc/zephra-lund/${document#*:}.gz' | cmp -s - '$source/${document%%:*}'"
  done
  for page in zephra_lund zephra_lund_batch; do
    for document in README.md README.batch.md station-file.md; do
      expect "man $page names /usr/share/doc/zephra-lund/$document.gz" \
        sh -c "gzip -dc '$u/usr/share/man/man1/$page.1.gz' |
               groff -man -Tascii -rHY=0 -rLL=2000n -P-c -P-b -P-u 2>/dev/null |
               grep -q 'zephra-lund/$document.gz'"
    done
  done
  for size in 16 32 48 128; do
    expect "${size}x$size icon is the drawn one" \
      cmp -s "$source/src/resources/images/zephra-lund-$size.png" "$u/usr/share/icons/hicolor/${size}x$size/apps/zephra-lund.png"
  done
  expect "control file names the fonts the window loads" \
    sh -c "dpkg-deb -f '$deb' Depends | grep -q 'fonts-wine' && dpkg-deb -f '$deb' Depends | grep -q 'fonts-liberation'"
  expect "control file recommends the launcher's notifier" \
    sh -c "dpkg-deb -f '$deb' Recommends | grep -q 'libnotify-bin'"
  expect "dpkg-shlibdeps found the Qt libraries" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'libqt6widgets6'"
  expect "package version is the project's" [ "$(dpkg-deb -f "$deb" Version)" = "$version" ]
  ;;
desktop)
  desktop-file-validate "$u"/usr/share/applications/*.desktop || fail=1
  launcher=$(sed -n 's/^Exec=//p' "$u"/usr/share/applications/*.desktop)
  expect "the menu entry starts the packaged launcher" [ -x "$u$launcher" ]
  icon=$(sed -n 's/^Icon=//p' "$u"/usr/share/applications/*.desktop)
  for size in 16x16 32x32 48x48 128x128; do
    expect "the menu entry's icon at $size" [ -f "$u/usr/share/icons/hicolor/$size/apps/$icon.png" ]
  done
  expect "the menu entry's icon, scalable" [ -f "$u/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]
  ;;
metainfo)
  appstreamcli validate --no-net "$u"/usr/share/metainfo/*.metainfo.xml || fail=1
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$u"/usr/share/metainfo/*.metainfo.xml)
  expect "the metainfo launches the packaged menu entry" [ -f "$u/usr/share/applications/$launchable" ]
  expect "the metainfo release is the package version" \
    grep -q "<release version=\"$version\"" "$u"/usr/share/metainfo/*.metainfo.xml
  ;;
lintian)
  lintian --fail-on error "$deb" >"$root/lintian" 2>&1
  status=$?
  cat "$root/lintian"
  expect "lintian ran and reports no error" [ "$status" -eq 0 ]
  expect "no E: lines" sh -c "! grep -q '^E:' '$root/lintian'"
  ;;
runs)
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$u/usr/bin/zephra_lund" --version 2>&1)
  expect "zephra_lund --version without a display" [ "$out" = "zephra_lund $version" ]
  out=$("$u/usr/bin/zephra_lund_batch" --version 2>&1)
  expect "zephra_lund_batch --version" [ "$out" = "zephra_lund_batch $version" ]
  "$u/usr/bin/zephra_lund_batch" --station "$u/usr/share/zephra-lund/ZEPHRA_LUND.IN" \
    "$here/data/worked_row.csv" >"$root/out.csv" 2>"$root/err"
  expect "worked row accepted (status 0)" [ $? -eq 0 ]
  expect "worked row gives the expected results" cmp -s "$here/data/worked_row.expected.csv" "$root/out.csv"
  expect "worked row: nothing on standard error" [ ! -s "$root/err" ]
  mkdir "$root/home"
  out=$(HOME=$root/home env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$u/usr/libexec/zephra-lund/zephra_lund_launcher" --version 2>&1)
  expect "launcher starts the packaged program" [ "$out" = "zephra_lund $version" ]
  expect "launcher made the station folder with the example station file" \
    cmp -s "$u/usr/share/zephra-lund/ZEPHRA_LUND.IN" "$root/home/ZEPHRA_LUND/ZEPHRA_LUND.IN"
  for page in zephra_lund zephra_lund_batch; do
    expect "man page $page(1) renders without warnings" \
      sh -c "MANWIDTH=80 man --warnings -l '$u/usr/share/man/man1/$page.1.gz' 2>&1 >/dev/null | (! grep .)"
  done
  ;;
*)
  echo "unknown check $check"; exit 2 ;;
esac
[ $fail -eq 0 ] && echo "PASS: $check"
exit $fail
