// The peer of zephra_lund_batch in scripts/bench-batch.sh: the psychrolib npm package
// computing the humidity quantities of the same CSV rows in one Node.js process (wet
// bulb, vapour pressure, dew point, relative humidity, mixing ratio, specific
// humidity, density, virtual temperature), reading the CSV file whole and writing one
// CSV line of results per row to standard output.
//   node scripts/psychrolib-rows.js PSYCHROLIB_DIR INPUT.csv > out.csv
'use strict';
const fs = require('fs');
const path = require('path');

const psychrolib = require(path.resolve(process.argv[2], 'node_modules', 'psychrolib'));
psychrolib.SetUnitSystem(psychrolib.SI);
const lines = fs.readFileSync(process.argv[3], 'latin1').split('\n');
const header = lines[0].split(',');
const col = (name) => header.indexOf(name);
const [cElev, cDry, cElement, cHumidity, cMode, cPressure] =
    ['elevation', 'dry_bulb', 'humidity_element', 'humidity', 'barometer_mode', 'pressure']
        .map(col);

const out = [];
let rows = 0;
let rejected = 0;
for (let i = 1; i < lines.length; ++i) {
  if (lines[i] === '') continue;
  ++rows;
  const f = lines[i].split(',');
  const dry = parseFloat(f[cDry]);
  const value = parseFloat(f[cHumidity]);
  // Station pressure in Pa: the typed pressure, else the standard atmosphere's.
  const pressure = f[cMode] === 'None' ? psychrolib.GetStandardAtmPressure(parseFloat(f[cElev]))
                                       : parseFloat(f[cPressure]) * 100;
  try {
    let w, wetBulb, dewPoint, rh;
    if (f[cElement] === 'T_w') {
      wetBulb = value;
      w = psychrolib.GetHumRatioFromTWetBulb(dry, wetBulb, pressure);
      dewPoint = psychrolib.GetTDewPointFromHumRatio(dry, w, pressure);
      rh = psychrolib.GetRelHumFromHumRatio(dry, w, pressure);
    } else if (f[cElement] === 'RH') {
      rh = value / 100;
      w = psychrolib.GetHumRatioFromRelHum(dry, rh, pressure);
      wetBulb = psychrolib.GetTWetBulbFromRelHum(dry, rh, pressure);
      dewPoint = psychrolib.GetTDewPointFromRelHum(dry, rh);
    } else {
      dewPoint = value;
      w = psychrolib.GetHumRatioFromTDewPoint(dewPoint, pressure);
      wetBulb = psychrolib.GetTWetBulbFromTDewPoint(dry, dewPoint, pressure);
      rh = psychrolib.GetRelHumFromTDewPoint(dry, dewPoint);
    }
    const vapourPressure = psychrolib.GetVapPresFromHumRatio(w, pressure);
    const specific = psychrolib.GetSpecificHumFromHumRatio(w);
    const density = psychrolib.GetMoistAirDensity(dry, w, pressure);
    // Virtual temperature, K: T (1 + 0.61 q); psychrolib has none of its own.
    const virtualTemperature = (dry + 273.15) * (1 + 0.61 * specific) - 273.15;
    out.push([wetBulb.toFixed(2), (vapourPressure / 100).toFixed(2), dewPoint.toFixed(1),
              (rh * 100).toFixed(1), (w * 1000).toFixed(2), (specific * 1000).toFixed(1),
              density.toFixed(4), virtualTemperature.toFixed(2)].join(','));
  } catch (e) {
    ++rejected;
    out.push(',,,,,,,' + e.message.replace(/,/g, ';'));
  }
  if (out.length >= 4096) {
    fs.writeSync(1, out.join('\n') + '\n');
    out.length = 0;
  }
}
if (out.length > 0) fs.writeSync(1, out.join('\n') + '\n');
process.stderr.write(`psychrolib: ${rows} rows, ${rejected} rejected\n`);
