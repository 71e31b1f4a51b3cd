// The batch window's cheaper fresh window: the reordered template holds exactly the
// main window's controls, the record copy leaves no field out, the progress line and
// a report file that cannot be written.

#include "batch_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "batch_run.h"
#include "window/control_ids.h"

namespace zl::batch {
namespace {

bool SameControl(const ControlTemplate& a, const ControlTemplate& b) {
  return a.id == b.id && a.name == b.name && a.kind == b.kind && a.text == b.text &&
         a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.style == b.style &&
         a.accessibleName == b.accessibleName && a.image == b.image;
}

TEST(BatchWindow, TemplateHoldsTheMainWindowsControlsInAnotherOrder) {
  const DialogTemplate* original = FindDialogTemplate(IDD_MAIN_WINDOW);
  ASSERT_NE(original, nullptr);
  const DialogTemplate& batch = BatchMainWindowTemplate();
  EXPECT_EQ(batch.resourceId, original->resourceId);
  EXPECT_EQ(batch.title, original->title);
  EXPECT_EQ(batch.style, original->style);
  ASSERT_EQ(batch.controls.size(), original->controls.size());
  std::vector<bool> used(batch.controls.size(), false);
  for (const ControlTemplate& control : original->controls) {
    bool found = false;
    for (std::size_t i = 0; i < batch.controls.size() && !found; ++i) {
      if (!used[i] && SameControl(batch.controls[i], control)) found = used[i] = true;
    }
    EXPECT_TRUE(found) << control.name << " " << control.text;
  }
  // Decoration last: the copy of a fresh window visits only the controls before it.
  bool decoration = false;
  for (const ControlTemplate& control : batch.controls) {
    if (control.id == kNoControlId) decoration = true;
    EXPECT_FALSE(decoration && control.id != kNoControlId) << control.name;
  }
}

// The fresh-window copy names every field of the two records. A field added to
// either record must be added to the copy too; these mirrors then stop matching.
struct ControlValueFields {
  int id;
  std::string text;
  bool enabled, hidden, setDuringHandler;
  DialogHandler handler;
  bool enabledSetDuringHandler;
};
struct DialogRecordFields {
  const DialogTemplate* dialogTemplate;
  std::vector<ControlValue> controls;
  DialogHandler dialogHandler;
  bool shown;
  int handlerDepth;
  int closedBy;
  DialogWindow* window;
  bool modal, closing;
};

TEST(BatchWindow, FreshWindowCopyKnowsEveryRecordField) {
  EXPECT_EQ(sizeof(ControlValue), sizeof(ControlValueFields));
  EXPECT_EQ(sizeof(DialogRecord), sizeof(DialogRecordFields));
}

TEST(BatchWindow, ProgressLineOnTheErrorStream) {
  const std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1100,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n";
  std::FILE* in = std::tmpfile();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  BatchStreams streams;
  streams.input = in;
  streams.inputName = "<stdin>";
  streams.output = out;
  streams.errors = err;
  streams.progress = true;
  streams.progressEvery = 2;
  EXPECT_EQ(RunBatch(BatchOptions{}, streams), kExitSomeRejected);
  std::rewind(err);
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), err));
  EXPECT_EQ(text,
            "\rzephra_lund_batch: 2 rows, 1 rejected"
            "\rzephra_lund_batch: 4 rows, 1 rejected"
            "\rzephra_lund_batch: 4 rows, 1 rejected\n");
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
}

TEST(BatchWindow, UnwritableReportStopsTheRunWithTheRowKept) {
  const std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n";
  std::FILE* in = std::tmpfile();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  BatchStreams streams;
  streams.input = in;
  streams.inputName = "<stdin>";
  streams.output = out;
  streams.errors = err;
  BatchOptions options;
  options.reportPath = "/dev/full";  // opens, but every write fails
  EXPECT_EQ(RunBatch(options, streams), kExitUsageOrIo);
  std::rewind(out);
  std::string output(8192, '\0');
  output.resize(std::fread(output.data(), 1, output.size(), out));
  std::rewind(err);
  std::string errors(4096, '\0');
  errors.resize(std::fread(errors.data(), 1, errors.size(), err));
  // The header and the one row that ran: its results as the window shows them, with
  // the window's message about the report.
  ASSERT_EQ(std::count(output.begin(), output.end(), '\n'), 2);
  EXPECT_NE(output.find(",1004.7, 29.67,"), std::string::npos) << output;
  EXPECT_NE(output.find("Error : Report File full Could Not Be Written"), std::string::npos)
      << output;
  EXPECT_NE(errors.find("line 2: report file /dev/full could not be written; the run stops here"),
            std::string::npos)
      << errors;
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
}

}  // namespace
}  // namespace zl::batch
