// The dialog layer without windows: records, handler rules and the headless show.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_backend.h"
#include "fields/fixed_text.h"
#include "resources/control_ids.h"

namespace zl {
namespace {

constexpr int kDialogId = 900;
constexpr int kEditId = 10;
constexpr int kLabelId = 11;
constexpr int kApplyId = 12;
constexpr int kExitId = 13;
constexpr int kOkId = IDOK;
constexpr int kRadioId = 14;
constexpr int kToggleId = 15;
constexpr int kHiddenId = 16;
constexpr int kIdCancel = 2;  // the cancel command of Escape and the title-bar close

constexpr std::array kControls = {
    ControlTemplate{kEditId, "IDC_EDIT", ControlKind::Edit, "a&&b", 10, 10, 40, 12,
                    kBorder | kTabStop, "Edit"},
    ControlTemplate{kLabelId, "IDC_LABEL", ControlKind::Label, "Wet Bulb Temperature ", 10, 30,
                    80, 8, kStyleNone},
    ControlTemplate{kNoControlId, "", ControlKind::GroupBox, "Date && Time  ", 0, 0, 100, 60,
                    kStyleNone},
    ControlTemplate{kApplyId, "IDC_APPLY", ControlKind::PushButton, "Apply", 0, 80, 50, 14,
                    kTabStop},
    ControlTemplate{kExitId, "IDC_EXIT", ControlKind::PushButton, "Exit", 60, 80, 50, 14,
                    kTabStop},
    ControlTemplate{kOkId, "IDOK", ControlKind::PushButton, "OK", 120, 80, 50, 14,
                    kDefaultButton | kTabStop},
    ControlTemplate{kRadioId, "IDC_RADIO", ControlKind::RadioButton, " T_w", 10, 45, 30, 12,
                    kTextLeftOfMark},
    ControlTemplate{kToggleId, "IDC_TOGGLE", ControlKind::ToggleButton, "Discard Tables", 110,
                    10, 60, 28, kTwoLines},
    ControlTemplate{kHiddenId, "IDC_HIDDEN", ControlKind::PushButton, "Hidden", 110, 40, 40, 14,
                    kHidden},
};
constexpr DialogTemplate kTemplate{kDialogId, "Test", 200, 100, "MS Sans Serif", 9,
                                   kCentreOnScreen, kControls};

constexpr std::array kNoDefaultControls = {
    ControlTemplate{kNoControlId, "", ControlKind::Label, "text", 0, 0, 20, 8, kStyleNone},
    ControlTemplate{7, "IDC_FIRST", ControlKind::PushButton, "First", 0, 10, 20, 14, kStyleNone},
    ControlTemplate{8, "IDC_SECOND", ControlKind::PushButton, "Second", 30, 10, 20, 14,
                    kStyleNone},
};
constexpr DialogTemplate kNoDefaultTemplate{kDialogId + 1, "Plain", 60, 30, "MS Sans Serif", 9,
                                            kStyleNone, kNoDefaultControls};

struct EventLog {
  std::vector<std::pair<int, DialogEvent>> events;
  DialogHandler Handler() {
    return [this](DialogRecord&, int id, DialogEvent event) { events.emplace_back(id, event); };
  }
};

class HeadlessDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectDialogBackend(DialogBackend::Headless);
    HeadlessShownDialogs().clear();
    ASSERT_TRUE(InitDialog(kTemplate, record));
  }
  void TearDown() override { ReleaseDialog(record); }

  EventLog log;  // outlives the record's handlers: TearDown releases first
  DialogRecord record;
};

