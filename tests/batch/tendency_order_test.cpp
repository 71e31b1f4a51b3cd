// The tendency over the whole input: rows in descending and in random time order give
// each row the tendency that the rows in time order give it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "hourly_rows.h"

namespace zl::batch {
namespace {

// 100 days of both stations: 4800 rows, more than one chunk of rows is read at a time.
TEST(TendencyOrder, DescendingAndShuffledRowsGiveEachRowItsTendencyInTimeOrder) {
  std::vector<std::string> rows = testing::HourlyRows(100);
  ASSERT_GT(rows.size(), 4096U);
  const std::map<std::string, std::string> inTimeOrder =
      testing::SynopByRow(testing::RunCodes(testing::HourlyInput(rows)));
  ASSERT_EQ(inTimeOrder.size(), rows.size());
  // A row has a tendency when it and its station's row 3 hours before (6 rows before)
  // have a barometer: every row but the first three hours' and those of every seventh
  // row and 6 rows after one.
  std::ptrdiff_t expected = 0;
  for (std::size_t row = 6; row < rows.size(); ++row) expected += row % 7 != 6 && (row - 6) % 7 != 6;
  const auto withTendency = std::count_if(inTimeOrder.begin(), inTimeOrder.end(),
                                          [](const auto& row) { return !row.second.ends_with(" 5////"); });
  EXPECT_EQ(withTendency, expected);

  std::reverse(rows.begin(), rows.end());
  EXPECT_EQ(testing::SynopByRow(testing::RunCodes(testing::HourlyInput(rows))), inTimeOrder);
  std::shuffle(rows.begin(), rows.end(), std::mt19937(4711));
  EXPECT_EQ(testing::SynopByRow(testing::RunCodes(testing::HourlyInput(rows))), inTimeOrder);
}

}  // namespace
}  // namespace zl::batch
