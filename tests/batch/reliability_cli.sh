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

# N rows of one accepted observation, each at its own minute (so that no report is
# another's twice), under the header.
rows() {
  head -1 "$data/station_rows.csv"
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) {
    d = int(i / 1440); printf "20.0,12.0,T_w,15.0,QFE,,1005.0,no,2004-%02d-%02dT%02d:%02d:33+03:30\n",
      1 + int(d / 28), 1 + d % 28, int(i % 1440 / 60), i % 60 } }'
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
    # Two runs append to one file at once, each in two chunks of reports (4096 rows
    # and the rest): nothing lost, nothing torn.
    rows 4500 >rows.csv
    "$binary" --station "$station" --report shared.ou rows.csv >a.csv 2>a.err &
    a=$!
    "$binary" --station "$station" --report shared.ou rows.csv >b.csv 2>b.err &
    b=$!
    wait $a || problem "first run status $?: $(cat a.err)"
    wait $b || problem "second run status $?: $(cat b.err)"
    check_whole shared.ou 9000
    ;;
  file-size-limit)
    # The reports of a chunk go in together: the first chunk (4096 rows) fits under
    # the file-size limit, the second does not. The run stops with the reason and
    # status 2, the file keeps exactly the first chunk's reports, and the CSV lists
    # those rows and the row whose report failed, no row whose report is missing.
    rows 6000 >rows.csv
    (ulimit -f 9000 && exec "$binary" --station "$station" --report limited.ou rows.csv \
      >out.csv 2>err.txt)
    status=$?
    [[ $status == 2 ]] || problem "status $status, expected 2"
    grep -q "line 4098: report file limited.ou could not be written: File too large; the run stops here" \
      err.txt || problem "no message: $(cat err.txt)"
    check_whole limited.ou 4096
    lines=$(wc -l <out.csv)
    [[ $lines == 4098 ]] || problem "$lines CSV lines, expected the header, 4096 rows and the failed one"
    tail -n 1 out.csv | grep -q "Error : Report File limited.ou Could Not Be Written" ||
      problem "last row: $(tail -n 1 out.csv)"
    ;;
  held-lock)
    # Another program holds the report file's lock (this shell, on descriptor 9):
    # the run says that it waits after a second, gives up after --wait seconds with
    # the reason and status 2, and writes nothing.
    rows 2 >rows.csv
    printf 'earlier\r\n' >held.ou
    exec 9>>held.ou
    flock 9
    "$binary" --station "$station" --wait 2 --report held.ou rows.csv >out.csv 2>err.txt 9>&-
    status=$?
    [[ $status == 2 ]] || problem "status $status, expected 2"
    [[ $(head -n 1 err.txt) == "zephra_lund_batch: waiting for another program to release the report file held.ou" ]] ||
      problem "no waiting line first: $(cat err.txt)"
    grep -q "report file held.ou could not be written: another program holds the report file; the run stops here" \
      err.txt || problem "no reason: $(cat err.txt)"
    [[ $(cat held.ou) == $'earlier\r' ]] || problem "the file changed"
    # Released while a run waits: the run goes on and appends its reports.
    "$binary" --station "$station" --report held.ou rows.csv >out.csv 2>err.txt 9>&- &
    run=$!
    for ((i = 0; i < 600; i++)); do
      grep -q "waiting for another program" err.txt && break
      sleep 0.05
    done
    flock -u 9
    exec 9>&-
    wait $run || problem "status $? after the lock was released: $(cat err.txt)"
    tail -n +2 held.ou >reports.ou
    check_whole reports.ou 2
    ;;
  pipe)
    # The reports into a pipe of their own while the CSV goes to a file.
    rows 2 >rows.csv
    { "$binary" --station "$station" --report /dev/fd/3 rows.csv 3>&1 >out.csv 2>err.txt; } |
      cat >piped.txt
    status=${PIPESTATUS[0]}
    [[ $status == 0 ]] || problem "status $status: $(cat err.txt)"
    [[ $(grep -c $'\r$' piped.txt) == 62 ]] || problem "$(grep -c $'\r$' piped.txt) report lines"
    grep -q '^location,elevation,' out.csv || problem "no CSV output"
    ;;
  same-file)
    # The report may not be the input, nor standard output where the CSV goes.
    rows 2 >rows.csv
    cp rows.csv before.csv
    "$binary" --station "$station" --report rows.csv rows.csv >out.csv 2>err.txt
    [[ $? == 2 ]] || problem "input: status, expected 2"
    grep -q "report file rows.csv: is the input file rows.csv; give the reports a file of their own" err.txt ||
      problem "input: message: $(cat err.txt)"
    cmp -s rows.csv before.csv || problem "the input changed"
    "$binary" --station "$station" --report /dev/stdout rows.csv 2>err.txt | cat >piped.txt
    [[ ${PIPESTATUS[0]} == 2 ]] || problem "piped standard output: status, expected 2"
    grep -q "report file /dev/stdout: is standard output, where the CSV goes" err.txt ||
      problem "standard output: message: $(cat err.txt)"
    "$binary" --station "$station" --report out.csv rows.csv >out.csv 2>err.txt
    [[ $? == 2 ]] || problem "redirected standard output: status, expected 2"
    grep -q "report file out.csv: is standard output" err.txt || problem "$(cat err.txt)"
    [[ ! -s out.csv ]] || problem "rows were run"
    ;;
  fifo)
    # The run waits for a reader, says so, and goes on when one comes.
    rows 2 >rows.csv
    mkfifo reports.fifo
    timeout 120 "$binary" --station "$station" --report reports.fifo rows.csv >out.csv 2>err.txt &
    run=$!
    for ((i = 0; i < 1200; i++)); do
      grep -q "waiting for a process to read reports.fifo" err.txt && break
      sleep 0.05
    done
    [[ $(cat err.txt) == "zephra_lund_batch: waiting for a process to read reports.fifo" ]] ||
      problem "no waiting line: $(cat err.txt)"
    timeout 60 cat reports.fifo >from_fifo.ou
    wait $run || problem "status $?: $(cat err.txt)"
    check_whole from_fifo.ou 2
    ;;
  fifo-no-reader)
    # A FIFO no process reads: the waiting line, then after --wait seconds the
    # message and status 2, and no row run.
    rows 2 >rows.csv
    mkfifo reports.fifo
    timeout 60 "$binary" --station "$station" --wait 2 --report reports.fifo rows.csv >out.csv 2>err.txt
    status=$?
    [[ $status == 2 ]] || problem "status $status, expected 2"
    expected="zephra_lund_batch: waiting for a process to read reports.fifo
