// The main window's handlers on real widgets (Qt backend, offscreen platform):
// controls are found by their IDC_ object names and clicked with the mouse.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_widgets.h"
#include "fields/fixed_text.h"
#include "observation/observation.h"
#include "observation/observation_texts.h"
#include "resources/control_ids.h"
#include "window/handlers.h"
#include "worked_typing.h"

namespace {

// A text that marks a control as typed into. Built by appending: GCC 12 warns falsely
// (-Wrestrict) on a short literal + std::to_string at -O3.
std::string TypedMark(int id) {
  std::string mark = "x";
  mark += std::to_string(id);
  return mark;
}

using namespace zl;

class MainWindowQtTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void humidityButtonsRelabelAndClear();
  void barometerButtonsRelabelClearAndEnable();
  void togglesFlip();
  void clearEmptiesExactlyItsControls();
  void reportToggleAfterApply();
  void aReportFailureShowsItsReasonAsTheMessageLineTooltip();
  void theQfeRuleIsStatedAndItsFailureSaysByHowMuch();
  void aHeldLockLeavesTheWindowAnsweringWithApplyDisabled();
  void tabVisitsEveryTabStopInCreationOrderInEveryMode();
  void spaceOnAFocusedModeButtonSelectsIt();
  void noDefaultButtonAndReturnInAFieldPressesNothing();
  void accessibleNamesFollowTheLabels();
  void modeButtonsAndUnitsExplainThemselvesOnHover();
  void aFailedCheckFocusesItsFieldWithTheTextSelected();
  void aTypedNumberIsReadWholeOrRefusedWithItsReason();
  void aPersianLocationReachesTheReportOneByteALetter();
  void fieldsSayTheirRangeAndTogglesTheirState();
  void aScreenReaderHearsTheErrorAndTheStatics();

 private:
  QWidget* Widget(const char* name) {
    QWidget* root = DialogWidget(window);
    return root == nullptr ? nullptr : root->findChild<QWidget*>(QLatin1String(name));
  }
  static QString TextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    // A two-line toggle shows its caption broken at a blank run; compared simplified.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      return button->text().simplified();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return QStringLiteral("<no text>");
  }
  // A toggle's caption as the dialog layer reads it back (exact, trailing blanks
  // dropped) and, simplified, as its widget shows it; both must agree.
  QString Caption(int id, const char* name) {
    const std::string text(WithoutTrailingBlanks(GetControlText(window, id)));
    const QString caption = QString::fromStdString(text);
    if (Text(name) != caption.simplified()) {
      return QStringLiteral("<widget shows: ") + Text(name) + QStringLiteral(">");
    }
    return caption;
  }
  QString Text(const char* name) {
    QWidget* widget = Widget(name);
    return widget == nullptr ? QStringLiteral("<missing>") : TextOf(widget);
  }
  void ClickOn(const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(Widget(name));
    QVERIFY2(button != nullptr, name);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void TypeInto(const char* name, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(Widget(name));
    QVERIFY2(edit != nullptr, name);
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  void TypeInto(const char* name, std::string_view text) {
    TypeInto(name, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  // The worked observation in mode QFE with the wet bulb.
  void TypeWorkedObservation() {
    ClickOn("IDC_QFE_MODE");
    TypeInto("IDC_T_12H_PREVIOUS", worked::kT12hPrevious);
    TypeInto("IDC_DRY_BULB", worked::kDryBulb);
    TypeInto("IDC_HUMIDITY_VALUE", worked::kWetBulb);
    TypeInto("IDC_PRESSURE_READING", worked::kQfe);
  }

  // Types letters as a keyboard of any language sends them (keyClicks knows ASCII only).
  void TypeLetters(const char* name, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(Widget(name));
    QVERIFY2(edit != nullptr, name);
    edit->clear();
    edit->setFocus();
    for (const QChar letter : text) {
      QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
  }

  // Closes the Message dialog with its OK button whenever it shows, while `run` runs.
  // Runs `run`, pressing OK on every modal dialog it shows; `seen` first gets each.
  void AnsweringMessages(const std::function<void()>& run,
                         const std::function<void(QWidget*)>& seen = {}) {
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      if (seen) seen(modal);
      if (auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("IDOK"))) ok->click();
    });
    closer.start();
    run();
    closer.stop();
  }
  // The object names of the controls Tab visits from the first input, once round.
  QStringList TabRound() {
    QWidget* root = DialogWidget(window);
    root->activateWindow();
    if (!QTest::qWaitForWindowActive(root)) return {QStringLiteral("<window not active>")};
    Widget("IDC_T_12H_PREVIOUS")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
      QWidget* focused = QApplication::focusWidget();
      if (focused == nullptr) return visited << QStringLiteral("<no focus>");
      if (!visited.isEmpty() && focused->objectName() == visited.front()) break;
      visited << focused->objectName();
      QTest::keyClick(focused, Qt::Key_Tab);
    }
    return visited;
  }

  DialogRecord window;
  ProgramState state;
  QTemporaryDir folder;
  int beeps = 0;
};

void MainWindowQtTest::init() {
  beeps = 0;
  state = ProgramState{};
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
  };
  state.seams.beep = [this](int, int) { ++beeps; };
  state.seams.reportPath = folder.filePath(QStringLiteral("ZEPHRA_LUND.OU")).toStdString();
  QFile::remove(QString::fromStdString(state.seams.reportPath));

  QVERIFY(InitDialog(IDD_MAIN_WINDOW, window));
  worked::TypeStation([this](int id, std::string_view text) { SetControlText(window, id, text); });
  for (const int id : kOptionControls) {
    SetHandler(window, id, [this](DialogRecord& record, int controlId, DialogEvent event) {
      OptionsHandler(record, controlId, event, state);
    });
  }
  GetControlText(window, IDC_VENTILATION_TOGGLE, state.captions.ventilationCaption);
  GetControlText(window, IDC_TABLES_TOGGLE, state.captions.tablesCaption);
  GetControlText(window, IDC_REPORT_TOGGLE, state.captions.reportCaption);
  GetControlText(window, IDC_HUMIDITY_LABEL, state.captions.humidityLabel);
  GetControlText(window, IDC_PRESSURE_READING_LABEL, state.captions.barometerLabel);
  ShowFieldToolTips(window, state);
  SetHandler(window, IDC_APPLY, [this](DialogRecord& record, int controlId, DialogEvent event) {
    ApplyHandler(record, controlId, event, state);
  });
  SetHandler(window, IDC_CLEAR, [this](DialogRecord& record, int controlId, DialogEvent event) {
    ClearHandler(record, controlId, event, state);
  });
  QVERIFY(ShowModeless(window, 1));
  QVERIFY(DialogWidget(window) != nullptr);
}

