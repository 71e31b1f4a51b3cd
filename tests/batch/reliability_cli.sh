#!/usr/bin/env bash
# The batch tool's report file under sharing, limits, pipes and kills:
#   reliability_cli.sh BINARY DATA_DIR CASE
# Each case runs the real program and proves the report file holds whole reports
# only, with `--check-report`.
set -uo pipefail
binary=$(realpath "$1") data=$(realpath "$2") case=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
station=$data/station.in
fail=0
problem() { echo "FAIL ($case): $*"; fail=1; }

# N rows of one accepted observation with its own instant, under the header.
rows() {
  head -1 "$data/station_rows.csv"
  for ((i = 0; i < $1; i++)); do echo "20.0,12.0,T_w,15.0,QFE,,1005.0,no,2004-11-22T14:05:33+03:30"; done
}

# check_whole FILE REPORTS: every report whole and exactly REPORTS of them.
check_whole() {
  local out
  out=$("$binary" --check-report "$1")
  local status=$?
  [[ $status == 0 ]] || problem "check-report status $status: $out"
  [[ "$out" == *": $2 reports, $2 whole; 0 pieces not whole" ]] || problem "check-report: $out"
}

case $case in
  parallel)
    # Two runs append to one file at once: nothing lost, nothing torn.
    rows 3000 >rows.csv
    "$binary" --station "$station" --report shared.ou rows.csv >a.csv 2>a.err &
    a=$!
    "$binary" --station "$station" --report shared.ou rows.csv >b.csv 2>b.err &
    b=$!
    wait $a || problem "first run status $?: $(cat a.err)"
    wait $b || problem "second run status $?: $(cat b.err)"
    check_whole shared.ou 6000
    ;;
  file-size-limit)
    # A file-size limit stops the report part-way: a message, status 2, the CSV of
    # the rows so far, and the file cut back to whole reports.
    rows 40 >rows.csv
    (ulimit -f 24 && exec "$binary" --station "$station" --report limited.ou rows.csv >out.csv 2>err.txt)
    status=$?
    [[ $status == 2 ]] || problem "status $status, expected 2"
    grep -q "report file limited.ou could not be written; the run stops here" err.txt ||
      problem "no message: $(cat err.txt)"
    lines=$(wc -l <out.csv)
    reports=$(( $(wc -c <limited.ou) / 2000 ))
    ((lines >= 2)) || problem "CSV output lost: $lines lines"
    out=$("$binary" --check-report limited.ou)
    [[ $? == 0 ]] || problem "torn report: $out"
    n=$(grep -o '[0-9]* reports' <<<"$out" | cut -d' ' -f1)
    # The header, one row per whole report, and the failed row.
    [[ $lines == $((n + 2)) ]] || problem "$lines CSV lines for $n reports"
    ((n > 0 && n < 40)) || problem "$n reports ($reports)"
    ;;
  pipe)
    # The reports into standard output while it is a pipe.
    rows 2 >rows.csv
    "$binary" --station "$station" --report /dev/stdout rows.csv 2>err.txt | cat >piped.txt
    status=${PIPESTATUS[0]}
    [[ $status == 0 ]] || problem "status $status: $(cat err.txt)"
    [[ $(grep -c $'\r$' piped.txt) == 62 ]] || problem "$(grep -c $'\r$' piped.txt) report lines"
    grep -q '^location,elevation,' piped.txt || problem "no CSV output"
    ;;
  fifo)
    rows 2 >rows.csv
    mkfifo reports.fifo
    timeout 60 cat reports.fifo >from_fifo.ou &
    reader=$!
    timeout 60 "$binary" --station "$station" --report reports.fifo rows.csv >out.csv 2>err.txt ||
      problem "status $?: $(cat err.txt)"
    wait $reader
    check_whole from_fifo.ou 2
    ;;
  fifo-no-reader)
    # A FIFO no process reads: a message at once, not a hang, and no row run.
    rows 2 >rows.csv
    mkfifo reports.fifo
    timeout 20 "$binary" --station "$station" --report reports.fifo rows.csv >out.csv 2>err.txt
    status=$?
    [[ $status == 2 ]] || problem "status $status, expected 2"
    grep -q "report file reports.fifo: no process is reading from the FIFO" err.txt ||
      problem "message: $(cat err.txt)"
    [[ ! -s out.csv ]] || problem "rows were run"
    ;;
  endless-station)
    rows 1 >rows.csv
    timeout 120 "$binary" --station /dev/zero rows.csv >out.csv 2>err.txt
    status=$?
    [[ $status == 2 ]] || problem "status $status, expected 2"
    grep -q "station file /dev/zero: is not a regular file" err.txt ||
      problem "message: $(cat err.txt)"
    ;;
  kill)
    # SIGKILL in the middle of a long run leaves at most one partial report, at the
    # end; the next run closes it and appends whole reports after it.
    rows 200000 >rows.csv
    "$binary" --station "$station" --report killed.ou rows.csv >/dev/null 2>&1 &
    run=$!
    for ((i = 0; i < 200; i++)); do
      [[ -s killed.ou ]] && (($(stat -c %s killed.ou) > 200000)) && break
      sleep 0.05
    done
    kill -KILL $run
    wait $run 2>/dev/null
    before=$("$binary" --check-report killed.ou)
    partial=$(grep -c ': line ' <<<"$before")
    ((partial <= 1)) || problem "more than one partial report: $before"
    rows 2 >two.csv
    "$binary" --station "$station" --report killed.ou two.csv >/dev/null || problem "next run"
    after=$("$binary" --check-report killed.ou)
    [[ $(grep -c ': line ' <<<"$after") == "$partial" ]] || problem "after the next run: $after"
    # The new reports are the last 62 lines, whole.
    tail -n 62 killed.ou >last.ou
    check_whole last.ou 2
    ;;
  check-report)
    # The checker finds a torn report, text before the first, a missing line end.
    rows 3 >rows.csv
    "$binary" --station "$station" --report whole.ou rows.csv >/dev/null || problem "run"
    check_whole whole.ou 3
    { printf 'typed by hand\r\n'; head -c 3000 whole.ou; printf '\r\n'; cat whole.ou; head -c 100 whole.ou; } >torn.ou
    out=$("$binary" --check-report torn.ou)
    [[ $? == 1 ]] || problem "status for a torn file"
    # A report is 1789 bytes: text, one whole report and the start of the next,
    # three whole reports, then the first 100 bytes of one.
    expected="torn.ou: line 1: 1 line of text that is no report
torn.ou: line 33: report of 24 lines, not 31 whole lines
torn.ou: line 150: report of 6 lines, not 31 whole lines (a line without CR LF)
torn.ou: 6 reports, 4 whole; 3 pieces not whole"
    [[ "$out" == "$expected" ]] || problem "listing:
$out
expected:
$expected"
    "$binary" --check-report missing.ou >/dev/null 2>err.txt
    [[ $? == 2 ]] || problem "status for a missing file"
    ;;
  *)
    problem "unknown case"
    ;;
esac
exit $fail
