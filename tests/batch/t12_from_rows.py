#!/usr/bin/env python3
"""--t12-from-rows against an independent fill of the t12 column.

Hourly rows of two stations over five days, some a few minutes off the hour, a few
refused (a pressure that is no number) and a few with t12 typed, in shuffled order
(fixed seed). Run once with empty t12 cells and --t12-from-rows, and once without the
option on the same rows whose t12 this script filled: the outputs must be equal.
This script's rule: an accepted row's empty t12 takes the dry bulb of the same station's earlier
accepted row (in input order) whose observed_at lies 12 h +- 10 min before, the one
nearest to 12 h, of two as near the later row.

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
            refused = rng.random() < 0.05
            rows.append({
                "station": station, "minute": int((at - START).total_seconds() // 60),
                "t12": typed_t12, "dry": f"{dry:.1f}", "wet": f"{wet:.1f}",
                "pressure": "x" if refused else f"{rng.randint(*QFE_TENTHS[station[0]]) / 10:.1f}",
                "accepted": not refused,
                "observed_at": at.strftime("%Y-%m-%dT%H:%M:00+00:00"),
            })
    rng.shuffle(rows)
    return rows


def fill_t12(rows):
    filled = []
    for index, row in enumerate(rows):
        t12 = row["t12"]
        if t12 == "" and row["accepted"]:
            best = None
            for earlier in rows[:index]:
                gap = row["minute"] - earlier["minute"]
                if earlier["station"] != row["station"] or not earlier["accepted"]:
                    continue
                if not 710 <= gap <= 730:
                    continue
                if best is None or abs(gap - 720) <= abs(row["minute"] - best["minute"] - 720):
                    best = earlier
            if best is not None:
                t12 = best["dry"]
        filled.append(t12)
    return filled


def csv_of(rows, t12s):
    lines = [HEADER]
    for row, t12 in zip(rows, t12s):
        lines.append(",".join(list(row["station"]) + [
            t12, row["dry"], "T_w", row["wet"], "QFE", "", row["pressure"], "no",
            row["observed_at"]]))
    return "\n".join(lines) + "\n"


def run(program, arguments, path):
    done = subprocess.run([program] + arguments + [path], capture_output=True)
    if done.returncode not in (0, 1):
        sys.exit(f"{program} {arguments}: status {done.returncode}: {done.stderr!r}")
    return done.stdout


def main():
    program = sys.argv[1]
    rows = make_rows(random.Random(20261214))
    filled = fill_t12(rows)
    empty = [row["t12"] for row in rows]
    newly = sum(1 for before, after in zip(empty, filled) if before != after)
    if newly < 50:
        sys.exit(f"only {newly} rows get a t12: the rows do not test the fill")
    with tempfile.TemporaryDirectory() as folder:
        given = os.path.join(folder, "given.csv")
        by_script = os.path.join(folder, "by_script.csv")
        with open(given, "w") as out:
            out.write(csv_of(rows, empty))
        with open(by_script, "w") as out:
            out.write(csv_of(rows, filled))
        from_rows = run(program, ["--codes", "--t12-from-rows"], given)
        expected = run(program, ["--codes"], by_script)
        without = run(program, ["--codes"], given)
    if from_rows != expected:
        for number, (a, b) in enumerate(zip(from_rows.splitlines(), expected.splitlines())):
            if a != b:
                sys.exit(f"output line {number + 1} differs:\n  {a!r}\n  {b!r}")
        sys.exit("the outputs differ in length")
    if without == from_rows:
        sys.exit("without --t12-from-rows the rows got a t12 all the same")
    print(f"{len(rows)} rows, {newly} t12 cells filled as the script fills them")


if __name__ == "__main__":
    main()