TEST_F(HeadlessDialog, RecordHoldsTemplateValuesBeforeAnyWindow) {
  ASSERT_EQ(DialogControls(record).size(), kControls.size());
  EXPECT_EQ(DialogTemplateOf(record), &kTemplate);
  EXPECT_FALSE(IsDialogShown(record));
  EXPECT_FALSE(HasDialogWindow(record));
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    EXPECT_EQ(DialogControls(record)[i].id, kControls[i].id);
    EXPECT_EQ(DialogControls(record)[i].text, kControls[i].text);  // as written, "&&" included
    EXPECT_TRUE(DialogControls(record)[i].enabled);
    EXPECT_FALSE(DialogControls(record)[i].handler);  // push buttons: the default closes
  }
  EXPECT_TRUE(DialogControls(record)[8].hidden);
  EXPECT_FALSE(DialogControls(record)[0].hidden);
  // What the user sees: "&&" as one "&" except in an edit, trailing blanks dropped.
  EXPECT_EQ(GetControlText(record, kEditId), "a&&b");
  EXPECT_EQ(GetControlText(record, kLabelId), "Wet Bulb Temperature");
  FixedText<22> label;
  ASSERT_TRUE(GetControlText(record, kLabelId, label));
  EXPECT_EQ(label, "Wet Bulb Temperature  ");
}

TEST_F(HeadlessDialog, InitByResourceIdUsesTheProgramTemplates) {
  DialogRecord message;
  ASSERT_TRUE(InitDialog(IDD_MESSAGE, message));
  ASSERT_NE(DialogTemplateOf(message), nullptr);
  EXPECT_EQ(DialogTemplateOf(message)->resourceId, IDD_MESSAGE);
  EXPECT_TRUE(SetControlText(message, IDC_MESSAGE_TEXT, "Dry bulb out of range"));
  EXPECT_EQ(ShowModal(message), IDOK);
  ReleaseDialog(message);

  // An unknown id leaves an empty record and says so.
  EXPECT_FALSE(InitDialog(4242, message));
  EXPECT_EQ(DialogTemplateOf(message), nullptr);
  EXPECT_TRUE(DialogControls(message).empty());
  EXPECT_EQ(ShowModal(message), -1);
}

