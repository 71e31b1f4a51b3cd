#!/usr/bin/env bash
# Lays out the Windows programs and makes the zip and the installer:
#   windows-dist.sh <version> <zephra_lund.exe> <zephra_lund_batch.exe> <icon> <out dir>
#                   <publisher> <mutex name>
# gives <out dir>/zephra_lund-<version>-win64.zip and zephra_lund-<version>-setup.exe.
# Both hold the folder ZEPHRA_LUND with the two programs, the example station file,
# README.txt and LICENSE.txt (CR LF line ends). Started in that folder, the program
# finds its station file through ..\ZEPHRA_LUND\ZEPHRA_LUND.IN and writes its report
# there. The installer shows the licence as a page (each paragraph one line, which its
# page wraps) and finds a running program by the named mutex it holds.
set -euo pipefail
version=$1 program=$2 batch=$3 icon=$4 out=$5 publisher=$6 mutex=$7
# The four numbers of a Windows version resource: 1.3 is 1.3.0.0.
IFS=. read -r major minor patch _ <<<"$version.0.0"
version_words=$major.$minor.${patch:-0}.0
root=$(cd "$(dirname "$0")/.." && pwd)
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage/ZEPHRA_LUND"
cp "$program" "$batch" "$stage/ZEPHRA_LUND/"
cp "$root/data/ZEPHRA_LUND.IN" "$stage/ZEPHRA_LUND/ZEPHRA_LUND.IN"
cp "$icon" "$stage/zephra-lund.ico"
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$root/packaging/windows/README.txt" \
  >"$stage/ZEPHRA_LUND/README.txt"
sed -e 's/$/\r/' "$root/LICENSE" >"$stage/ZEPHRA_LUND/LICENSE.txt"
# The licence page: paragraphs joined into lines, blank lines between them kept.
awk 'NF { line = line (line == "" ? "" : " ") $0; next }
     { if (line != "") print line; line = ""; print "" }
     END { if (line != "") print line }' "$root/LICENSE" | sed -e 's/$/\r/' \
  >"$stage/licence-page.txt"
copyright=$(grep -m 1 '^Copyright ' "$root/LICENSE")

zip=$out/zephra_lund-$version-win64.zip
python3 - "$stage" "$zip" <<'PY'
import os, sys, zipfile
stage, target = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(target + ".part", "w", zipfile.ZIP_DEFLATED) as archive:
    for name in ["zephra_lund.exe", "zephra_lund_batch.exe", "ZEPHRA_LUND.IN", "README.txt",
                 "LICENSE.txt"]:
        info = zipfile.ZipInfo("ZEPHRA_LUND/" + name, date_time=(2026, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(stage, "ZEPHRA_LUND", name), "rb") as f:
            archive.writestr(info, f.read())
os.replace(target + ".part", target)
PY

makensis -V2 -DVERSION="$version" -DVERSION_WORDS="$version_words" -DPUBLISHER="$publisher" \
  -DCOPYRIGHT="$copyright" -DRUNNING_MUTEX="$mutex" -DSTAGE="$stage" \
  -DOUTFILE="$out/zephra_lund-$version-setup.exe" "$root/packaging/windows/zephra_lund.nsi" >/dev/null
echo "$zip"
echo "$out/zephra_lund-$version-setup.exe"
