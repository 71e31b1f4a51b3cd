#!/usr/bin/env python3
# Generated observations for zephra_lund_batch, the same rows for the same count on
# every run (a fixed seed): over the modes and elements, with pressures near the
# expected station pressure so that most rows pass, and a few rows failing a check on
# purpose; every second row carries an observation time.
#   scripts/batch-rows.py ROWS OUTPUT.csv
import math, random, sys
rows, path = int(sys.argv[1]), sys.argv[2]
rnd = random.Random(20041122)
with open(path, "w", newline="") as out:
    out.write("location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,"
              "humidity_element,humidity,barometer_mode,barometer_temperature,pressure,"
              "ventilated,observed_at\n")
    for i in range(rows):
        elevation = rnd.choice([0.0, 26.5, 1190.8, 1550.0, 2000.0])
        lat_deg, lat_min = rnd.randint(26, 38), rnd.randint(0, 59)
        lon_deg, lon_min = rnd.randint(45, 62), rnd.randint(0, 59)
        dry = round(rnd.uniform(-10.0, 40.0), 1)
        t12 = "" if rnd.random() < 0.1 else "%.1f" % (dry + rnd.uniform(-8, 8))
        element = rnd.choice(["T_w", "RH", "T_dew"])
        if element == "T_w":
            humidity = "%.1f" % (dry - rnd.uniform(0.0, 6.0))
        elif element == "RH":
            humidity = "%.0f" % rnd.uniform(15, 100)
        else:
            humidity = "%.1f" % (dry - rnd.uniform(0.5, 15.0))
        mode = rnd.choice(["B_t", "QFE", "None"])
        expected = 1013.25 * (1 - 2.25577e-5 * elevation) ** 5.25588
        pressure = "%.1f" % (expected + rnd.uniform(-20, 20)) if mode != "None" else ""
        bt = "%.1f" % rnd.uniform(5, 30) if mode == "B_t" else ""
        vent = rnd.choice(["yes", "no"])
        when = "" if i % 2 else "2004-11-22T14:%02d:%02d+03:30" % (i % 60, (i // 60) % 60)
        out.write("Station %d,%s,%d,%02d,%d,%02d,%s,%.1f,%s,%s,%s,%s,%s,%s,%s\n" % (
            i % 97, elevation, lat_deg, lat_min, lon_deg, lon_min, t12, dry, element,
            humidity, mode, bt, pressure, vent, when))