zephra_lund_batch: report file reports.fifo: no process is reading from the FIFO
zephra_lund_batch: rows.csv: 0 rows read, 0 accepted, 0 rejected, 0 skipped, 0 reports appended"
    [[ $(cat err.txt) == "$expected" ]] || problem "message: $(cat err.txt)"
    [[ ! -s out.csv ]] || problem "rows were run"
    ;;
  reader-closes)
    # A FIFO whose reader stops early (after 5 MB, inside the first chunk's reports of
    # 4096 x 1789 bytes; after 12 MB, inside the second's): no signal kills the run, it
    # stops with the message and status 2, and the CSV keeps the rows of the chunks
    # whose reports went out whole, then the row whose report failed.
    rows 9000 >rows.csv
    for bytes in 5000000 12000000; do
      rm -f reports.fifo && mkfifo reports.fifo
      "$binary" --station "$station" --wait 60 --report reports.fifo rows.csv >out.csv 2>err.txt &
      run=$!
      head -c $bytes reports.fifo >got.ou
      wait $run
      status=$?
      [[ $status == 2 ]] || problem "$bytes: status $status, expected 2"
      kept=$(( bytes / (4096 * 1789) * 4096 ))
      grep -q "line $(( kept + 2 )): report file reports.fifo: the reader closed it; the run stops here" \
        err.txt || problem "$bytes: message: $(cat err.txt)"
      lines=$(wc -l <out.csv)
      [[ $lines == $(( kept + 2 )) ]] || problem "$bytes: $lines CSV lines, expected $(( kept + 2 ))"
      [[ $(grep -c ',$' out.csv) == "$kept" ]] || problem "$bytes: accepted rows: $(grep -c ',$' out.csv)"
      tail -n 1 out.csv | grep -q "Error : Report File reports.fifo Could Not Be Written" ||
        problem "$bytes: last row: $(tail -n 1 out.csv)"
      head -c $(( kept * 1789 )) got.ou >whole.ou
      check_whole whole.ou $kept
    done
    ;;
  summary)
    # Off a terminal the counts still reach standard error: one summary line after a
    # run that rejected or skipped a row.
    { rows 3; echo ",,,,,,,,"; echo "20.0,12.0,T_w,15.0,QFE,,1100.0,no,2004-11-22T14:05:33+03:30"; } >rows.csv
    "$binary" --station "$station" --report summary.ou rows.csv >out.csv 2>err.txt
    status=$?
    [[ $status == 1 ]] || problem "status $status, expected 1"
    [[ $(tail -n 1 err.txt) == "zephra_lund_batch: rows.csv: 5 rows read, 3 accepted, 1 rejected, 1 skipped, 3 reports appended" ]] ||
      problem "summary: $(cat err.txt)"
    grep -q $'\r' err.txt && problem "a progress line off a terminal"
    "$binary" --station "$station" --report summary.ou <(rows 2) >out.csv 2>err.txt
    [[ $? == 0 && ! -s err.txt ]] || problem "all accepted: $(cat err.txt)"
    ;;
  endless-csv)
    # A CSV line that never ends is given up after 64 MiB, naming the line.
    timeout 120 "$binary" /dev/zero >out.csv 2>err.txt
    status=$?
    [[ $status == 2 ]] || problem "header: status $status, expected 2"
    grep -q "/dev/zero: line 1: the line does not end within 64 MiB" err.txt ||
      problem "header: message: $(cat err.txt)"
    { rows 2; head -c 70000000 /dev/zero; } >endless.csv
    timeout 120 "$binary" --station "$station" endless.csv >out.csv 2>err.txt
    status=$?
    [[ $status == 2 ]] || problem "row: status $status, expected 2"
    grep -q "endless.csv: line 4: the line does not end within 64 MiB; nothing after it is read" err.txt ||
      problem "row: message: $(cat err.txt)"
    [[ $(wc -l <out.csv) == 3 ]] || problem "the rows before were not written"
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
    partial=$(grep ': line [0-9]' <<<"$before" | grep -vc 'written twice')
    ((partial <= 1)) || problem "more than one partial report: $before"
    rows 2 >two.csv
    "$binary" --station "$station" --report killed.ou two.csv >/dev/null || problem "next run"
    after=$("$binary" --check-report killed.ou)
    [[ $(grep ': line [0-9]' <<<"$after" | grep -vc 'written twice') == "$partial" ]] ||
      problem "after the next run: $after"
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
    # three whole reports (the first of them the first report again), then the first
    # 100 bytes of one.
    expected="torn.ou: line 1: 1 line of text that is no report
