// Code table 0200 as a table of cases over the shape of the hourly curve.

#include "observation/tendency_characteristic.h"

namespace zl {
namespace {

// The net change over the three hours and the shape of the curve hour by hour.
enum class Net { Higher, Same, Lower };
enum class Shape {
  AllSteady,         // every hour steady
  FirstMoveUp,       // (net the same) the first hour that moved rose
  FirstMoveDown,     // (net the same) the first hour that moved fell
  LastMoveDown,      // the last hour that moved fell
  LastMoveUp,        // the last hour that moved rose
  UpThenSteady,      // the last hour that moved rose, and the last hour is steady
  UpThroughout,      // the first and the last hour rose
  NotUpThenUp,       // the first hour was steady or fell, the last rose
  DownThenSteady,    // the last hour that moved fell, and the last hour is steady
  DownThroughout,    // the first and the last hour fell
  NotDownThenDown,   // the first hour was steady or rose, the last fell
};

struct Case {
  Net net;
  Shape shape;
  char figure;
  const char* wording;  // code table 0200, the definition this case follows
};

// Looked at in order; the first that fits gives the figure.
constexpr Case kCases[] = {
    {Net::Same, Shape::AllSteady, '4', "Steady; atmospheric pressure the same as three hours ago"},
    {Net::Same, Shape::FirstMoveUp, '0',
     "Increasing, then decreasing; atmospheric pressure the same or higher than three hours ago"},
    {Net::Same, Shape::FirstMoveDown, '5',
     "Decreasing, then increasing; atmospheric pressure the same or lower than three hours ago"},
    {Net::Higher, Shape::LastMoveDown, '0',
     "Increasing, then decreasing; atmospheric pressure the same or higher than three hours ago"},
    {Net::Higher, Shape::UpThenSteady, '1',
     "Increasing, then steady ... Atmospheric pressure now higher than three hours ago"},
    {Net::Higher, Shape::UpThroughout, '2',
     "Increasing (steadily or unsteadily) ... Atmospheric pressure now higher than three hours ago"},
    {Net::Higher, Shape::NotUpThenUp, '3',
     "Decreasing or steady, then increasing ... Atmospheric pressure now higher than three hours "
     "ago"},
    {Net::Lower, Shape::LastMoveUp, '5',
     "Decreasing, then increasing; atmospheric pressure the same or lower than three hours ago"},
    {Net::Lower, Shape::DownThenSteady, '6',
     "Decreasing, then steady ... Atmospheric pressure now lower than three hours ago"},
    {Net::Lower, Shape::DownThroughout, '7',
     "Decreasing (steadily or unsteadily) ... Atmospheric pressure now lower than three hours "
     "ago"},
    {Net::Lower, Shape::NotDownThenDown, '8',
     "Steady or increasing, then decreasing ... Atmospheric pressure now lower than three hours "
     "ago"},
};

int Sign(std::int32_t change) { return change > 0 ? 1 : (change < 0 ? -1 : 0); }

bool Fits(Shape shape, const std::array<int, 3>& hours) {
  int firstMove = 0;
  int lastMove = 0;
  for (const int hour : hours) {
    if (hour != 0 && firstMove == 0) firstMove = hour;
    if (hour != 0) lastMove = hour;
  }
  switch (shape) {
    case Shape::AllSteady: return firstMove == 0;
    case Shape::FirstMoveUp: return firstMove > 0;
    case Shape::FirstMoveDown: return firstMove < 0;
    case Shape::LastMoveDown: return lastMove < 0;
    case Shape::LastMoveUp: return lastMove > 0;
    case Shape::UpThenSteady: return lastMove > 0 && hours[2] == 0;
    case Shape::UpThroughout: return hours[0] > 0 && hours[2] > 0;
    case Shape::NotUpThenUp: return hours[0] <= 0 && hours[2] > 0;
    case Shape::DownThenSteady: return lastMove < 0 && hours[2] == 0;
    case Shape::DownThroughout: return hours[0] < 0 && hours[2] < 0;
    case Shape::NotDownThenDown: return hours[0] >= 0 && hours[2] < 0;
  }
  return false;
}

}  // namespace

char TendencyCharacteristic(const HourlyPressures& tenths) {
  const std::array<int, 3> hours = {Sign(tenths[1] - tenths[0]), Sign(tenths[2] - tenths[1]),
                                    Sign(tenths[3] - tenths[2])};
  const int net = Sign(tenths[3] - tenths[0]);
  const Net netCase = net > 0 ? Net::Higher : (net < 0 ? Net::Lower : Net::Same);
  for (const Case& c : kCases) {
    if (c.net == netCase && Fits(c.shape, hours)) return c.figure;
  }
  // Not reached: every curve fits one case (a net change has a last hour that moved).
  return net > 0 ? '2' : (net < 0 ? '7' : '4');
}

}  // namespace zl