void MainWindowQtTest::cleanup() {
  CloseDialog(window);
  ReleaseDialog(window);
}

void MainWindowQtTest::humidityButtonsRelabelAndClear() {
  SetControlText(window, IDC_OTHER_HUMIDITY_1, "  10.9");
  SetControlText(window, IDC_OTHER_HUMIDITY_2, "  55.7");
  TypeInto("IDC_HUMIDITY_VALUE", QStringLiteral("42.5"));
  ClickOn("IDC_RH_MODE");
  QCOMPARE(Text("IDC_HUMIDITY_LABEL"), QStringLiteral("Relative Humidity"));
  QCOMPARE(Text("IDC_HUMIDITY_UNIT"), QStringLiteral("%"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_1_LABEL"), QStringLiteral("Dew Point Temperature"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_2_LABEL"), QStringLiteral("Wet Bulb Temperature"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_2_UNIT"), QStringLiteral("c"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_1"), QString());
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_2"), QString());
  QCOMPARE(Text("IDC_HUMIDITY_VALUE"), QStringLiteral("42.5"));
  QVERIFY(state.captions.humidityLabel == kRelativeHumidityLabel);

  ClickOn("IDC_DEW_POINT_MODE");
  QCOMPARE(Text("IDC_HUMIDITY_LABEL"), QStringLiteral("Dew Point Temperature"));
  QCOMPARE(Text("IDC_HUMIDITY_UNIT"), QStringLiteral("c"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_1_LABEL"), QStringLiteral("Wet Bulb Temperature"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_2_LABEL"), QStringLiteral("Relative Humidity"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_2_UNIT"), QStringLiteral("%"));

  ClickOn("IDC_WET_BULB_MODE");
  QCOMPARE(Text("IDC_HUMIDITY_LABEL"), QStringLiteral("Wet Bulb Temperature"));
  QCOMPARE(Text("IDC_OTHER_HUMIDITY_1_LABEL"), QStringLiteral("Dew Point Temperature"));
  QVERIFY(state.captions.humidityLabel == kWetBulbLabel);
}

void MainWindowQtTest::barometerButtonsRelabelClearAndEnable() {
  TypeInto("IDC_BAROMETER_TEMPERATURE", QStringLiteral("22"));
  TypeInto("IDC_PRESSURE_READING", QStringLiteral("1008.4"));
  SetControlText(window, IDC_BAROMETER_CORRECTION, "  -4.7");
  SetControlText(window, IDC_STATION_PRESSURE, "1003.7");

  ClickOn("IDC_QFE_MODE");
  QVERIFY(state.captions.barometerLabel == kQfeLabel);
  QCOMPARE(Text("IDC_BAROMETER_TEMPERATURE_LABEL"), QString());
  QCOMPARE(Text("IDC_BAROMETER_TEMPERATURE_UNIT"), QString());
  QCOMPARE(Text("IDC_BAROMETER_TEMPERATURE"), QString());
  QVERIFY(!Widget("IDC_BAROMETER_TEMPERATURE")->isEnabled());
  QCOMPARE(Text("IDC_PRESSURE_READING_LABEL"), QStringLiteral("Pressure   ( QFE )"));
  QCOMPARE(Text("IDC_PRESSURE_READING_UNIT"), QStringLiteral("hpa"));
  QCOMPARE(Text("IDC_PRESSURE_READING"), QStringLiteral("1008.4"));
  QVERIFY(Widget("IDC_PRESSURE_READING")->isEnabled());
  QCOMPARE(Text("IDC_BAROMETER_CORRECTION"), QString());
  QVERIFY(!Widget("IDC_BAROMETER_CORRECTION")->isEnabled());
  QCOMPARE(Text("IDC_STATION_PRESSURE"), QString());
  QCOMPARE(Text("IDC_STATION_PRESSURE_LABEL"), QString());
  QVERIFY(!Widget("IDC_STATION_PRESSURE")->isEnabled());

  ClickOn("IDC_BAROMETER_MODE");
  QCOMPARE(Text("IDC_BAROMETER_TEMPERATURE_LABEL"), QStringLiteral("T At The Barometer"));
  QCOMPARE(Text("IDC_BAROMETER_TEMPERATURE_UNIT"), QStringLiteral("c"));
  QCOMPARE(Text("IDC_PRESSURE_READING_LABEL"), QStringLiteral("Barometer Reading At T"));
  QCOMPARE(Text("IDC_BAROMETER_CORRECTION_LABEL"), QStringLiteral("Correction  ( QFE )"));
  QCOMPARE(Text("IDC_BAROMETER_CORRECTION_UNIT"), QStringLiteral("hpa"));
  QCOMPARE(Text("IDC_STATION_PRESSURE_LABEL"), QStringLiteral("Pressure    ( QFE )"));
  QCOMPARE(Text("IDC_STATION_PRESSURE_UNIT"), QStringLiteral("hpa"));
  // Enabled again, but what was cleared stays empty.
  QVERIFY(Widget("IDC_BAROMETER_TEMPERATURE")->isEnabled());
  QVERIFY(Widget("IDC_BAROMETER_CORRECTION")->isEnabled());
  QVERIFY(Widget("IDC_STATION_PRESSURE")->isEnabled());
  QCOMPARE(Text("IDC_BAROMETER_TEMPERATURE"), QString());
  QCOMPARE(Text("IDC_STATION_PRESSURE"), QString());

  ClickOn("IDC_NO_BAROMETER_MODE");
  QVERIFY(state.captions.barometerLabel.IsBlank());
  QCOMPARE(Text("IDC_PRESSURE_READING_LABEL"), QString());
  QCOMPARE(Text("IDC_PRESSURE_READING"), QString());
  QVERIFY(!Widget("IDC_PRESSURE_READING")->isEnabled());
  QVERIFY(!Widget("IDC_BAROMETER_TEMPERATURE")->isEnabled());
  QVERIFY(!Widget("IDC_BAROMETER_CORRECTION")->isEnabled());
  QVERIFY(Widget("IDC_STATION_PRESSURE")->isEnabled());
  QCOMPARE(Text("IDC_STATION_PRESSURE_LABEL"), QStringLiteral("Computed   QFE"));
  QCOMPARE(Text("IDC_STATION_PRESSURE_UNIT"), QStringLiteral("hpa"));
}

void MainWindowQtTest::togglesFlip() {
  ClickOn("IDC_VENTILATION_TOGGLE");
  QCOMPARE(Caption(IDC_VENTILATION_TOGGLE, "IDC_VENTILATION_TOGGLE"), QStringLiteral("Screen  With Ventilation"));
  QVERIFY(state.captions.ventilationCaption == kVentilatedCaption);
  ClickOn("IDC_VENTILATION_TOGGLE");
  QCOMPARE(Caption(IDC_VENTILATION_TOGGLE, "IDC_VENTILATION_TOGGLE"), QStringLiteral("Screen Without Ventilation"));

  ClickOn("IDC_REPORT_TOGGLE");
  QCOMPARE(Caption(IDC_REPORT_TOGGLE, "IDC_REPORT_TOGGLE"), QStringLiteral(" Save  Zephra_Lund.ou"));
  QVERIFY(state.captions.reportCaption == kSaveReportCaption);
  ClickOn("IDC_REPORT_TOGGLE");
  QCOMPARE(Caption(IDC_REPORT_TOGGLE, "IDC_REPORT_TOGGLE"), QStringLiteral("Discard Zephra_Lund.ou"));

  // The tables toggle is never seen; its handler flips it all the same.
  QVERIFY(!Widget("IDC_TABLES_TOGGLE")->isVisible());
  OptionsHandler(window, IDC_TABLES_TOGGLE, DialogEvent::Clicked, state);
  QVERIFY(state.captions.tablesCaption == kCreateTablesCaption);
}

void MainWindowQtTest::clearEmptiesExactlyItsControls() {
  const std::vector<const char*> cleared = {
      "IDC_T_12H_PREVIOUS",      "IDC_DRY_BULB",          "IDC_HUMIDITY_VALUE",
      "IDC_BAROMETER_TEMPERATURE", "IDC_PRESSURE_READING", "IDC_BAROMETER_CORRECTION",
      "IDC_STATION_PRESSURE",    "IDC_QNH_HPA",           "IDC_QNH_INHG",
      "IDC_QFF",                 "IDC_H850_SGPM",         "IDC_OTHER_HUMIDITY_1",
      "IDC_VAPOUR_PRESSURE",     "IDC_OTHER_HUMIDITY_2",  "IDC_H850_METRES",
      "IDC_SPECIFIC_HUMIDITY",   "IDC_ABSOLUTE_HUMIDITY", "IDC_MIXING_RATIO",
      "IDC_VIRTUAL_TEMPERATURE", "IDC_AIR_DENSITY",       "IDC_DEW_POINT_DEPRESSION",
      "IDC_FROST_POINT",         "IDC_SATURATION_DEFICIT", "IDC_GRAVITY",
      "IDC_MESSAGE_LINE"};
  QCOMPARE(cleared.size(), std::size_t{25});
  auto showsText = [this](std::size_t i) {
    const ControlTemplate& control = DialogTemplateOf(window)->controls[i];
    return control.id != kNoControlId && control.id != IDC_CLEAR && !control.name.empty() &&
           control.kind != ControlKind::Picture && control.kind != ControlKind::Icon;
  };
  for (std::size_t i = 0; i < DialogControls(window).size(); ++i) {
    if (showsText(i)) {
      SetControlText(window, DialogControls(window)[i].id, TypedMark(DialogControls(window)[i].id));
    }
  }
  ClickOn("IDC_CLEAR");
  int emptied = 0;
  for (std::size_t i = 0; i < DialogControls(window).size(); ++i) {
    const int id = DialogControls(window)[i].id;
    const std::string_view name = DialogTemplateOf(window)->controls[i].name;
    if (!showsText(i)) {
      continue;
    }
    QWidget* widget = Widget(std::string(name).c_str());
    bool isCleared = false;
    for (const char* c : cleared) {
      isCleared = isCleared || name == c;
    }
    const QString expected =
        isCleared ? QString() : QString::fromStdString(TypedMark(id));
    QCOMPARE(TextOf(widget), expected);
    emptied += isCleared ? 1 : 0;
  }
  QCOMPARE(emptied, 25);
}

void MainWindowQtTest::reportToggleAfterApply() {
  TypeWorkedObservation();
  ClickOn("IDC_REPORT_TOGGLE");
  ClickOn("IDC_APPLY");
  QCOMPARE(Caption(IDC_REPORT_TOGGLE, "IDC_REPORT_TOGGLE"), QStringLiteral("Discard Zephra_Lund.ou"));
  QCOMPARE(Text("IDC_QNH_HPA"), QStringLiteral("1004.7"));
  QCOMPARE(Text("IDC_DRY_BULB"), QStringLiteral(" 20.0"));
  QVERIFY(QFile::exists(QString::fromStdString(state.seams.reportPath)));
  QCOMPARE(beeps, 0);

  // A failed Apply: the Message dialog is closed with its OK button once it shows.
  TypeInto("IDC_DRY_BULB", QStringLiteral("75"));
  ClickOn("IDC_REPORT_TOGGLE");
  bool messageSeen = false;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    auto* label = modal->findChild<QLabel*>(QStringLiteral("IDC_MESSAGE_TEXT"));
    messageSeen = messageSeen || modal->objectName() == QStringLiteral("IDD_109");
    Q_UNUSED(label);
    if (auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("IDOK"))) {
      ok->click();
    }
  });
  closer.start();
  ClickOn("IDC_APPLY");
  closer.stop();
  QVERIFY(messageSeen);
  QCOMPARE(beeps, 1);
  QCOMPARE(Text("IDC_MESSAGE_LINE"),
           QStringLiteral("Error : Check Input Data ( Dry Bulb Temperature )"));
  QCOMPARE(Caption(IDC_REPORT_TOGGLE, "IDC_REPORT_TOGGLE"), QStringLiteral(" Save  Zephra_Lund.ou"));
  QCOMPARE(Text("IDC_QNH_HPA"), QStringLiteral("1004.7"));
  QCOMPARE(Caption(IDC_TABLES_TOGGLE, "IDC_TABLES_TOGGLE"), QStringLiteral("Discard Tables"));
}