TEST_F(HeadlessDialog, PushButtonWithoutHandlerClosesModelessDialog) {
  ASSERT_TRUE(SetHandler(record, kDialogId, log.Handler()));
  ASSERT_TRUE(ShowModeless(record, 1));
  EXPECT_TRUE(IsDialogShown(record));
  ASSERT_TRUE(SetControlText(record, kEditId, "typed"));

  ClickControl(record, kExitId);

  EXPECT_FALSE(IsDialogShown(record));
  const std::vector<std::pair<int, DialogEvent>> expected = {
      {kDialogId, DialogEvent::DialogInit}, {kDialogId, DialogEvent::DialogDestroyed}};
  EXPECT_EQ(log.events, expected);
  EXPECT_EQ(GetControlText(record, kEditId), "typed");  // the record keeps its values
  // Closing again does nothing more.
  CloseDialog(record);
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(HeadlessDialog, CommandsForIdsThatAreNoButtonAreIgnored) {
  ASSERT_TRUE(SetHandler(record, kDialogId, log.Handler()));
  ASSERT_TRUE(SetHandler(record, kLabelId, log.Handler()));
  ASSERT_TRUE(ShowModeless(record, 1));
  log.events.clear();

  for (int id : {kIdCancel, kNoControlId, 0, 4242, kLabelId, kEditId, kDialogId}) {
    ClickControl(record, id);
  }
  EXPECT_TRUE(IsDialogShown(record));
  EXPECT_TRUE(log.events.empty());

  EXPECT_FALSE(SetControlText(record, kIdCancel, "x"));
  EXPECT_FALSE(SetControlText(record, kNoControlId, "x"));  // decoration is not addressable
  EXPECT_FALSE(SetControlEnabled(record, 4242, false));
  FixedText<4> receiving("keep");
  EXPECT_FALSE(GetControlText(record, 4242, receiving));
  EXPECT_EQ(receiving, "keep");
}

// Escape and the title bar's close command: only the dialogs made to close so (the
// coded groups and the station tables) close; the about, start-up error and Message
// dialogs and the main window stay. A closed dialog reports no button.
TEST_F(HeadlessDialog, TheCancelCommandClosesOnlyTheDialogsMadeToCloseSo) {
  struct Case {
    int resourceId;
    bool closes;
  };
  for (const Case c : {Case{IDD_CODED_GROUPS, true}, Case{IDD_STATION_TABLES, true},
                       Case{IDD_ABOUT, false}, Case{IDD_STARTUP_ERROR, false},
                       Case{IDD_MESSAGE, false}, Case{IDD_MAIN_WINDOW, false}}) {
    DialogRecord dialog;
    ASSERT_TRUE(InitDialog(c.resourceId, dialog));
    int destroyed = 0;
    ASSERT_TRUE(SetHandler(dialog, c.resourceId, [&destroyed](DialogRecord&, int, DialogEvent e) {
      if (e == DialogEvent::DialogDestroyed) ++destroyed;
    }));
    ASSERT_TRUE(ShowModeless(dialog, 1));
    CancelDialog(dialog);
    EXPECT_EQ(IsDialogShown(dialog), !c.closes) << c.resourceId;
    EXPECT_EQ(destroyed, c.closes ? 1 : 0) << c.resourceId;
    ReleaseDialog(dialog);
  }
}

// Ids out of order, one repeated, two sharing a slot of the index (30 and 46 in its
// 16 slots), decoration between: each id finds its first control in template order,
// and ids of no control find nothing.
TEST(DialogLookup, FirstControlWithTheIdInTemplateOrder) {
  static constexpr std::array kMixed = {
      ControlTemplate{30, "IDC_C", ControlKind::Edit, "c", 0, 0, 20, 12, kStyleNone},
      ControlTemplate{kNoControlId, "", ControlKind::Label, "deco", 0, 20, 20, 8, kStyleNone},
      ControlTemplate{10, "IDC_A", ControlKind::Edit, "a", 0, 30, 20, 12, kStyleNone},
      ControlTemplate{30, "IDC_C2", ControlKind::Edit, "c second", 0, 50, 20, 12, kStyleNone},
      ControlTemplate{20, "IDC_B", ControlKind::Label, "b", 0, 70, 20, 8, kStyleNone},
      ControlTemplate{46, "IDC_D", ControlKind::Edit, "d", 0, 80, 20, 12, kStyleNone},
  };
  static constexpr DialogTemplate kMixedTemplate{
      kDialogId + 2, "Mixed", 60, 90, "MS Sans Serif", 9, kStyleNone, kMixed};
  DialogRecord record;
  ASSERT_TRUE(InitDialog(kMixedTemplate, record));
  const std::vector<std::pair<int, std::string>> found = {
      {10, "a"}, {20, "b"}, {30, "c"}, {46, "d"}};
  for (const auto& [id, text] : found) {
    EXPECT_EQ(GetControlText(record, id), text) << id;
  }
  ASSERT_TRUE(SetControlText(record, 30, "set"));
  EXPECT_EQ(DialogControls(record)[0].text, "set");
  EXPECT_EQ(DialogControls(record)[3].text, "c second");
  for (const int id : {kNoControlId, -9, 0, 5, 14, 15, 31, 62, kDialogId, 30002}) {
    EXPECT_FALSE(SetControlText(record, id, "x")) << id;
    EXPECT_FALSE(IsControlEnabled(record, id)) << id;
  }
  // A record made again from another template finds that template's controls only.
  ASSERT_TRUE(InitDialog(kTemplate, record));
  EXPECT_FALSE(SetControlText(record, 30, "x"));
  EXPECT_EQ(GetControlText(record, kLabelId), "Wet Bulb Temperature");
  ReleaseDialog(record);
  EXPECT_FALSE(SetControlText(record, kLabelId, "x"));
}

TEST_F(HeadlessDialog, DisabledAndHiddenButtonsTakeNoClicks) {
  int calls = 0;
  const DialogHandler count = [&calls](DialogRecord&, int, DialogEvent) { ++calls; };
  ASSERT_TRUE(SetHandler(record, kApplyId, count));
  ASSERT_TRUE(ShowModeless(record, 1));
  ASSERT_TRUE(SetControlEnabled(record, kApplyId, false));
  EXPECT_FALSE(IsControlEnabled(record, kApplyId));
  ClickControl(record, kApplyId);
  ClickControl(record, kHiddenId);  // no handler: would close the dialog if clickable
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(IsDialogShown(record));
  ASSERT_TRUE(SetControlEnabled(record, kApplyId, true));
  ClickControl(record, kApplyId);
  EXPECT_EQ(calls, 1);
}

// A check box's click turns its mark over before its handler runs, which reads the new
// mark; disabled it takes no click; the program may also set the mark. A toggle's
// state changes only when the program sets it.
TEST(CheckBoxes, AClickTurnsTheMarkOverBeforeTheHandlerReadsIt) {
  constexpr int kBoxId = 21;
  static constexpr std::array kBoxControls = {
      ControlTemplate{kBoxId, "IDC_BOX", ControlKind::CheckBox, "&Box", 0, 0, 60, 10, kTabStop},
      ControlTemplate{kToggleId, "IDC_TOGGLE", ControlKind::ToggleButton, "Toggle", 0, 20, 60,
                      14, kStyleNone},
  };
  static constexpr DialogTemplate kBoxTemplate{kDialogId + 2, "Box", 80, 40, "MS Sans Serif", 9,
                                               kStyleNone, kBoxControls};
  SelectDialogBackend(DialogBackend::Headless);
  DialogRecord record;
  ASSERT_TRUE(InitDialog(kBoxTemplate, record));
  std::vector<bool> seen;
  ASSERT_TRUE(SetHandler(record, kBoxId, [&seen](DialogRecord& box, int id, DialogEvent event) {
    if (event == DialogEvent::Clicked) seen.push_back(IsControlChecked(box, id));
  }));
  EXPECT_FALSE(IsControlChecked(record, kBoxId));
  ClickControl(record, kBoxId);
  ClickControl(record, kBoxId);
  ClickControl(record, kBoxId);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  SetControlEnabled(record, kBoxId, false);
  ClickControl(record, kBoxId);
  EXPECT_TRUE(IsControlChecked(record, kBoxId));
  EXPECT_TRUE(SetControlChecked(record, kBoxId, false));
  EXPECT_FALSE(IsControlChecked(record, kBoxId));
  ClickControl(record, kToggleId);
  EXPECT_FALSE(IsControlChecked(record, kToggleId));
  ReleaseDialog(record);
}

TEST_F(HeadlessDialog, SetHandlerRefusedOnceShown) {
  int calls = 0;
  const DialogHandler count = [&calls](DialogRecord&, int, DialogEvent) { ++calls; };
  EXPECT_TRUE(SetHandler(record, kApplyId, count));
  EXPECT_FALSE(SetHandler(record, 4242, count));
  ASSERT_TRUE(ShowModeless(record, 1));
  EXPECT_FALSE(SetHandler(record, kExitId, count));
  EXPECT_FALSE(SetHandler(record, kDialogId, count));
  ClickControl(record, kApplyId);
  EXPECT_EQ(calls, 1);
  ClickControl(record, kExitId);  // still the default: closes
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsDialogShown(record));
}

