// The real program's start-up, window and run loop on Qt (offscreen): dialogs are
// answered by a small script of steps that a timer runs inside their event loops.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_widgets.h"
#include "observation/observation.h"
#include "resources/dialog_template.h"
#include "shell/shell.h"
#include "startup_fixture.h"
#include "resources/control_ids.h"

namespace zl {
namespace {

const QString kAboutTitle = QStringLiteral("Zephra_Lund  Version 1.3                  Tessavar     ");
const QString kMainTitle =
    QStringLiteral("Zephra_Lund  Version 1.3                            Tessavar    ");
const QString kErrorTitle = QStringLiteral("Error :  ");

void StartQt() {
  static int argc = 1;
  static char name[] = "shell_tests";
  static char* argv[] = {name, nullptr};
  static const bool started = StartDialogPlatform(QtDialogWindows(), argc, argv);
  ASSERT_TRUE(started);
  SelectDialogBackend(DialogBackend::Qt);
}

// The visible top-level window with this title (trailing blanks may be dropped).
QWidget* VisibleWindow(const QString& title) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() &&
        (widget->windowTitle() == title || widget->windowTitle() == title.trimmed())) {
      return widget;
    }
  }
  return nullptr;
}

QString TextOf(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return button->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return {};
}

// Steps run in order by a timer; each waits until it is ready. A step that never
// becomes ready fails the test and the script then presses every OK and Exit it
// finds, so that the program under test always ends.
class Script {
 public:
  struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
  };

  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(10);
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  }
  bool Finished() const { return next_ == steps_.size(); }

 private:
  void Tick() {
    if (next_ < steps_.size() && steps_[next_].ready()) {
      const std::size_t current = next_++;
      steps_[current].act();
      deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      return;
    }
    if (next_ < steps_.size() && std::chrono::steady_clock::now() > deadline_) {
      ADD_FAILURE() << "step never ready: " << steps_[next_].name;
      next_ = steps_.size();
      abandoned_ = true;
    }
    if (abandoned_) {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        for (const char* name : {"IDOK", "IDC_EXIT"}) {
          if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name))) {
            if (button->isVisible()) button->click();
          }
        }
      }
    }
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool abandoned_ = false;
  QTimer timer_;
  std::chrono::steady_clock::time_point deadline_;
};

Script::Step WhenShown(const QString& title, std::function<void(QWidget*)> act) {
  return {title.toStdString(), [title] { return VisibleWindow(title) != nullptr; },
          [title, act] { act(VisibleWindow(title)); }};
}

// The main window is up and the loop has refreshed its clock for a message.
bool ShowsSeconds() {
  QWidget* main = VisibleWindow(kMainTitle);
  return main != nullptr &&
         TextOf(main->findChild<QWidget*>(QStringLiteral("IDC_LOCAL_TIME")))
             .endsWith(QStringLiteral("09:05:07"));
}

void ClickOk(QWidget* dialog) {
  auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("IDOK"));
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
}

class MainWindow : public StationFolderTest {
 protected:
  void SetUp() override {
    StationFolderTest::SetUp();
    StartQt();
    state.seams.readClock = [] { return kFixedInstant; };
    state.seams.beep = [](int, int) {};
  }
  ProgramState state;
};