// A report that cannot be written (a folder in the way): the message line keeps the
// window's message and shows the reason on hover; the Message dialog shows the same
// reason below its unchanged message; the next good Apply clears it.
void MainWindowQtTest::aReportFailureShowsItsReasonAsTheMessageLineTooltip() {
  QVERIFY(QDir().mkpath(QString::fromStdString(state.seams.reportPath)));
  TypeWorkedObservation();
  ClickOn("IDC_REPORT_TOGGLE");
  QStringList dialogTexts;  // message, reason
  AnsweringMessages([this] { ClickOn("IDC_APPLY"); },
                    [&dialogTexts](QWidget* modal) {
                      if (!dialogTexts.isEmpty()) return;  // seen once already
                      for (const char* name : {"IDC_MESSAGE_TEXT", "IDC_MESSAGE_REASON"}) {
                        auto* label = modal->findChild<QLabel*>(QLatin1String(name));
                        dialogTexts << (label != nullptr ? label->text() : QStringLiteral("-"));
                      }
                    });
  QCOMPARE(Text("IDC_MESSAGE_LINE"),
           QStringLiteral("Error : Report File ZEPHRA_LUND.OU Could Not Be Written"));
  QCOMPARE(Widget("IDC_MESSAGE_LINE")->toolTip(), QStringLiteral("Is a directory"));
  QCOMPARE(dialogTexts, (QStringList{QStringLiteral("Error : Report File ZEPHRA_LUND.OU Could "
                                                    "Not Be Written"),
                                     QStringLiteral("Is a directory")}));
  QVERIFY(QDir().rmdir(QString::fromStdString(state.seams.reportPath)));
  ClickOn("IDC_APPLY");
  QCOMPARE(Text("IDC_MESSAGE_LINE"), QString());
  QCOMPARE(Widget("IDC_MESSAGE_LINE")->toolTip(), QString());
}