torn.ou: line 33: report of 24 lines, not 31 whole lines
torn.ou: line 57: the station, date and time of the report at line 2: written twice
torn.ou: line 150: report of 6 lines, not 31 whole lines (a line without CR LF)
torn.ou: line ends: CR LF
torn.ou: 1 report written twice
torn.ou: 6 reports, 4 whole; 3 pieces not whole"
    [[ "$out" == "$expected" ]] || problem "listing:
$out
expected:
$expected"
    # A stray line end after a whole report is named, the report counted whole; a
    # report with the station, date and time of an earlier one is named, and the
    # status stays that of the pieces.
    rows 1 >one.csv
    "$binary" --station "$station" --report one.ou one.csv >/dev/null || problem "run"
    { cat one.ou; printf '\r\n'; cat one.ou; } >stray.ou
    out=$("$binary" --check-report stray.ou)
    [[ $? == 1 ]] || problem "status for a stray line end"
    expected="stray.ou: line 32: 1 stray line end after a whole report
stray.ou: line 33: the station, date and time of the report at line 1: written twice
stray.ou: line ends: CR LF
stray.ou: 1 report written twice
stray.ou: 2 reports, 2 whole; 1 pieces not whole"
    [[ "$out" == "$expected" ]] || problem "stray listing:
$out
expected:
$expected"
    # LF alone is read as CR LF is, and named.
    sed 's/\r$//' whole.ou >lf.ou
    out=$("$binary" --check-report lf.ou)
    [[ "$out" == "lf.ou: line ends: LF alone
lf.ou: 3 reports, 3 whole; 0 pieces not whole" ]] || problem "LF file: $out"
    { cat whole.ou; cat lf.ou; } >mixed.ou
    out=$("$binary" --check-report mixed.ou)
    # The LF copies are the same reports as the CR LF ones.
    [[ "$out" == "mixed.ou: line 94: the station, date and time of the report at line 1: written twice
mixed.ou: line 125: the station, date and time of the report at line 32: written twice
mixed.ou: line 156: the station, date and time of the report at line 63: written twice
mixed.ou: line ends: CR LF (93 lines) and LF alone (93 lines)
mixed.ou: 3 reports written twice
mixed.ou: 6 reports, 6 whole; 0 pieces not whole" ]] || problem "mixed file: $out"
    "$binary" --check-report missing.ou >/dev/null 2>err.txt
    [[ $? == 2 ]] || problem "status for a missing file"
    ;;
  resume)
    # A run killed once its report file has grown, then the same rows again with
    # --resume: every report is in the file once, and every row of the second run's
    # output is accepted with its report there.
    rows 100000 >rows.csv
    "$binary" --station "$station" --report killed.ou rows.csv >first.csv 2>/dev/null &
    run=$!
    # Waits on the file's size: tail (following the file as it grows) prints once it
    # holds more than 300000 bytes; the run goes on writing, so tail then ends.
    timeout 240 tail -c +300001 -F killed.ou 2>/dev/null | head -c 1 >/dev/null
    kill -KILL $run 2>/dev/null
    wait $run 2>/dev/null
    (($(wc -l <first.csv) < 100001)) || problem "the run ended before the kill"
    "$binary" --station "$station" --report killed.ou --resume rows.csv >second.csv 2>second.err
    [[ $? == 0 ]] || problem "resumed run status: $(cat second.err)"
    out=$("$binary" --check-report killed.ou)
    grep -q "written twice" <<<"$out" && problem "a report twice: $(grep -m 3 twice <<<"$out")"
    [[ "$out" == *": "*" reports, 100000 whole; "[01]" pieces not whole" ]] ||
      problem "not every row's report once: $(tail -n 1 <<<"$out")"
    [[ $(grep -c ',$' second.csv) == 100000 ]] || problem "not every row accepted"
    grep -q "^zephra_lund_batch: [0-9]* reports already in killed.ou not appended again (--resume)$" \
      second.err || problem "no count of the reports skipped: $(cat second.err)"
    ;;
  resume-fifo)
    # --resume reads the reports of FILE first: a FIFO there is refused at once,
    # before any wait for a reader.
    rows 2 >rows.csv
    mkfifo reports.fifo
    "$binary" --station "$station" --report reports.fifo --resume rows.csv >out.csv 2>err.txt
    [[ $? == 2 ]] || problem "status for a FIFO"
    [[ "$(cat err.txt)" == "zephra_lund_batch: report file reports.fifo: not a regular file" ]] ||
      problem "message: $(cat err.txt)"
    ;;
  *)
    problem "unknown case"
    ;;
esac
exit $fail
