// The tendency over the whole input read through a pipe, which cannot be read twice:
// the input is kept in a temporary file, and rows in descending time order give each
// row the tendency that the rows in time order give it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hourly_rows.h"

namespace zl::batch {
namespace {

TEST(TendencyOrder, RowsReadThroughAPipeGiveTheirTendencyInTimeOrder) {
  std::vector<std::string> rows = testing::HourlyRows(3);
  const std::string inTimeOrder = testing::RunCodes(testing::HourlyInput(rows));
  std::reverse(rows.begin(), rows.end());
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zl_tendency_order_" + std::to_string(::getpid()) + ".csv"))
                               .string();
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(testing::kHourlyHeader, file);
    for (const std::string& row : rows) std::fputs(row.c_str(), file);
    std::fclose(file);
  }
  std::FILE* pipe = ::popen(("cat " + path).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  const std::string descending = testing::RunCodes(pipe, ::pclose);
  std::filesystem::remove(path);
  const std::map<std::string, std::string> synop = testing::SynopByRow(descending);
  EXPECT_EQ(synop.size(), rows.size());
  EXPECT_EQ(synop, testing::SynopByRow(inTimeOrder));
  EXPECT_TRUE(std::any_of(synop.begin(), synop.end(),
                          [](const auto& row) { return !row.second.ends_with(" 5////"); }));
}

}  // namespace
}  // namespace zl::batch