// The pressure field's tooltip states QFE's plausibility rule with the station pressure
// expected for the elevation and dry bulb of the last Apply; a QFE outside it fails with
// the pressure's message, the expected pressure and the difference in the message
// line's tooltip. At sea level the expected pressure is that of the ICAO standard
// atmosphere, 1013.25 hPa (ICAO Doc 7488/3, table A); at 1000 m, 30\u00B00\u2032 N and
// 20 \u00B0C it is 903.0 hPa (the pressure Part's published worked value).
void MainWindowQtTest::theQfeRuleIsStatedAndItsFailureSaysByHowMuch() {
  struct Station {
    const char* elevation;
    const char* latitude;
    const char* qfe;        // typed: outside the window
    double expected;        // hPa
    const char* direction;  // of QFE from it
  };
  const auto tip = [this](const char* name) { return Widget(name)->toolTip(); };
  for (const Station& station : {Station{"   0.0", "35", "1060.0", 1013.25, "above"},
                                 Station{"1000.0", "30", " 860.0", 903.0, "below"}}) {
    ClickOn("IDC_QFE_MODE");
    TypeInto("IDC_ELEVATION", std::string_view(station.elevation));
    TypeInto("IDC_LATITUDE_DEGREES", std::string_view(station.latitude));
    TypeInto("IDC_LATITUDE_MINUTES", std::string_view("00"));
    TypeInto("IDC_T_12H_PREVIOUS", worked::kT12hPrevious);
    TypeInto("IDC_DRY_BULB", std::string_view("20.0"));
    TypeInto("IDC_HUMIDITY_VALUE", worked::kWetBulb);
    TypeInto("IDC_PRESSURE_READING", std::string_view(station.qfe));
    // Standard error caught in a file while the Apply runs.
    QTemporaryFile errors;
    QVERIFY(errors.open());
    std::fflush(stderr);
    const int savedError = dup(fileno(stderr));
    dup2(errors.handle(), fileno(stderr));
    AnsweringMessages([this] { ClickOn("IDC_APPLY"); });
    std::fflush(stderr);
    dup2(savedError, fileno(stderr));
    close(savedError);
    QFile written(errors.fileName());  // read from its start: the offset is stderr's
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString errorText = QString::fromUtf8(written.readAll());
    QVERIFY(Text("IDC_MESSAGE_LINE").startsWith(QStringLiteral("Error : Check Input Data")));

    // The tooltip: "..., and within 35 of the station pressure expected at 1000.0 m for
    // the dry bulb 20.0 °C, 903.01: 868.01 to 938.01".
    const QString rule = tip("IDC_PRESSURE_READING");
    const QString prefix = QStringLiteral(
                               u"Station pressure QFE, hPa: at least 500 and at most 1060, and "
                               u"within 35 of the station pressure expected at %1 m for the dry "
                               u"bulb 20.0 \u00B0C, ")
                               .arg(QString::fromLatin1(station.elevation).trimmed());
    QVERIFY2(rule.startsWith(prefix), qPrintable(rule));
    const QStringList figures = rule.mid(prefix.size()).split(QRegularExpression(":? to |: "));
    QCOMPARE(figures.size(), 3);
    const double expected = figures[0].toDouble();
    QVERIFY2(std::abs(expected - station.expected) < 0.05, qPrintable(figures[0]));
    QVERIFY(std::abs(figures[1].toDouble() - (expected - 35.0)) < 0.006);
    QVERIFY(std::abs(figures[2].toDouble() - (expected + 35.0)) < 0.006);

    // The failure: "QFE 1060.0 hPa is 46.75 hPa above the station pressure expected at
    // 0.0 m for the dry bulb 20.0 °C, 1013.25 hPa; it must lie within 35 hPa of it".
    const double qfe = QString::fromLatin1(station.qfe).toDouble();
    const QString reason = Widget("IDC_MESSAGE_LINE")->toolTip();
    const QString start = QStringLiteral("QFE %1 hPa is ").arg(QString::number(qfe, 'f', 1));
    const QString end =
        QStringLiteral(u" hPa %1 the station pressure expected at %2 m for the dry bulb "
                       u"20.0 \u00B0C, %3 hPa; it must lie within 35 hPa of it")
            .arg(QLatin1String(station.direction),
                 QString::fromLatin1(station.elevation).trimmed(), figures[0]);
    QVERIFY2(reason.startsWith(start) && reason.endsWith(end), qPrintable(reason));
    const double difference =
        reason.mid(start.size(), reason.size() - start.size() - end.size()).toDouble();
    QVERIFY2(std::abs(difference - std::abs(qfe - expected)) < 0.011, qPrintable(reason));
    QCOMPARE(errorText, QStringLiteral("zephra_lund: ") + reason + QLatin1Char('\n'));
  }
  // A pressure within the rule: accepted, and the reason goes with the failure.
  TypeInto("IDC_PRESSURE_READING", std::string_view(" 903.0"));
  ClickOn("IDC_APPLY");
  QCOMPARE(Text("IDC_MESSAGE_LINE"), QString());
  QCOMPARE(Widget("IDC_MESSAGE_LINE")->toolTip(), QString());
}

