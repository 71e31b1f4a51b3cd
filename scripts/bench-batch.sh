#!/bin/sh
# Measures zephra_lund_batch over generated observations, CSV in and CSV out: first
# the instructions per row with one thread under callgrind (the run of 40000 rows less
# the run of 20000, over 20000: what a row costs, start-up left out), overall and by
# part; then the rates with one thread and with one per core, and the psychrolib npm
# package (the library people would otherwise script) computing the humidity
# quantities of the same rows in one Node.js process, and their ratio; then the rates
# with and without --report (and the instructions per row with it, beside the row's).
#   scripts/bench-batch.sh [ROWS] [BUILD_DIR]
# ROWS defaults to 1000000; BUILD_DIR to build/release (the release preset, built with
# -DZL_BUILD_BENCHMARKS=ON). psychrolib is installed with npm into BUILD_DIR/psychrolib
# the first time. When the phase benchmark is built, also the time per row of
# parsing, computing and formatting.
set -eu
rows=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build/release}
binary=$build/tools/batch/zephra_lund_batch
[ -x "$binary" ] || { echo "no $binary: build it first:" >&2
  echo "  cmake --preset release && cmake --build --preset release --target zephra_lund_batch batch_bench" >&2
  exit 2; }
command -v node >/dev/null && command -v npm >/dev/null ||
  { echo "node and npm are needed for the comparison (scripts/install-deps.sh)" >&2; exit 2; }
peer=$build/psychrolib
if [ ! -f "$peer/node_modules/psychrolib/package.json" ]; then
  mkdir -p "$peer"
  (cd "$peer" && npm install --no-save --no-audit --no-fund --silent psychrolib@1.1.1 >&2)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/observations.csv

# Observations over the modes and elements, with pressures near the expected station
# pressure so that most rows pass; a few rows fail a check on purpose.
python3 "$root/scripts/batch-rows.py" "$rows" "$input"

# Instructions per row: callgrind counts instructions, which do not swing with the
# load of a shared machine as times do. The parts are told by function name.
if command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null; then
  python3 - "$binary" "$work" "$input" "$rows" <<'PY'
import os, re, subprocess, sys
binary, work, source, rows = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
lines = open(source).read().splitlines(True)
if rows < 40000:
    sys.exit("instructions per row: needs at least 40000 rows")

PARTS = [  # (part, patterns of function names), the first that matches
    ("formulas", r"zl::(SaturationPressure|DryBulbSaturation|WaterSaturationAt|DryBulbWaterSaturation|"
                 r"Psychrometr|Humidity(From|Result)|"
                 r"RelativeHumidityFrom|DewPointFrom|FrostPointFrom|WetBulbFrom|VirtualTemperature|"
                 r"AirDensity|BarometerCorrection\(|ExpectedStationPressure|LocalGravity|MakeLatitudeTerms|"
                 r"Geopotential|GeometricHeight|SeaLevelPressure|AltimeterSetting|Height850|"
                 r"\(anonymous namespace\)::(Geometry|NormalGravity|CommonOutputs|Latitude|"
                 r"FromRelativeHumidity|DewPointNewton|SaturationGrid|SaturationBounds))"
                 r"|/math/|libm\.so"),
    ("fixed-field writing", r"zl::(WriteSmallFixed|WriteFields|WriteTextField|\(anonymous namespace\)::"
                            r"(FormatFixed|FormatSmallFixed|FormatInteger|RunWrite|RoundScaled))"),
    ("typed-text reading and checks", r"zl::(ReadFields|ReadFixedField|ReadIntegerField|ReadTextField|"
                                      r"\(anonymous namespace\)::(ParseFixed|ParseInteger|RunRead|"
                                      r"TakeNumericField|ReadAndCheck|Check|ReadTyped|ReadReal|"
                                      r"ReadWhole))|from_chars|strto"),
    ("CSV writing", r"zl::batch::(WriteCsv|AppendCsvField|EndCsvRecord|FlushCsvWriter|"
                    r"WriteResultRow|BeginCsvRecord|PutCsv|CsvFieldsAt|\(anonymous namespace\)::(PutCsvField|"
                    r"PutResult|PutShownNumber|WriteHead|Room|WriteResult|WriteOut))|fwrite|_IO_"),
    ("CSV reading", r"zl::batch::(ReadCsvRecord|ReadRow|ReadDecimalMarks|CsvRecord::|ParseObservedAt|"
                    r"EqualsIgnoringCase|TrimBlanks|\(anonymous namespace\)::(ReadBareRest|Refill|"
                    r"ReadChunk|TakeLineEnd|EveryCellEmpty))|tolower|fread"),
    ("row adapter and core glue", r"zl::batch::|zl::(ApplyObservation|ShownText|ShowDateTime|"
                                  r"\(anonymous namespace\)::(ShowResults|ComputeQuantities|"
                                  r"Show|Fail|Prepare))"),
    ("memory copies and fills (libc)", r"mem(cpy|move|set|cmp)|str(len|cmp)"),
]

