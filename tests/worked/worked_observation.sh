# The worked observation: the one observation that the tests, the benchmarks and the
# end-to-end scripts type into the window (station Tessavar Synoptic at sea level,
# 35°41' N 51°19' E). Shell scripts source this file; the build turns each WORKED_ line into a
# constant of the header worked_observation.h (WORKED_DRY_BULB becomes kDryBulb).
# One assignment a line, the text in single quotes, exactly as typed.
WORKED_LOCATION='Tessavar Synoptic'
WORKED_ELEVATION='   0.0'
WORKED_LATITUDE_DEGREES='35'
WORKED_LATITUDE_MINUTES='41'
WORKED_LONGITUDE_DEGREES='51'
WORKED_LONGITUDE_MINUTES='19'
WORKED_T_12H_PREVIOUS='12.0'
WORKED_DRY_BULB='20.0'
# The humidity element in each of its modes: they describe the same air.
WORKED_WET_BULB='15.0'
WORKED_RELATIVE_HUMIDITY='55.7'
WORKED_DEW_POINT='10.9'
# Mode QFE: the station pressure as typed.
WORKED_QFE='1005.0'
# Mode B_t: the barometer's own temperature and its reading.
WORKED_BAROMETER_TEMPERATURE='22'
WORKED_BAROMETER_READING='1008.4'

# The station file of the worked observation's station, as the start-up reads it.
worked_station_file() {
  printf '%s\r\n' "Zephra_Lund Met Desk" "ZEPHRA_LUND  Ver 1.1" "====================" \
    "$WORKED_LOCATION" "-100.0< ELV. <6000.0" \
    "$(printf 'ELEVATION%11s' "${WORKED_ELEVATION// /}")" \
    "25,03 < LAT. < 39,47" \
    "$(printf 'LATITUDE%12s' "$WORKED_LATITUDE_DEGREES,$WORKED_LATITUDE_MINUTES")" \
    "44,05 < LON. < 63,18" \
    "$(printf 'LONGITUDE%11s' "$WORKED_LONGITUDE_DEGREES,$WORKED_LONGITUDE_MINUTES")" \
    "===================="
}