TEST_F(MainWindow, WithoutStationFileAboutThenErrorThenExitWithItsStatus) {
  std::vector<QString> seen;
  bool fileExistedAtAbout = true;
  QStringList errorTexts;
  Script script({
      WhenShown(kAboutTitle,
                [&](QWidget* about) {
                  seen.push_back(kAboutTitle);
                  fileExistedAtAbout = std::filesystem::exists(folder / "ZEPHRA_LUND.IN");
                  // Escape does not close the about dialog; Enter does.
                  QTest::keyClick(about, Qt::Key_Escape);
                  QTest::keyClick(about->focusWidget() ? about->focusWidget() : about,
                                  Qt::Key_Return);
                }),
      WhenShown(kErrorTitle,
                [&](QWidget* error) {
                  seen.push_back(kErrorTitle);
                  for (QLabel* label : error->findChildren<QLabel*>()) {
                    errorTexts << label->text();
                  }
                  error->close();  // the title bar's close does nothing
                  QTest::keyClick(error, Qt::Key_Escape);  // nor does Escape
                  QCoreApplication::processEvents();
                  EXPECT_TRUE(error->isVisible());
                  ClickOk(error);
                }),
  });

  EXPECT_EQ(WinMain(state, kShowNormal), kExitStationFile);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(seen, (std::vector<QString>{kAboutTitle, kErrorTitle}));
  EXPECT_FALSE(fileExistedAtAbout);
  EXPECT_TRUE(errorTexts.contains(QStringLiteral("2)   Input File  ZEPHRA_LUND.IN  Not Found")));
  EXPECT_TRUE(errorTexts.contains(QStringLiteral("Error :")));
  EXPECT_EQ(VisibleWindow(kMainTitle), nullptr);
}