// Another program holds the report file's lock for longer than the window waits: while
// Apply waits, the window's events still run (a timer ticks) and Apply is disabled;
// after the limit the Message dialog gives the message and the reason below it, and
// Apply is enabled again.
void MainWindowQtTest::aHeldLockLeavesTheWindowAnsweringWithApplyDisabled() {
  state.seams.reportWait.lockLimit = std::chrono::milliseconds(400);
  const int holder = ::open(state.seams.reportPath.c_str(), O_RDWR | O_CREAT, 0644);
  QVERIFY(holder >= 0);
  QCOMPARE(::flock(holder, LOCK_EX), 0);
  TypeWorkedObservation();
  ClickOn("IDC_REPORT_TOGGLE");
  int ticksWhileDisabled = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [this, &ticksWhileDisabled] {
    if (QApplication::activeModalWidget() == nullptr && !Widget("IDC_APPLY")->isEnabled()) {
      ++ticksWhileDisabled;
    }
  });
  ticker.start(10);
  QString reason;
  AnsweringMessages([this] { ClickOn("IDC_APPLY"); },
                    [&reason](QWidget* modal) {
                      if (auto* label = modal->findChild<QLabel*>(QStringLiteral("IDC_MESSAGE_REASON"))) {
                        reason = label->text();
                      }
                    });
  ticker.stop();
  ::flock(holder, LOCK_UN);
  ::close(holder);
  QVERIFY(ticksWhileDisabled > 0);
  QCOMPARE(reason, QStringLiteral("another program holds the report file"));
  QVERIFY(Widget("IDC_APPLY")->isEnabled());
  QCOMPARE(Text("IDC_MESSAGE_LINE"),
           QStringLiteral("Error : Report File ZEPHRA_LUND.OU Could Not Be Written"));
}

// Creation order over the tab stops; each mode button has its own place, checked or
// not, and a field that a mode disables drops out.
void MainWindowQtTest::tabVisitsEveryTabStopInCreationOrderInEveryMode() {
  const QStringList all = {
      "IDC_T_12H_PREVIOUS", "IDC_DRY_BULB",          "IDC_WET_BULB_MODE",
      "IDC_HUMIDITY_VALUE", "IDC_BAROMETER_MODE",    "IDC_BAROMETER_TEMPERATURE",
      "IDC_PRESSURE_READING", "IDC_APPLY",           "IDC_CLEAR",
      "IDC_EXIT",           "IDC_VENTILATION_TOGGLE", "IDC_REPORT_TOGGLE",
      "IDC_LOCATION",       "IDC_ELEVATION",         "IDC_LATITUDE_DEGREES",
      "IDC_LATITUDE_MINUTES", "IDC_LONGITUDE_DEGREES", "IDC_LONGITUDE_MINUTES",
      "IDC_RH_MODE",        "IDC_DEW_POINT_MODE",    "IDC_QFE_MODE",
      "IDC_NO_BAROMETER_MODE"};
  struct Mode {
    const char* humidity;
    const char* barometer;
    QStringList disabled;
  };
  const Mode modes[] = {
      {"IDC_WET_BULB_MODE", "IDC_BAROMETER_MODE", {}},
      {"IDC_RH_MODE", "IDC_BAROMETER_MODE", {}},
      {"IDC_DEW_POINT_MODE", "IDC_BAROMETER_MODE", {}},
      {"IDC_DEW_POINT_MODE", "IDC_QFE_MODE", {"IDC_BAROMETER_TEMPERATURE"}},
      {"IDC_RH_MODE", "IDC_NO_BAROMETER_MODE",
       {"IDC_BAROMETER_TEMPERATURE", "IDC_PRESSURE_READING"}},
      {"IDC_WET_BULB_MODE", "IDC_BAROMETER_MODE", {}},
  };
  for (const Mode& mode : modes) {
    ClickOn(mode.humidity);
    ClickOn(mode.barometer);
    QStringList expected = all;
    for (const QString& name : mode.disabled) expected.removeAll(name);
    QCOMPARE(TabRound(), expected);
  }
}

