#!/bin/sh
# Runs the real zephra_lund_batch --tables: tables_cli.sh BINARY STATION FIRST_PAGE
# The pages for 880 hPa: status 0, the first page as printed, CR LF line ends, a form
# feed between pages; the CSV form; a bad pressure refused with status 2 and nothing
# on standard output.
binary=$1 station=$2 first=$3
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0
"$binary" --tables --station "$station" --pressure 880 >"$out" 2>"$err"
got=$?
if [ "$got" -ne 0 ]; then echo "exit status $got"; cat "$err"; fail=1; fi
size=$(wc -c <"$first")
if ! head -c "$size" "$out" | cmp -s - "$first"; then echo "first page differs"; fail=1; fi
if [ "$(head -c $((size + 1)) "$out" | tail -c 1)" != "$(printf '\f')" ]; then
  echo "no form feed after the first page"; fail=1
fi
pages=$(tr -cd '\f' <"$out" | wc -c)
if [ "$pages" -lt 10 ]; then echo "only $((pages + 1)) pages"; fail=1; fi
if [ "$(tr -cd '\n' <"$out" | wc -c)" -ne "$(tr -cd '\r' <"$out" | wc -c)" ]; then
  echo "a line without CR LF"; fail=1
fi

"$binary" --tables --station "$station" --pressure 880 --ventilated yes --csv >"$out" 2>"$err"
got=$?
if [ "$got" -ne 0 ]; then echo "--csv: exit status $got"; cat "$err"; fail=1; fi
header="dry_bulb_c,wet_bulb_c,vapour_pressure_hpa,relative_humidity_percent,dew_point_c,saturation_deficit_hpa,pressure_hpa,screen"
if [ "$(head -n 1 "$out" | tr -d '\r')" != "$header" ]; then echo "--csv: header"; fail=1; fi
if ! grep -q '^20.0,15.0,[0-9.]*,[0-9.]*,[0-9.-]*,[0-9.]*,880.0,ventilated' "$out"; then
  echo "--csv: no line for 20.0 / 15.0"; fail=1
fi

"$binary" --tables --station "$station" --pressure 1200 >"$out" 2>"$err"
got=$?
if [ "$got" -ne 2 ]; then echo "bad pressure: exit status $got"; fail=1; fi
if [ -s "$out" ]; then echo "bad pressure: standard output written"; fail=1; fi
if ! grep -qF -- "--pressure 1200: not a station pressure" "$err"; then
  echo "bad pressure: standard error lacks the reason"; cat "$err"; fail=1
fi
exit $fail
