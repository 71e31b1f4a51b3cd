#!/usr/bin/env bash
# Compares a report file written by the program with a golden report of the same
# observation: one report of 31 CR LF lines, equal byte for byte except the left
# parts of the weekday, date and time lines (20, 22, 23, 24), which carry the clock.
#   check_report.sh <report file> <golden report>
set -euo pipefail
report=$1
golden=$2
[[ -f "$report" ]] || { echo "FAIL: no report file $report" >&2; exit 1; }
lines=$(wc -l <"$report")
[[ "$lines" == 31 ]] || { echo "FAIL: $lines lines, expected one report of 31" >&2; exit 1; }
if [[ $(grep -c $'\r$' "$report") != 31 ]]; then
  echo "FAIL: not every line ends with CR LF" >&2
  exit 1
fi
status=0
for n in $(seq 1 31); do
  got=$(sed -n "${n}p" "$report")
  want=$(sed -n "${n}p" "$golden")
  case $n in
    20)
      [[ "$got" == "Week   :   "* ]] || { echo "FAIL line $n: [$got]" >&2; status=1; } ;;
    22 | 23 | 24)
      [[ "${got:42}" == "${want:42}" ]] || {
        echo "FAIL line $n right part: [${got:42}] expected [${want:42}]" >&2
        status=1
      } ;;
    *)
      [[ "$got" == "$want" ]] || { echo "FAIL line $n: [$got] expected [$want]" >&2; status=1; } ;;
  esac
done
exit $status