void MainWindowQtTest::spaceOnAFocusedModeButtonSelectsIt() {
  DialogWidget(window)->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(DialogWidget(window)));
  auto* rh = qobject_cast<QAbstractButton*>(Widget("IDC_RH_MODE"));
  rh->setFocus(Qt::TabFocusReason);
  QVERIFY(!rh->isChecked());
  QTest::keyClick(rh, Qt::Key_Space);
  QVERIFY(rh->isChecked());
  QVERIFY(!qobject_cast<QAbstractButton*>(Widget("IDC_WET_BULB_MODE"))->isChecked());
  QCOMPARE(Text("IDC_HUMIDITY_LABEL"), QStringLiteral("Relative Humidity"));
  auto* none = qobject_cast<QAbstractButton*>(Widget("IDC_NO_BAROMETER_MODE"));
  none->setFocus(Qt::TabFocusReason);
  QTest::keyClick(none, Qt::Key_Space);
  QVERIFY(state.captions.barometerLabel.IsBlank());
}

void MainWindowQtTest::noDefaultButtonAndReturnInAFieldPressesNothing() {
  for (QPushButton* button : DialogWidget(window)->findChildren<QPushButton*>()) {
    QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
  }
  DialogWidget(window)->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(DialogWidget(window)));
  TypeInto("IDC_DRY_BULB", QStringLiteral("75"));
  int modals = 0;
  AnsweringMessages([&] {
    QTest::keyClick(Widget("IDC_DRY_BULB"), Qt::Key_Return);
    QTest::keyClick(Widget("IDC_DRY_BULB"), Qt::Key_Enter);
    modals = beeps;
  });
  QCOMPARE(modals, 0);  // Apply was not pressed: no check ran
  QCOMPARE(Text("IDC_MESSAGE_LINE"), QString());
  QVERIFY(!qobject_cast<QPushButton*>(Widget("IDC_APPLY"))->isDefault());
  // Return on the focused Apply presses it.
  Widget("IDC_APPLY")->setFocus(Qt::TabFocusReason);
  AnsweringMessages([&] { QTest::keyClick(Widget("IDC_APPLY"), Qt::Key_Return); });
  QCOMPARE(beeps, 1);
}

void MainWindowQtTest::accessibleNamesFollowTheLabels() {
  auto name = [this](const char* control) { return Widget(control)->accessibleName(); };
  QCOMPARE(name("IDC_HUMIDITY_VALUE"), QStringLiteral("Wet Bulb Temperature"));
  QCOMPARE(name("IDC_OTHER_HUMIDITY_1"), QStringLiteral("Dew point Temperature"));
  QCOMPARE(name("IDC_OTHER_HUMIDITY_2"), QStringLiteral("Relative Humidity"));
  ClickOn("IDC_RH_MODE");
  QCOMPARE(name("IDC_HUMIDITY_VALUE"), QStringLiteral("Relative Humidity"));
  QCOMPARE(name("IDC_OTHER_HUMIDITY_1"), QStringLiteral("Dew Point Temperature"));
  QCOMPARE(name("IDC_OTHER_HUMIDITY_2"), QStringLiteral("Wet Bulb Temperature"));
  ClickOn("IDC_DEW_POINT_MODE");
  QCOMPARE(name("IDC_HUMIDITY_VALUE"), QStringLiteral("Dew Point Temperature"));
  QCOMPARE(name("IDC_OTHER_HUMIDITY_1"), QStringLiteral("Wet Bulb Temperature"));
  QCOMPARE(name("IDC_OTHER_HUMIDITY_2"), QStringLiteral("Relative Humidity"));
  ClickOn("IDC_WET_BULB_MODE");
  QCOMPARE(name("IDC_HUMIDITY_VALUE"), QStringLiteral("Wet Bulb Temperature"));

  QCOMPARE(name("IDC_PRESSURE_READING"), QStringLiteral("Barometer Reading At T"));
  QCOMPARE(name("IDC_STATION_PRESSURE"), QStringLiteral("Pressure (QFE)"));
  ClickOn("IDC_QFE_MODE");
  QCOMPARE(name("IDC_PRESSURE_READING"), QStringLiteral("Pressure (QFE)"));
  // A blanked label leaves the field its own name.
  QCOMPARE(name("IDC_BAROMETER_TEMPERATURE"), QStringLiteral("Temperature At The Barometer"));
  QCOMPARE(name("IDC_STATION_PRESSURE"), QStringLiteral("Pressure (QFE) hPa"));
  ClickOn("IDC_NO_BAROMETER_MODE");
  QCOMPARE(name("IDC_STATION_PRESSURE"), QStringLiteral("Computed QFE"));
  ClickOn("IDC_BAROMETER_MODE");
  QCOMPARE(name("IDC_BAROMETER_TEMPERATURE"), QStringLiteral("T At The Barometer"));
  QCOMPARE(name("IDC_BAROMETER_CORRECTION"), QStringLiteral("Correction (QFE)"));
}

void MainWindowQtTest::modeButtonsAndUnitsExplainThemselvesOnHover() {
  QCOMPARE(Widget("IDC_WET_BULB_MODE")->toolTip(), QStringLiteral("T_w: wet-bulb temperature"));
  QCOMPARE(Widget("IDC_BAROMETER_MODE")->toolTip(),
           QStringLiteral("B_t: barometer reading and its attached thermometer"));
  QCOMPARE(Widget("IDC_QFE_MODE")->toolTip(), QStringLiteral("QFE: pressure at the station"));
  for (const char* mode : {"IDC_RH_MODE", "IDC_DEW_POINT_MODE", "IDC_NO_BAROMETER_MODE"}) {
    QVERIFY2(!Widget(mode)->toolTip().isEmpty(), mode);
  }
  // Every unit label says its unit in words; one that a mode changes follows it.
  QStringList units;
  for (QLabel* label : DialogWidget(window)->findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("sgpm") || label->text() == QStringLiteral("in_hg")) {
      units << label->toolTip();
    }
  }
  units.sort();
  QCOMPARE(units, QStringList({QStringLiteral("in_hg: inches of mercury"),
                               QStringLiteral("sgpm: standard geopotential metres")}));
  QCOMPARE(Widget("IDC_HUMIDITY_UNIT")->toolTip(), QStringLiteral("c: degrees Celsius"));
  ClickOn("IDC_RH_MODE");
  QCOMPARE(Widget("IDC_HUMIDITY_UNIT")->toolTip(), QStringLiteral("%: percent (relative humidity)"));
  ClickOn("IDC_QFE_MODE");
  QCOMPARE(Widget("IDC_BAROMETER_TEMPERATURE_UNIT")->toolTip(), QString());  // blank unit
  // Nothing shows until hovered.
  QVERIFY(QApplication::topLevelWidgets().size() >= 1);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    QVERIFY(!(top->isVisible() && top->inherits("QTipLabel")));
  }
}