// Each fault of the station file: the start-up error dialog shows its cause, as
// standard error says it, whole inside the fifth line's room (wrapped there), and the
// program ends with its own status.
TEST_F(MainWindow, TheStartUpErrorDialogShowsEachCauseWhole) {
  struct Case {
    const char* name;
    std::function<void()> make;
    QString cause;
  };
  const QString path = QStringLiteral("../ZEPHRA_LUND/ZEPHRA_LUND.IN: ");
  const std::vector<Case> cases = {
      {"missing", [] {}, path + QStringLiteral("cannot be opened: No such file or directory")},
      {"control character",
       [this] { WriteStationFileWith(3, "Tessava\x01 Central"); },
       path + QStringLiteral("line 4: column 8 of the station name holds a control character "
                             "(0x01)")},
      {"folder", [this] { std::filesystem::create_directory(folder / "ZEPHRA_LUND.IN"); },
       path + QStringLiteral("is a folder")},
      {"range (the longest cause)",
       [this] { WriteStationFileWith(5, "ELEVATION     -150.0"); },
       path + QStringLiteral("line 6: elevation -150.0 m is out of range; accepted: more than "
                             "-100.0 and less than 6000.0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder / "ZEPHRA_LUND.IN");
    c.make();
    QString shown;
    bool fits = false;
    Script script({
        WhenShown(kAboutTitle, [](QWidget* about) { ClickOk(about); }),
        WhenShown(kErrorTitle,
                  [&](QWidget* error) {
                    auto* cause = error->findChild<QLabel*>(QStringLiteral("IDC_STARTUP_CAUSE"));
                    if (cause != nullptr) {
                      shown = cause->text();
                      fits = cause->wordWrap() &&
                             cause->heightForWidth(cause->width()) <= cause->height() &&
                             error->rect().contains(cause->geometry());
                    }
                    ClickOk(error);
                  }),
    });
    EXPECT_EQ(WinMain(state, kShowNormal), kExitStationFile);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shown, c.cause);
    EXPECT_TRUE(fits);
  }
}

TEST_F(MainWindow, StationFileIsReadAfterTheAboutDialogsOk) {
  bool mainSeen = false;
  Script script({
      WhenShown(kAboutTitle,
                [&](QWidget* about) {
                  WriteStationFile(kValidStationLines);
                  ClickOk(about);
                }),
      WhenShown(kMainTitle,
                [&](QWidget* main) {
                  mainSeen = true;
                  auto* exit = main->findChild<QAbstractButton*>(QStringLiteral("IDC_EXIT"));
                  ASSERT_NE(exit, nullptr);
                  QTest::mouseClick(exit, Qt::LeftButton);
                }),
  });
  EXPECT_EQ(WinMain(state, kShowNormal), 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(mainSeen);
}

TEST_F(MainWindow, EveryNamedControlShowsItsTextAndState) {
  WriteStationFile(kValidStationLines);
  const DateTimeLines lines = BuildDateTimeLines(kFixedInstant);
  // What start-up writes over the template's texts; the others show the template's.
  const std::map<std::string, std::string> startup = {
      {"IDC_LOCATION", "Tessavar Central"},
      {"IDC_ELEVATION", "1190.8"},
      {"IDC_LATITUDE_DEGREES", "35"},
      {"IDC_LATITUDE_MINUTES", "41"},
      {"IDC_LONGITUDE_DEGREES", "51"},
      {"IDC_LONGITUDE_MINUTES", "05"},
      {"IDC_WEEKDAY", Trimmed(lines.weekLine.view())},
      {"IDC_SOLAR_DATE", Trimmed(lines.solarLine.view().substr(12, 15))},
      {"IDC_SOLAR_YEAR", Trimmed(lines.solarLine.view().substr(27, 4))},
      {"IDC_GREGORIAN_DATE", Trimmed(lines.gregorianLine.view().substr(12, 15))},
      {"IDC_GREGORIAN_YEAR", "2026"},
      {"IDC_LOCAL_TIME", "Time (Local) 09:05:07"},  // a message has arrived
      {"IDC_UTC_OFFSET", Trimmed(lines.timeLine.view().substr(21, 5))},
      {"IDC_UTC_TIME", Trimmed(lines.timeLine.view().substr(26, 16))},
  };
  int checked = 0;
  Script script({
      WhenShown(kAboutTitle, ClickOk),
      {"main window with its clock refreshed", ShowsSeconds,
                [&] {
                  QWidget* main = VisibleWindow(kMainTitle);
                  for (const ControlTemplate& control :
                       FindDialogTemplate(IDD_MAIN_WINDOW)->controls) {
                    if (control.name.empty()) continue;
                    const std::string name(control.name);
                    SCOPED_TRACE(name);
                    auto* widget = main->findChild<QWidget*>(QString::fromStdString(name));
                    ASSERT_NE(widget, nullptr);
                    const auto replaced = startup.find(name);
                    const std::string expected =
                        replaced != startup.end() ? replaced->second
                                                  : VisibleControlText(control.kind, control.text);
                    if (control.kind != ControlKind::Picture) {
                      EXPECT_EQ(TextOf(widget).toStdString(), expected);
                    }
                    EXPECT_TRUE(widget->isEnabled());
                    EXPECT_EQ(widget->isHidden(), name == "IDC_TABLES_TOGGLE");
                    if (control.kind == ControlKind::Edit) {
                      EXPECT_EQ(qobject_cast<QLineEdit*>(widget)->isReadOnly(),
                                (control.style & kReadOnly) != 0);
                    }
                    ++checked;
                  }
                  QTest::mouseClick(main->findChild<QAbstractButton*>(QStringLiteral("IDC_EXIT")),
                                    Qt::LeftButton);
                }},
  });
  EXPECT_EQ(WinMain(state, kShowNormal), 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(checked, 67);
  EXPECT_EQ(state.captions.humidityLabel, "Wet Bulb Temperature  ");
}

TEST_F(MainWindow, OnlyExitEndsTheProgram) {
  WriteStationFile(kValidStationLines);
  bool visibleAfterCancel = false;
  Script script({
      WhenShown(kAboutTitle, ClickOk),
      WhenShown(kMainTitle,
                [&](QWidget* main) {
                  main->close();
                  QTest::keyClick(main, Qt::Key_Escape);
                  QTest::keyClick(main, Qt::Key_F4, Qt::AltModifier);
                }),
      {"still shown",
       [] { return true; },
       [&] {
         QWidget* main = VisibleWindow(kMainTitle);
         visibleAfterCancel = main != nullptr;
         if (main != nullptr) {
           QTest::mouseClick(main->findChild<QAbstractButton*>(QStringLiteral("IDC_EXIT")),
                             Qt::LeftButton);
         }
       }},
  });
  EXPECT_EQ(WinMain(state, kShowNormal), 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(visibleAfterCancel);
}

TEST_F(MainWindow, ClockGainsItsSecondsOnceMessagesArrive) {
  WriteStationFile(kValidStationLines);
  const DateTimeLines lines = BuildDateTimeLines(kFixedInstant);
  QString atStart;
  QString later;
  StartupHooks hooks;
  hooks.mainShown = [&](DialogRecord&) {
    // Shown, but no message taken yet: the start-up text without seconds.
    if (QWidget* main = VisibleWindow(kMainTitle)) {
      atStart = TextOf(main->findChild<QWidget*>(QStringLiteral("IDC_LOCAL_TIME")));
    }
  };
  Script script({
      WhenShown(kAboutTitle, ClickOk),
      WhenShown(kMainTitle,
                [&](QWidget* main) {
                  QTest::mouseMove(main, QPoint(40, 40));
                }),
      {"refreshed", ShowsSeconds,
       [&] {
         QWidget* main = VisibleWindow(kMainTitle);
         ASSERT_NE(main, nullptr);
         later = TextOf(main->findChild<QWidget*>(QStringLiteral("IDC_LOCAL_TIME")));
         QTest::mouseClick(main->findChild<QAbstractButton*>(QStringLiteral("IDC_EXIT")),
                           Qt::LeftButton);
       }},
  });
  EXPECT_EQ(WinMain(state, kShowNormal, hooks), 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(atStart.toStdString(), Trimmed(lines.timeLine.view().substr(0, 21)));
  EXPECT_FALSE(atStart.contains(QStringLiteral("09:05:07")));
  EXPECT_EQ(later, QStringLiteral("Time (Local) 09:05:07"));
}

}  // namespace
}  // namespace zl

namespace zl {
namespace {

// Nothing happens on the screen, with a push button focused (no text cursor blinks):
// the timer message alone keeps the clock going. The clock seam runs a second per
// reading once the main window is shown, from 09:05:07 (the seconds wrap every 50
// readings), and the timer is made fast; after 200 readings, far more than the
// window's own start-up events make, the clock shows the last of them and Exit ends
// the program. Without the timer the run loop would wait for ever: a ceiling of 60 s
// fails the test then.
TEST_F(MainWindow, TheClockTicksWhileTheWindowIsIdle) {
  WriteStationFile(kValidStationLines);
  constexpr int kIdleReadings = 200;
  DialogRecord* mainWindow = nullptr;
  int readings = 0;
  int readingsAtExit = 0;
  QString shownAtExit;
  auto exitNow = [&] {
    if (mainWindow == nullptr || readingsAtExit != 0) return;
    readingsAtExit = readings;
    shownAtExit = TextOf(ControlWidget(*mainWindow, IDC_LOCAL_TIME));
    ClickControl(*mainWindow, IDC_EXIT);
  };
  state.seams.readClock = [&] {
    ClockInstant instant = kFixedInstant;
    if (mainWindow == nullptr) return instant;
    ++readings;
    instant.local.second += readings % 50;
    instant.utc.second += readings % 50;
    if (readings == kIdleReadings) QTimer::singleShot(0, exitNow);
    return instant;
  };
  QTimer ceiling;
  ceiling.setSingleShot(true);
  QObject::connect(&ceiling, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the clock stopped after " << readings << " readings";
    exitNow();
  });
  StartupHooks hooks;
  hooks.clockTickMilliseconds = 5;
  hooks.aboutShown = [] {
    QTimer::singleShot(0, [] {
      QWidget* about = VisibleWindow(kAboutTitle);
      ASSERT_NE(about, nullptr);
      ClickOk(about);
    });
  };
  hooks.mainShown = [&](DialogRecord& main) {
    FocusControl(main, IDC_APPLY);
    mainWindow = &main;
    ceiling.start(60000);
  };
  EXPECT_EQ(WinMain(state, kShowNormal, hooks), 0);
  EXPECT_GE(readingsAtExit, kIdleReadings);
  EXPECT_EQ(shownAtExit, QStringLiteral("Time (Local) 09:05:%1")
                             .arg(7 + readingsAtExit % 50, 2, 10, QLatin1Char('0')));
}

}  // namespace
}  // namespace zl
