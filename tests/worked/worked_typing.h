#pragma once
// Types the worked observation's station into a main window: `type(controlId, text)`
// is the caller's way of typing (the dialog layer's SetControlText, a key press).

#include <string_view>

#include "resources/control_ids.h"
#include "worked_observation.h"

namespace zl::worked {

template <typename Type>
void TypeStation(Type&& type) {
  type(IDC_LOCATION, kLocation);
  type(IDC_ELEVATION, kElevation);
  type(IDC_LATITUDE_DEGREES, kLatitudeDegrees);
  type(IDC_LATITUDE_MINUTES, kLatitudeMinutes);
  type(IDC_LONGITUDE_DEGREES, kLongitudeDegrees);
  type(IDC_LONGITUDE_MINUTES, kLongitudeMinutes);
}

}  // namespace zl::worked