void MainWindowQtTest::aFailedCheckFocusesItsFieldWithTheTextSelected() {
  struct Case {
    const char* field;
    QString typed;
  };
  const Case cases[] = {{"IDC_DRY_BULB", QStringLiteral("75")},
                        {"IDC_ELEVATION", QStringLiteral("7000")},
                        {"IDC_HUMIDITY_VALUE", QStringLiteral("99")},
                        {"IDC_PRESSURE_READING", QStringLiteral("1.0")},
                        // The minutes of a pair, not its degrees.
                        {"IDC_LATITUDE_MINUTES", QStringLiteral("60")},
                        {"IDC_LONGITUDE_MINUTES", QStringLiteral("75")}};
  for (const Case& failing : cases) {
    TypeInto("IDC_LATITUDE_MINUTES", QStringLiteral("41"));
    TypeInto("IDC_LONGITUDE_MINUTES", QStringLiteral("19"));
    TypeInto("IDC_ELEVATION", QStringLiteral("0.0"));
    TypeInto("IDC_T_12H_PREVIOUS", worked::kT12hPrevious);
    TypeInto("IDC_DRY_BULB", worked::kDryBulb);
    TypeInto("IDC_HUMIDITY_VALUE", worked::kWetBulb);
    TypeInto("IDC_BAROMETER_TEMPERATURE", worked::kBarometerTemperature);
    TypeInto("IDC_PRESSURE_READING", worked::kBarometerReading);
    TypeInto(failing.field, failing.typed);
    Widget("IDC_APPLY")->setFocus();
    AnsweringMessages([&] { ClickOn("IDC_APPLY"); });
    QVERIFY2(!Text("IDC_MESSAGE_LINE").isEmpty(), failing.field);
    auto* edit = qobject_cast<QLineEdit*>(Widget(failing.field));
    QCOMPARE(DialogWidget(window)->focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
    QVERIFY(!edit->text().isEmpty());
  }
}

// A decimal comma, or more digits than the field takes: the field's own message, the
// focus on it, the reason in the message line's tooltip, and no report appended. The
// same numbers written as the field takes them are accepted.
void MainWindowQtTest::aTypedNumberIsReadWholeOrRefusedWithItsReason() {
  struct Case {
    const char* field;
    QString typed;
    QString message;
    QString reason;
  };
  const Case cases[] = {
      {"IDC_DRY_BULB", QStringLiteral("31,8"),
       QStringLiteral("Error : Check Input Data ( Dry Bulb Temperature )"),
       QStringLiteral("a decimal comma: write 31.8")},
      {"IDC_HUMIDITY_VALUE", QStringLiteral("16,4"),
       QStringLiteral("Error : Check Input Data ( Wet Bulb Temperature  )"),
       QStringLiteral("a decimal comma: write 16.4")},
      {"IDC_T_12H_PREVIOUS", QStringLiteral("-12.39"),
       QStringLiteral("Error : Check Input Data ( T At 12 Hours Previous )"),
       QStringLiteral("-12.39 has more digits than the field takes: write -12.4")},
  };
  const QString report = QString::fromStdString(state.seams.reportPath);
  for (const Case& c : cases) {
    TypeWorkedObservation();
    ClickOn("IDC_REPORT_TOGGLE");
    TypeInto(c.field, c.typed);
    AnsweringMessages([this] { ClickOn("IDC_APPLY"); });
    QCOMPARE(Text("IDC_MESSAGE_LINE"), c.message);
    QCOMPARE(DialogWidget(window)->focusWidget(), Widget(c.field));
    QCOMPARE(Widget("IDC_MESSAGE_LINE")->toolTip(), c.reason);
    QCOMPARE(Text(c.field), c.typed);
    QVERIFY2(!QFile::exists(report), "a report was appended");
    ClickOn("IDC_REPORT_TOGGLE");  // back to Discard for the next case
  }
  // Written as the field takes it, with blanks around: accepted, the tooltip cleared.
  TypeWorkedObservation();
  TypeInto("IDC_DRY_BULB", QStringLiteral("  20.0"));
  AnsweringMessages([this] { ClickOn("IDC_APPLY"); });
  QCOMPARE(Text("IDC_MESSAGE_LINE"), QString());
  QCOMPARE(Text("IDC_DRY_BULB"), QStringLiteral(" 20.0"));
  QCOMPARE(Text("IDC_QNH_HPA"), QStringLiteral("1004.7"));
  QCOMPARE(Widget("IDC_MESSAGE_LINE")->toolTip(), QString());
}

// "Mehrabad Tehran" typed into Location: the report holds it in Windows-1256, one byte
// a letter, with the columns after it where they always are; a letter the code page
// lacks is refused by the Location check, and the field keeps what was typed.
void MainWindowQtTest::aPersianLocationReachesTheReportOneByteALetter() {
  const QString letters = QStringLiteral(
      u"\u0645\u0647\u0631\u0622\u0628\u0627\u062F \u062A\u0647\u0631\u0627\u0646");
  const QByteArray bytes("\xE3\xE5\xD1\xC2\xC8\xC7\xCF \xCA\xE5\xD1\xC7\xE4");
  TypeLetters("IDC_LOCATION", letters);
  TypeWorkedObservation();
  ClickOn("IDC_REPORT_TOGGLE");
  ClickOn("IDC_APPLY");
  QCOMPARE(Text("IDC_MESSAGE_LINE"), QString());
  QCOMPARE(Text("IDC_LOCATION"), letters);
  QFile report(QString::fromStdString(state.seams.reportPath));
  QVERIFY(report.open(QIODevice::ReadOnly));
  const QByteArray written = report.readAll();
  // 'Location ', A24 in mode QFE: the name's 13 bytes and 11 blanks, then the next line.
  const QByteArray line = "Location " + bytes + QByteArray(11, ' ') + "\r\nElevation ";
  QVERIFY2(written.contains(line), written.constData());

  TypeLetters("IDC_LOCATION", QStringLiteral(u"Tall\u0101"));
  AnsweringMessages([&] { ClickOn("IDC_APPLY"); });
  QCOMPARE(Text("IDC_MESSAGE_LINE"), QStringLiteral("Error : Check Input Data ( Location )"));
  QCOMPARE(Text("IDC_LOCATION"), QStringLiteral(u"Tall\u0101"));
}

// Each field's tooltip gives its range in its unit from the field rules, following the
// modes; the toggles are checkable buttons whose state follows their captions.
void MainWindowQtTest::fieldsSayTheirRangeAndTogglesTheirState() {
  const auto tip = [this](const char* name) { return Widget(name)->toolTip(); };
  QCOMPARE(tip("IDC_DRY_BULB"), QStringLiteral(u"Dry bulb, \u00B0C: more than -60 and less than 60"));
  QCOMPARE(tip("IDC_ELEVATION"), QStringLiteral("Elevation, m: more than -100 and less than 6000"));
  QCOMPARE(tip("IDC_LATITUDE_DEGREES"),
           QStringLiteral("Latitude north, degrees,minutes: more than 25,03 and less than 39,47"));
  QCOMPARE(tip("IDC_LONGITUDE_MINUTES"),
           QStringLiteral("Longitude, minutes: at least 0 and less than 60"));
  QCOMPARE(tip("IDC_BAROMETER_TEMPERATURE"),
           QStringLiteral(u"Temperature at the barometer, \u00B0C: at least -5 and at most 45"));
  QCOMPARE(tip("IDC_LOCATION"),
           QStringLiteral("Station name or location: up to 24 characters, not all blank"));
  QCOMPARE(tip("IDC_HUMIDITY_VALUE"), QStringLiteral(u"Wet bulb, \u00B0C: more than -60 and less than 60"));
  ClickOn("IDC_RH_MODE");
  QCOMPARE(tip("IDC_HUMIDITY_VALUE"), QStringLiteral("Relative humidity, %: at least 0 and at most 100"));
  ClickOn("IDC_DEW_POINT_MODE");
  QCOMPARE(tip("IDC_HUMIDITY_VALUE"),
           QStringLiteral(u"Dew point, \u00B0C: more than -80, at most the dry bulb"));
  // Before any Apply the rule of QFE without a figure (see theQfeRuleIsStated...).
  QCOMPARE(tip("IDC_PRESSURE_READING"),
           QStringLiteral("Barometer reading, hPa: at least 500 and at most 1060; the QFE it "
                          "gives within 35 of the station pressure expected at the elevation "
                          "for the dry bulb"));
  ClickOn("IDC_QFE_MODE");
  QCOMPARE(tip("IDC_PRESSURE_READING"),
           QStringLiteral("Station pressure QFE, hPa: at least 500 and at most 1060, and within "
                          "35 of the station pressure expected at the elevation for the dry "
                          "bulb"));

  const auto state = [this](const char* name) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Widget(name));
    return face->state();
  };
  for (const char* toggle : {"IDC_VENTILATION_TOGGLE", "IDC_REPORT_TOGGLE"}) {
    QVERIFY2(state(toggle).checkable, toggle);
    QVERIFY2(!state(toggle).checked, toggle);
    QVERIFY2(!tip(toggle).isEmpty(), toggle);
    ClickOn(toggle);
    QVERIFY2(state(toggle).checked, toggle);
  }
  QCOMPARE(Caption(IDC_VENTILATION_TOGGLE, "IDC_VENTILATION_TOGGLE"),
           QStringLiteral("Screen  With Ventilation"));
  ClickOn("IDC_VENTILATION_TOGGLE");
  QVERIFY(!state("IDC_VENTILATION_TOGGLE").checked);
  // A good Apply turns the report off, caption and state.
  TypeWorkedObservation();
  ClickOn("IDC_APPLY");
  QCOMPARE(Caption(IDC_REPORT_TOGGLE, "IDC_REPORT_TOGGLE"), QStringLiteral("Discard Zephra_Lund.ou"));
  QVERIFY(!state("IDC_REPORT_TOGGLE").checked);
}

