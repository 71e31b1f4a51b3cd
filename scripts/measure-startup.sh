#!/usr/bin/env bash
# Start-up time and peak memory of zephra_lund under Xvfb, median of several runs.
#
#   scripts/measure-startup.sh [zephra_lund] [runs]
#
# Default program: build/release/src/shell/zephra_lund (the Release build:
#   cmake --preset release
#   cmake --build --preset release)
# Default runs: 9.
#
# Each run starts the program in a fresh <tmp>/ZEPHRA_LUND with the example station
# file, presses Return on the about dialog and Exit on the main window. Two sources
# of timing, both on CLOCK_MONOTONIC:
#   trace  ZL_TRACE_STARTUP=1 makes the program print
#          "zl-trace <stage> <seconds> <cpu seconds>" on standard error: main (entry
#          of main), platform-started (the application object made and the dialog
#          font loaded), about-shown (the about dialog's
#          window exists, just before it is shown), about-closed (its OK taken),
#          main-shown (the main window shown, before the loop's first message).
#          The processor time (std::clock) is shown too: on a busy machine the wall
#          times grow with the load, the processor time much less.
#   X      this script polls the X server (xdotool search --onlyvisible) from the
#          moment it starts the process until each window is mapped; the OK is
#          timed from just before the Return key is sent. These include the
#          polling interval (a few ms) and xdotool's own start-up.
# Peak memory is the maximum resident set size reported by /usr/bin/time -v.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(readlink -f "${1:-$root/build/release/src/shell/zephra_lund}")
runs=${2:-9}
[[ -x "$exe" ]] || { echo "no program at $exe (build the Release target first)" >&2; exit 1; }

if [[ -z "${ZL_MEASURE_INSIDE_XVFB:-}" ]]; then
  export ZL_MEASURE_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$exe" "$runs"
fi

export QT_QPA_PLATFORM=xcb
python3 - "$exe" "$runs" "$root/data/ZEPHRA_LUND.IN" <<'PYTHON'
import os, re, shutil, statistics, subprocess, sys, tempfile, time

exe, runs, station = sys.argv[1], int(sys.argv[2]), sys.argv[3]
ABOUT = r"^Zephra_Lund  Version 1\.3 {18}Tessavar"
MAIN = r"^Zephra_Lund  Version 1\.3 {28}Tessavar"


def visible(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def wait_visible(title, process, log, limit=30.0):
    start = time.monotonic()
    while time.monotonic() - start < limit and process.poll() is None:
        window = visible(title)
        if window:
            return window, time.monotonic()
        time.sleep(0.001)
    process.kill()
    process.wait()
    log.seek(0)
    raise SystemExit("window %r never appeared (exit status %s); its standard error:\n%s"
                     % (title, process.returncode, log.read()))


def one_run():
    work = tempfile.mkdtemp(prefix="zl-measure-")
    folder = os.path.join(work, "ZEPHRA_LUND")
    os.mkdir(folder)
    shutil.copy(station, os.path.join(folder, "ZEPHRA_LUND.IN"))
    env = dict(os.environ, ZL_TRACE_STARTUP="1")
    log = tempfile.TemporaryFile(mode="w+")
    started = time.monotonic()
    process = subprocess.Popen(["/usr/bin/time", "-v", exe], cwd=folder, env=env,
                               stdin=subprocess.DEVNULL, stderr=log, text=True)
    about, about_seen = wait_visible(ABOUT, process, log)
    subprocess.run(["xdotool", "windowfocus", "--sync", about], check=True)
    ok_sent = time.monotonic()
    subprocess.run(["xdotool", "key", "Return"], check=True)
    main, main_seen = wait_visible(MAIN, process, log)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", main],
                              capture_output=True, text=True, check=True).stdout
    size = dict(line.split("=") for line in geometry.split())
    width, height = int(size["WIDTH"]), int(size["HEIGHT"])
    # Exit: centre of the button at 460, 299 of the 485 x 308 dialog units.
    subprocess.run(["xdotool", "mousemove", "--window", main, "--sync",
                    str(460 * width // 485), str(299 * height // 308), "click", "1"], check=True)
    process.wait(timeout=60)
    log.seek(0)
    err = log.read()
    shutil.rmtree(work)
    if process.returncode != 0:
        raise SystemExit("exit status %d\n%s" % (process.returncode, err))
    trace, cpu = {}, {}
    for m in re.finditer(r"^zl-trace (\S+) ([0-9.]+) ([0-9.]+)$", err, re.M):
        trace[m.group(1)] = float(m.group(2))
        cpu[m.group(1)] = float(m.group(3))
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", err).group(1))
    return {
        "trace: start -> main() entered": (trace["main"] - started) * 1000,
        "trace: main() -> platform started": (trace["platform-started"] - trace["main"]) * 1000,
        "trace: platform -> about shown": (trace["about-shown"] - trace["platform-started"]) * 1000,
        "trace: start -> about shown": (trace["about-shown"] - started) * 1000,
        "trace: about OK -> main shown": (trace["main-shown"] - trace["about-closed"]) * 1000,
        "cpu: start -> about shown": cpu["about-shown"] * 1000,
        "cpu: about OK -> main shown": (cpu["main-shown"] - cpu["about-closed"]) * 1000,
        "X: start -> about mapped": (about_seen - started) * 1000,
        "X: Return sent -> main mapped": (main_seen - ok_sent) * 1000,
        "peak memory (MB)": rss / 1024.0,
    }


results = [one_run() for _ in range(runs)]
print("zephra_lund start-up, %d runs, median (min .. max): %s" % (runs, exe))
for key in results[0]:
    values = [r[key] for r in results]
    unit = "" if "MB" in key else " ms"
    print("  %-32s %7.1f%s   (%.1f .. %.1f)" % (key, statistics.median(values), unit,
                                                min(values), max(values)))
PYTHON