def profile(count, extra=()):
    path = "%s/rows%d.csv" % (work, count)
    with open(path, "w") as out:
        out.writelines(lines[:count + 1])
    outfile = "%s/callgrind%d.out" % (work, count)
    status = subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=no",
                             "--callgrind-out-file=" + outfile, binary, "--jobs", "1",
                             *extra, path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    if status not in (0, 1):  # 1: some rows were rejected, as some are on purpose
        sys.exit("zephra_lund_batch under callgrind: exit %d" % status)
    text = subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100", outfile],
                          capture_output=True, text=True, check=True).stdout
    total = int(re.search(r"([\d,]+) +\(100\.0%\) +PROGRAM TOTALS", text).group(1).replace(",", ""))
    functions = {}
    for line in text.splitlines():
        match = re.match(r"\s*([\d,]+) +\([ \d.]+%\) +(\S.*)$", line)
        if match and "PROGRAM TOTALS" not in line:
            functions[match.group(2)] = int(match.group(1).replace(",", ""))
    return total, functions

small_total, small = profile(20000)
large_total, large = profile(40000)
per_part = {name: 0.0 for name, _ in PARTS}
other = 0.0
for function in set(small) | set(large):
    cost = (large.get(function, 0) - small.get(function, 0)) / 20000.0
    for name, pattern in PARTS:
        if re.search(pattern, function):
            per_part[name] += cost
            break
    else:
        other += cost
print("instructions per row, --jobs 1 (callgrind, 40000 rows less 20000 rows): %.0f"
      % ((large_total - small_total) / 20000.0))
for name, _ in PARTS:
    print("  %-32s %7.0f" % (name, per_part[name]))
print("  %-32s %7.0f" % ("everything else", other))

# The same with each accepted row's report appended to a file: what a report costs
# on top of its row (composing it and its date and time lines, the appends).
reports = "%s/callgrind-reports.ou" % work
with_report = []
for count in (20000, 40000):
    if os.path.exists(reports):
        os.remove(reports)
    with_report.append(profile(count, ["--report", reports])[0])
os.remove(reports)
per_row = (large_total - small_total) / 20000.0
per_row_with = (with_report[1] - with_report[0]) / 20000.0
print("instructions per row with --report, --jobs 1: %.0f (%.2f times the row without)"
      % (per_row_with, per_row_with / per_row))
PY
else
  echo "instructions per row: valgrind is not installed (scripts/install-deps.sh)"
fi

echo "input: $rows rows, $(wc -c <"$input") bytes; $(nproc) cores; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# Wall-clock time, CPU time (user + system) and peak memory of each program, CSV file
# in, CSV file out, one after the other on the same rows.
python3 - "$binary" "$input" "$work/out.csv" "$rows" "$root/scripts/psychrolib-rows.js" "$peer" <<'PY'
import resource, subprocess, sys, time
binary, source, target, rows, peer_script, peer_dir = sys.argv[1:7]
rows = int(rows)

def run(name, command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(target, "wb") as out:
        status = subprocess.run(command, stdout=out).returncode
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    print("%-32s exit %d  wall %7.3f s  %9.0f rows/s   cpu %7.3f s  peak %7.0f MiB" % (
        name, status, wall, rows / wall, cpu, after.ru_maxrss / 1024.0))
    return rows / wall

one = run("zephra_lund_batch --jobs 1", [binary, "--jobs", "1", source])
default = run("zephra_lund_batch (default jobs)", [binary, source])
peer = run("psychrolib 1.1.1 (node)", ["node", peer_script, peer_dir, source])
print("ratio to psychrolib: %.2f with --jobs 1, %.2f with the default" % (one / peer, default / peer))
PY

# The same rows with and without --report, side by side. A report is about 1.8 kB,
# so this comparison takes at most the first 100000 rows (about 180 MB of reports).
report_rows=$(( rows < 100000 ? rows : 100000 ))
head -n $((report_rows + 1)) "$input" >"$work/report-input.csv"
python3 - "$binary" "$work/report-input.csv" "$work/out.csv" "$report_rows" "$work/reports.ou" <<'PY'
import os, resource, subprocess, sys, time
binary, source, target, rows, reports = sys.argv[1:6]
rows = int(rows)

# The best of three, by wall clock and by CPU time (user + system, which holds the
# system calls of the report appends): on a shared machine the wall clock also
# counts the waits for a core. The runs with and without alternate, so that a
# change of the machine's load falls on both alike.
def once(extra):
    if os.path.exists(reports):
        os.remove(reports)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(target, "wb") as out:
        status = subprocess.run([binary] + extra + [source], stdout=out).returncode
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if status not in (0, 1):
        sys.exit("zephra_lund_batch exit %d" % status)
    if os.path.exists(reports):
        os.remove(reports)
    return rows / wall, rows / max(cpu, 1e-6)

def rates(jobs):
    best = {"without": [0.0, 0.0], "with": [0.0, 0.0]}
    for _ in range(3):
        for name, extra in (("without", jobs), ("with", jobs + ["--report", reports])):
            wall, cpu = once(extra)
            best[name] = [max(best[name][0], wall), max(best[name][1], cpu)]
    return best["without"], best["with"]

print("report file, %d rows, best of 3:" % rows)
for jobs in (["--jobs", "1"], []):
    name = "--jobs 1" if jobs else "default jobs"
    without, with_report = rates(jobs)
    print("  %-13s %9.0f rows/s without --report  %9.0f rows/s with  (%.2f of the rate without)"
          % (name, without[0], with_report[0], with_report[0] / without[0]))
    print("  %-13s %9.0f rows per CPU second without  %9.0f with  (%.2f)"
          % ("", without[1], with_report[1], with_report[1] / without[1]))
PY

if [ -x "$build/bench/batch_bench" ]; then
  # Per row, one thread: parsing, computing, formatting.
  "$build/bench/batch_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    2>/dev/null | grep -E "^Benchmark|_median"
fi