// A failed Apply: the Message dialog describes itself by its text (the alert that
// announces it when shown goes out only while a screen reader listens, which an
// offscreen test cannot make); the statics the template names say their text after
// their name.
void MainWindowQtTest::aScreenReaderHearsTheErrorAndTheStatics() {
  TypeInto("IDC_DRY_BULB", QStringLiteral("75"));
  QString described;
  QString labelName;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    described = QAccessible::queryAccessibleInterface(modal)->text(QAccessible::Description);
    auto* label = modal->findChild<QLabel*>(QStringLiteral("IDC_MESSAGE_TEXT"));
    labelName = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    if (auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("IDOK"))) ok->click();
  });
  closer.start();
  ClickOn("IDC_APPLY");
  closer.stop();
  const QString message = QStringLiteral("Error : Check Input Data ( Dry Bulb Temperature )");
  QCOMPARE(described, message);
  QCOMPARE(labelName, QStringLiteral("Message: ") + message);
  QCOMPARE(QAccessible::queryAccessibleInterface(Widget("IDC_MESSAGE_LINE"))->text(QAccessible::Name),
           QStringLiteral("Message Line: ") + message);
  QCOMPARE(Text("IDC_MESSAGE_LINE"), message);  // the text itself as it was
}

}  // namespace

int main(int argc, char** argv) {
  if (!zl::StartDialogPlatform(zl::QtDialogWindows(), argc, argv)) {
    return 1;
  }
  MainWindowQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_qttest.moc"
