// The decimal marks of an input read through a pipe, which cannot be read ahead to its
// end: the first chunk of rows tells the file's mark, and a later row with the other
// mark is refused, naming the line of the first number with the file's mark.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "batch_run.h"
#include "command_line.h"
#include "temp_stream.h"

namespace zl::batch {
namespace {

TEST(DecimalMarks, APipeTakesTheMarkOfItsFirstRowsAndRefusesTheOther) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zl_marks_" + std::to_string(::getpid()) + ".csv"))
                               .string();
  {
    std::ofstream csv(path, std::ios::binary);
    csv << "location;elevation;lat_deg;lat_min;lon_deg;lon_min;t12;dry_bulb;humidity_element;"
           "humidity;barometer_mode;barometer_temperature;pressure;ventilated\n";
    for (int row = 0; row < 5000; ++row) {
      csv << "W;0;35;41;51;19;12.0;" << (row == 4999 ? "20,5" : "20.5")
          << ";T_w;15.0;QFE;;1005.0;no\n";
    }
  }
  // With --codes the piped input is kept in a temporary file to be read twice, and
  // still read as through a pipe.
  for (const bool codes : {false, true}) {
    SCOPED_TRACE(codes ? "--codes" : "");
    std::FILE* pipe = ::popen(("cat " + path).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::FILE* out = TempStream();
    std::FILE* err = TempStream();
    BatchStreams streams;
    streams.input = pipe;
    streams.inputName = "<stdin>";
    streams.output = out;
    streams.errors = err;
    BatchOptions options;
    options.codes = codes;
    EXPECT_EQ(RunBatch(options, streams), kExitSomeRejected);
    ::pclose(pipe);
    std::rewind(err);
    std::string errors(8192, '\0');
    errors.resize(std::fread(errors.data(), 1, errors.size(), err));
    EXPECT_NE(errors.find("line 5001, column dry_bulb: \"20,5\" has a decimal comma, where the "
                          "file's numbers have decimal points (the first at line 2): write 20.5"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("5000 rows read, 4999 accepted, 1 rejected"), std::string::npos)
        << errors;
    std::fclose(out);
    std::fclose(err);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zl::batch
