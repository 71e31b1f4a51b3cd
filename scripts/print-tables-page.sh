#!/usr/bin/env bash
# Prints the first page of the station's tables (the station card) as an observer
# would, to a picture: the tables file as the batch tool writes it, its page 1 printed
# by enscript on A4 in its own Courier 10 pt without a page header (the page carries
# its own), ps2pdf to PDF, pdftoppm to PNG.
#
#   scripts/print-tables-page.sh [zephra_lund_batch] [output.png]
#
# Default program: build/release/tools/batch/zephra_lund_batch (`make run` builds it);
# default picture: docs/tables-page.png. The station is the example station file
# data/ZEPHRA_LUND.IN at 880 hPa, screen not ventilated.
# Needs the Debian packages enscript, ghostscript (ps2pdf) and poppler-utils (pdftoppm).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
batch=$(readlink -f "${1:-$root/build/release/tools/batch/zephra_lund_batch}")
output=$(readlink -f "${2:-$root/docs/tables-page.png}")
pressure=880
resolution=100  # pixels per inch of the picture: A4 becomes 827 x 1169

for tool in enscript ps2pdf pdftoppm; do
  command -v "$tool" >/dev/null || {
    echo "print-tables-page.sh: $tool is missing (apt-get install enscript ghostscript poppler-utils)" >&2
    exit 2
  }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$batch" --tables --station "$root/data/ZEPHRA_LUND.IN" --pressure "$pressure" \
  > "$work/ZEPHRA_LUND.TB"
# The file as it is, CR LF line ends and form feeds between pages; page 1 only.
enscript --quiet --no-header --media=A4 --font=Courier10 --pages=1 \
  --output="$work/page.ps" "$work/ZEPHRA_LUND.TB"
ps2pdf -sPAPERSIZE=a4 "$work/page.ps" "$work/page.pdf"
pdftoppm -png -r "$resolution" -singlefile -gray "$work/page.pdf" "$work/page"
mv "$work/page.png" "$output"
echo "$output"
