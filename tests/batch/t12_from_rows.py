#!/usr/bin/env python3
"""--t12-from-rows against an independent fill of the t12 column.

Hourly rows of two stations over five days, some a few minutes off the hour, a few
refused (a pressure that is no number), a few without a barometer and a few with t12
typed, in shuffled order (fixed seed). Run once with empty t12 cells and
--t12-from-rows (from the file and through a pipe), and once without the option on the
same rows whose t12 this script filled: the outputs must be equal.
This script's rule: an accepted row's empty t12 takes the dry bulb of the same station's
accepted row whose observed_at lies 12 h +- 10 min before, wherever it stands in the
input (before or after the row), the one nearest to 12 h, of two as near the later
row in the input.

usage: t12_from_rows.py PROGRAM
"""
import datetime
import os
import random
import subprocess
import sys
import tempfile

HEADER = ("location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,"
          "humidity_element,humidity,barometer_mode,barometer_temperature,pressure,"
          "ventilated,observed_at")
STATIONS = [("Tessavar Synoptic", "0", "35", "41", "51", "19"),
            ("Karaj", "1312.5", "35", "55", "50", "54")]
QFE_TENTHS = {"Tessavar Synoptic": (9900, 10300), "Karaj": (8600, 8800)}
START = datetime.datetime(2026, 12, 10, 0, 0, tzinfo=datetime.timezone.utc)


def make_rows(rng):
    rows = []
    for station in STATIONS:
        for hour in range(120):
            off = rng.choice([0, 0, 0, 0, -5, 5, -10, 10, -11, 11])
            at = START + datetime.timedelta(hours=hour, minutes=off)
            dry = rng.randint(-50, 300) / 10
            wet = dry - rng.randint(0, 50) / 10
            typed_t12 = f"{rng.randint(-50, 300) / 10:.1f}" if rng.random() < 0.05 else ""
            no_barometer = rng.random() < 0.1
            refused = not no_barometer and rng.random() < 0.05
            rows.append({
                "station": station, "minute": int((at - START).total_seconds() // 60),
                "t12": typed_t12, "dry": f"{dry:.1f}", "wet": f"{wet:.1f}",
                "mode": "None" if no_barometer else "QFE",
                "pressure": ("" if no_barometer else "x" if refused
                             else f"{rng.randint(*QFE_TENTHS[station[0]]) / 10:.1f}"),
                "accepted": not refused,
                "observed_at": at.strftime("%Y-%m-%dT%H:%M:00+00:00"),
            })
    rng.shuffle(rows)
    return rows


def fill_t12(rows):
    """The t12 of each row, and how many were filled from a row after it in the input."""
    filled = []
    from_later = 0
    for index, row in enumerate(rows):
        t12 = row["t12"]
        if t12 == "" and row["accepted"]:
            best = None
            for at, other in enumerate(rows):
                gap = row["minute"] - other["minute"]
                if other["station"] != row["station"] or not other["accepted"]:
                    continue
                if not 710 <= gap <= 730:
                    continue
                if best is None or abs(gap - 720) <= abs(row["minute"] - rows[best]["minute"] - 720):
                    best = at
            if best is not None:
                t12 = rows[best]["dry"]
                from_later += best > index
        filled.append(t12)
    return filled, from_later


def csv_of(rows, t12s):
    lines = [HEADER]
    for row, t12 in zip(rows, t12s):
        lines.append(",".join(list(row["station"]) + [
            t12, row["dry"], "T_w", row["wet"], row["mode"], "", row["pressure"], "no",
            row["observed_at"]]))
    return "\n".join(lines) + "\n"


def run(program, arguments, path, through_pipe=False):
    if through_pipe:
        with open(path, "rb") as given:
            done = subprocess.run([program] + arguments + ["-"], input=given.read(),
                                  capture_output=True)
    else:
        done = subprocess.run([program] + arguments + [path], capture_output=True)
    if done.returncode not in (0, 1):
        sys.exit(f"{program} {arguments}: status {done.returncode}: {done.stderr!r}")
    return done.stdout


def main():
    program = sys.argv[1]
    rows = make_rows(random.Random(20261214))
    filled, from_later = fill_t12(rows)
    empty = [row["t12"] for row in rows]
    newly = sum(1 for before, after in zip(empty, filled) if before != after)
    if newly < 50 or from_later < 20:
        sys.exit(f"only {newly} rows get a t12, {from_later} from a later row: "
                 "the rows do not test the fill")
    no_barometer = sum(1 for row in rows if row["mode"] == "None")
    if no_barometer < 10:
        sys.exit(f"only {no_barometer} rows without a barometer")
    with tempfile.TemporaryDirectory() as folder:
        given = os.path.join(folder, "given.csv")
        by_script = os.path.join(folder, "by_script.csv")
        with open(given, "w") as out:
            out.write(csv_of(rows, empty))
        with open(by_script, "w") as out:
            out.write(csv_of(rows, filled))
        runs = {
            "--codes --t12-from-rows": run(program, ["--codes", "--t12-from-rows"], given),
            "--t12-from-rows --jobs 3": run(program, ["--t12-from-rows", "--jobs", "3"], given),
            "--t12-from-rows through a pipe": run(program, ["--t12-from-rows"], given,
                                                  through_pipe=True),
        }
        expected = run(program, ["--codes"], by_script)
        expected_plain = run(program, [], by_script)
        without = run(program, ["--codes"], given)
    from_rows = runs["--codes --t12-from-rows"]
    for name, output in runs.items():
        wanted = expected if "--codes" in name else expected_plain
        if output == wanted:
            continue
        for number, (a, b) in enumerate(zip(output.splitlines(), wanted.splitlines())):
            if a != b:
                sys.exit(f"{name}: output line {number + 1} differs:\n  {a!r}\n  {b!r}")
        sys.exit(f"{name}: the outputs differ in length")
    if without == from_rows:
        sys.exit("without --t12-from-rows the rows got a t12 all the same")
    print(f"{len(rows)} rows, {newly} t12 cells filled as the script fills them, "
          f"{from_later} from a row after them in the input")


if __name__ == "__main__":
    main()