TEST_F(HeadlessDialog, TrailingBlanksDroppedAndReceivingTextCutOrPadded) {
  struct Case {
    std::string_view set;
    std::string_view full;     // GetControlText, unpadded
    std::string_view width6;   // into 6 characters
    std::string_view width2;   // into 2 characters
  };
  const Case cases[] = {
      {" ", "", "      ", "  "},
      {"", "", "      ", "  "},
      {"12  ", "12", "12    ", "12"},
      {"  7.5 ", "  7.5", "  7.5 ", "  "},
      {"ABCDEFGH", "ABCDEFGH", "ABCDEF", "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set));
    ASSERT_TRUE(SetControlText(record, kEditId, c.set));
    EXPECT_EQ(DialogControls(record)[0].text, c.set);  // the record keeps what was set
    EXPECT_EQ(GetControlText(record, kEditId), c.full);
    FixedText<6> six("xxxxxx");
    FixedText<2> two("xx");
    ASSERT_TRUE(GetControlText(record, kEditId, six));
    ASSERT_TRUE(GetControlText(record, kEditId, two));
    EXPECT_EQ(six, c.width6);
    EXPECT_EQ(two, c.width2);
  }
  std::array<char, 0> none{};
  EXPECT_TRUE(GetControlText(record, kEditId, std::span<char>(none)));
}

TEST_F(HeadlessDialog, ShowModalReturnsDefaultButtonAndKeepsWhatItShowed) {
  ASSERT_TRUE(SetHandler(record, kDialogId, [this](DialogRecord& r, int id, DialogEvent e) {
    log.events.emplace_back(id, e);
    if (e == DialogEvent::DialogInit) {
      SetControlText(r, kLabelId, "Set at init   ");
    }
  }));
  ASSERT_TRUE(SetControlText(record, kEditId, "Dry bulb  "));

  EXPECT_EQ(ShowModal(record), kOkId);
  EXPECT_FALSE(IsDialogShown(record));
  const std::vector<std::pair<int, DialogEvent>> expected = {
      {kDialogId, DialogEvent::DialogInit}, {kDialogId, DialogEvent::DialogDestroyed}};
  EXPECT_EQ(log.events, expected);

  ASSERT_EQ(HeadlessShownDialogs().size(), 1u);
  const ShownDialog& shown = HeadlessShownDialogs()[0];
  EXPECT_EQ(shown.resourceId, kDialogId);
  ASSERT_EQ(shown.texts.size(), kControls.size());
  EXPECT_EQ(shown.texts[0], (std::pair<int, std::string>{kEditId, "Dry bulb"}));
  EXPECT_EQ(shown.texts[1], (std::pair<int, std::string>{kLabelId, "Set at init"}));
  EXPECT_EQ(shown.texts[2], (std::pair<int, std::string>{kNoControlId, "Date & Time"}));

  // Without a default button the first push button answers.
  DialogRecord plain;
  ASSERT_TRUE(InitDialog(kNoDefaultTemplate, plain));
  EXPECT_EQ(ShowModal(plain), 7);
  EXPECT_EQ(HeadlessShownDialogs().size(), 2u);
  ReleaseDialog(plain);
}

// Nested handlers: what each sets is what the record gives back, inside and after.
TEST_F(HeadlessDialog, ValuesSetInNestedHandlersAreKept) {
  std::vector<std::string> seenInside;
  ASSERT_TRUE(SetHandler(record, kToggleId, [&](DialogRecord& r, int, DialogEvent) {
    SetControlText(r, kLabelId, "inner");
    SetControlEnabled(r, kEditId, false);
    seenInside.push_back(GetControlText(r, kEditId));
  }));
  ASSERT_TRUE(SetHandler(record, kApplyId, [&](DialogRecord& r, int, DialogEvent) {
    SetControlText(r, kEditId, "outer");
    ClickControl(r, kToggleId);  // a nested handler
    seenInside.push_back(GetControlText(r, kLabelId));
  }));
  ASSERT_TRUE(ShowModeless(record, 1));
  ClickControl(record, kApplyId);

  EXPECT_EQ(seenInside, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(GetControlText(record, kLabelId), "inner");
  EXPECT_EQ(GetControlText(record, kEditId), "outer");
  EXPECT_FALSE(IsControlEnabled(record, kEditId));
  ASSERT_TRUE(SetControlText(record, kLabelId, "outside"));
  EXPECT_EQ(GetControlText(record, kLabelId), "outside");
}

TEST_F(HeadlessDialog, HandlerMayCloseAndReleaseItsOwnDialog) {
  ASSERT_TRUE(SetHandler(record, kDialogId, [this](DialogRecord& r, int id, DialogEvent e) {
    log.events.emplace_back(id, e);
    if (e == DialogEvent::DialogDestroyed) {
      CloseDialog(r);  // already going: no second DialogDestroyed
    }
  }));
  ASSERT_TRUE(SetHandler(record, kApplyId, [](DialogRecord& r, int, DialogEvent) {
    ReleaseDialog(r);
    SetControlText(r, kEditId, "gone");  // refused: the record is empty
  }));
  ASSERT_TRUE(ShowModeless(record, 1));
  ClickControl(record, kApplyId);
  EXPECT_FALSE(IsDialogShown(record));
  EXPECT_EQ(DialogTemplateOf(record), nullptr);
  EXPECT_EQ(log.events.size(), 2u);
  // The record can be initialised again.
  ASSERT_TRUE(InitDialog(kTemplate, record));
  EXPECT_EQ(GetControlText(record, kEditId), "a&&b");
}

TEST_F(HeadlessDialog, RunLoopEndsOnceQuitIsPosted) {
  DialogMessage message;
  int code = -1;
  EXPECT_TRUE(GetDialogMessage(message, code));
  EXPECT_FALSE(TakeDialogMessage(message));
  DispatchDialogMessage(message);
  PostQuitMessage(0);
  EXPECT_FALSE(GetDialogMessage(message, code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(GetDialogMessage(message, code));  // the quit message was taken once
}

TEST_F(HeadlessDialog, ExitHandlerPostsQuitAsTheProgramDoes) {
  ASSERT_TRUE(SetHandler(record, kDialogId, [](DialogRecord&, int, DialogEvent e) {
    if (e == DialogEvent::DialogDestroyed) {
      PostQuitMessage(3);
    }
  }));
  ASSERT_TRUE(ShowModeless(record, 1));
  DialogMessage message;
  int code = -1;
  EXPECT_TRUE(GetDialogMessage(message, code));
  ClickControl(record, kIdCancel);  // Escape / close: nothing
  EXPECT_TRUE(GetDialogMessage(message, code));
  ClickControl(record, kExitId);
  EXPECT_FALSE(GetDialogMessage(message, code));
  EXPECT_EQ(code, 3);
}

TEST(DialogText, VisibleTextPerKind) {
  struct Case {
    ControlKind kind;
    std::string_view stored;
    std::string_view shown;
  };
  const Case cases[] = {
      {ControlKind::GroupBox, "Date && Time  ", "Date & Time"},
      {ControlKind::Label, "  Computation   &&  QFE  ", "  Computation   &  QFE"},
      {ControlKind::PushButton, "&Apply", "Apply"},
      {ControlKind::ToggleButton, "Screen  With Ventilation  ", "Screen  With Ventilation"},
      {ControlKind::Label, "ends in &", "ends in &"},
      {ControlKind::Edit, "a&&b  ", "a&&b"},
      {ControlKind::Edit, " ", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleControlText(c.kind, c.stored), c.shown) << c.stored;
  }
  // A text shown as it is, as a reason naming a folder "R&D" is.
  for (const std::string_view literal : {"C:\\R&D\\ZEPHRA_LUND.OU: access denied", "&&&", ""}) {
    EXPECT_EQ(VisibleControlText(ControlKind::Label, LiteralControlText(literal)), literal);
  }
}

TEST(DialogUnits, ScaledAsMulDiv) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  const Case cases[] = {
      {137, 7, 4, 240},   // 239.75
      {2, 7, 4, 4},       // 3.5 rounds away from zero
      {1, 6, 4, 2},       // 1.5
      {12, 15, 8, 23},    // 22.5
      {-2, 7, 4, -4},     // -3.5
      {485, 6, 4, 728},   // 727.5
      {5, 3, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleDialogUnits(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
  }
}

// Focus asked for inside a handler is given when the handler returns; outside one at
// once. Headless, the record keeps which control has it.
TEST(DialogFocusAndTimer, FocusComesWhenTheHandlerReturnsAndTheTimerIsKept) {
  SelectDialogBackend(DialogBackend::Headless);
  DialogRecord record;
  ASSERT_TRUE(InitDialog(IDD_MAIN_WINDOW, record));
  int focusedInside = 0;
  ASSERT_TRUE(SetHandler(record, IDC_APPLY, [&](DialogRecord& r, int, DialogEvent) {
    EXPECT_TRUE(FocusControl(r, IDC_DRY_BULB));
    focusedInside = FocusedControl(r);
  }));
  ASSERT_TRUE(ShowModeless(record, 1));
  ClickControl(record, IDC_APPLY);
  EXPECT_EQ(focusedInside, kNoControlId);
  EXPECT_EQ(FocusedControl(record), IDC_DRY_BULB);
  EXPECT_TRUE(FocusControl(record, IDC_LOCATION));
  EXPECT_EQ(FocusedControl(record), IDC_LOCATION);
  EXPECT_FALSE(FocusControl(record, 4242));
  EXPECT_EQ(FocusedControl(record), IDC_LOCATION);

  EXPECT_TRUE(SetDialogTimer(record, 1000));
  EXPECT_EQ(DialogTimerMilliseconds(record), 1000);
  EXPECT_FALSE(SetDialogTimer(record, -5));
  EXPECT_TRUE(SetDialogTimer(record, 0));
  EXPECT_EQ(DialogTimerMilliseconds(record), 0);
  ReleaseDialog(record);
  EXPECT_EQ(FocusedControl(record), kNoControlId);
  EXPECT_FALSE(SetDialogTimer(record, 1000));  // no dialog in the record
}

// A field that a mode relabels is named by its label's current text.
TEST(DialogNames, AFieldIsNamedByItsLabelWhileTheLabelShowsText) {
  DialogRecord record;
  ASSERT_TRUE(InitDialog(IDD_MAIN_WINDOW, record));
  auto name = [&record](int id) {
    for (std::size_t i = 0; i < DialogControls(record).size(); ++i) {
      if (DialogControls(record)[i].id == id) return ControlAccessibleName(record, i);
    }
    return std::string("<none>");
  };
  EXPECT_EQ(name(IDC_HUMIDITY_VALUE), "Wet Bulb Temperature");
  EXPECT_EQ(name(IDC_OTHER_HUMIDITY_2), "Relative Humidity");  // "Relative  Humidity"
  EXPECT_EQ(name(IDC_BAROMETER_CORRECTION), "Correction (QFE)");  // "Correction  ( QFE )"
  SetControlText(record, IDC_STATION_PRESSURE_LABEL, "Computed   QFE     ");
  EXPECT_EQ(name(IDC_STATION_PRESSURE), "Computed QFE");
  SetControlText(record, IDC_STATION_PRESSURE_LABEL, " ");
  EXPECT_EQ(name(IDC_STATION_PRESSURE), "Pressure (QFE) hPa");  // the field's own name
  SetControlText(record, IDC_OTHER_HUMIDITY_1_LABEL, "Wet Bulb Temperature ");
  EXPECT_EQ(name(IDC_OTHER_HUMIDITY_1), "Wet Bulb Temperature");
  EXPECT_EQ(name(IDC_DRY_BULB), "Dry Bulb Temperature");  // named by no label
  ReleaseDialog(record);
}

// The one radio rule of both backends: sets by number, the first marked one starts marked.
TEST(RadioSets, SetsGoByNumberAndTheFirstMarkedButtonStartsMarked) {
  using K = ControlKind;
  const std::array controls = {
      ControlTemplate{1, "IDC_A1", K::RadioButton, "", 0, 0, 9, 9, kStyleNone, {}, {}, 1},
      ControlTemplate{2, "IDC_B1", K::RadioButton, "", 0, 0, 9, 9, kChecked, {}, {}, 2},
      ControlTemplate{3, "IDC_A2", K::RadioButton, "", 0, 0, 9, 9, kChecked, {}, {}, 1},
      ControlTemplate{4, "IDC_A3", K::RadioButton, "", 0, 0, 9, 9, kChecked, {}, {}, 1},
      ControlTemplate{5, "IDC_FREE1", K::RadioButton, "", 0, 0, 9, 9, kStyleNone},
      ControlTemplate{6, "IDC_FREE2", K::RadioButton, "", 0, 0, 9, 9, kStyleNone},
      ControlTemplate{7, "IDC_TOGGLE", K::ToggleButton, "", 0, 0, 9, 9, kChecked},
  };
  EXPECT_TRUE(InSameRadioSet(controls[0], controls[2]));
  EXPECT_TRUE(InSameRadioSet(controls[0], controls[3]));
  EXPECT_FALSE(InSameRadioSet(controls[0], controls[1]));
  EXPECT_TRUE(InSameRadioSet(controls[4], controls[5]));   // no number: one set
  EXPECT_FALSE(InSameRadioSet(controls[4], controls[0]));
  EXPECT_FALSE(InSameRadioSet(controls[6], controls[6]));  // no radio button
  const std::vector<bool> marked = {false, true, true, false, false, false, false};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(StartsMarked(controls, i), marked[i]) << controls[i].name;
  }
  EXPECT_FALSE(StartsMarked(controls, controls.size()));
}

// Commands: accepted before the window is shown, refused for a control's id, a key
// that is no capital letter, or once shown; a command runs its handler with its id,
// an unknown one nothing; a Ctrl key names its command.
TEST(DialogCommands, RulesOfTheCommandTable) {
  SelectDialogBackend(DialogBackend::Headless);
  DialogRecord record;
  ASSERT_TRUE(InitDialog(kTemplate, record));
  std::vector<int> ran;
  const DialogHandler handler = [&ran](DialogRecord&, int id, DialogEvent event) {
    if (event == DialogEvent::Clicked) ran.push_back(id);
  };
  const DialogCommand clash[] = {{kApplyId, "IDM_X", "X", 0}};
  EXPECT_FALSE(SetDialogCommands(record, clash, handler));
  const DialogCommand lowercase[] = {{0x100, "IDM_X", "X", 'g'}};
  EXPECT_FALSE(SetDialogCommands(record, lowercase, handler));
  EXPECT_TRUE(DialogCommandsOf(record).empty());
  const DialogCommand commands[] = {{0x100, "IDM_A", "A", 'G'}, {0x110, "IDM_B", "B", 0}};
  ASSERT_TRUE(SetDialogCommands(record, commands, handler));
  EXPECT_EQ(ShortcutCommand(record, 'G'), 0x100);
  EXPECT_EQ(ShortcutCommand(record, 'B'), 0);
  EXPECT_EQ(ShortcutCommand(record, 0), 0);
  RunDialogCommand(record, 0x110);
  RunDialogCommand(record, 0x120);
  RunDialogCommand(record, kApplyId);
  EXPECT_EQ(ran, std::vector<int>{0x110});
  ASSERT_TRUE(ShowModeless(record, 1));
  EXPECT_FALSE(SetDialogCommands(record, commands, handler));
  ReleaseDialog(record);
  EXPECT_TRUE(DialogCommandsOf(record).empty());
}

TEST(DialogCommands, TheHeadlessClipboardKeepsWhatWasCopied) {
  SelectDialogBackend(DialogBackend::Headless);
  ASSERT_TRUE(SetClipboardText("a b\nc\n"));
  EXPECT_EQ(ClipboardText(), "a b\nc\n");
}

}  // namespace
}  // namespace zl
