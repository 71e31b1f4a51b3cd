// The main window's commands on real widgets (Qt backend, offscreen platform): the
// context menu and Ctrl+G open the coded groups, Copy fills the clipboard, the tables
// entry writes the tables and says so. Controls are found by their IDC_ and IDM_ names.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string_view>

#include "dialog/dialog.h"
#include "dialog/dialog_widgets.h"
#include "observation/observation.h"
#include "resources/control_ids.h"
#include "window/main_window.h"
#include "window/station_commands.h"
#include "worked_typing.h"

namespace {

using namespace zl;

// What a modal dialog showed while it was up.
struct ModalSeen {
  QString name;          // its object name, "IDD_111"
  QString text;          // the text of its IDC_CODED_GROUPS_TEXT, or of its three lines
  bool readOnly = false;
  bool copyEnabled = false;
  bool copied = false;   // Copy was pressed
  QString time;          // the coded groups dialog's IDC_CODED_GROUPS_TIME
  QString reasons;       // and its IDC_CODED_GROUPS_REASONS
  bool whole = false;    // its texts are shown whole: no scrolling, no cut label
  // The tables dialog's IDC_TABLES_DETAIL: found, ticked as it opened, ticked after
  // the click (when one was asked for), and the first line then.
  bool detailFound = false;
  bool detailTickedAtOpen = false;
  bool detailTickedAfter = false;
  QString firstLineAfter;
};

// A label's text fits its room, wrapped as it wraps.
bool LabelWhole(const QLabel* label) {
  const QRect room = label->contentsRect();
  const QRect needed = label->fontMetrics().boundingRect(
      room, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
  return needed.width() <= room.width() && needed.height() <= room.height() &&
         label->parentWidget()->rect().contains(label->geometry());
}

class StationCommandsQtTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void contextMenuOpensTheGroupsBeforeAnyApply();
  void shortcutOpensTheWorkedObservationsGroupsAndCopyTakesThem();
  void groupsInSolidiSayWhy();
  void aStationWithAnIndexSendsTheHeaderAndEveryLineShowsWhole();
  void tablesEntryWritesTheTablesAndLeavesTheWindowAsItWas();
  void tablesDialogWritesTheDetailTableOnlyWhenTicked();
  void t12FromTheReportFileOrWhyNot();

 private:
  QWidget* Widget(const char* name) {
    QWidget* root = DialogWidget(window);
    return root == nullptr ? nullptr : root->findChild<QWidget*>(QLatin1String(name));
  }
  void ClickOn(const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(Widget(name));
    QVERIFY2(button != nullptr, name);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Runs `run`; each modal dialog that shows meanwhile is read (and Copy pressed when
  // `copy`), then closed with its OK button.
  // With `tickDetail` the tables dialog's check box is clicked before OK.
  ModalSeen Answering(const std::function<void()>& run, bool copy = false,
                      bool tickDetail = false) {
    ModalSeen seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&seen, copy, tickDetail] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      seen.name = modal->objectName();
      if (auto* lines = modal->findChild<QPlainTextEdit*>(QStringLiteral("IDC_CODED_GROUPS_TEXT"))) {
        seen.text = lines->toPlainText();
        seen.readOnly = lines->isReadOnly() &&
                        (lines->textInteractionFlags() & Qt::TextSelectableByMouse) != 0;
        auto* time = modal->findChild<QLabel*>(QStringLiteral("IDC_CODED_GROUPS_TIME"));
        auto* reasons = modal->findChild<QLabel*>(QStringLiteral("IDC_CODED_GROUPS_REASONS"));
        seen.time = time != nullptr ? time->text() : QStringLiteral("<missing>");
        seen.reasons = reasons != nullptr ? reasons->text() : QStringLiteral("<missing>");
        // Every line wrapped inside the box and all of them in view: nothing to scroll to.
        seen.whole = lines->horizontalScrollBar()->maximum() == 0 &&
                     lines->verticalScrollBar()->maximum() == 0 &&
                     lines->document()->size().height() <= lines->viewport()->height() &&
                     modal->rect().contains(lines->geometry()) && time != nullptr &&
                     LabelWhole(time) && reasons != nullptr && LabelWhole(reasons);
      } else if (auto* message = modal->findChild<QLabel*>(QStringLiteral("IDC_MESSAGE_TEXT"))) {
        auto* reason = modal->findChild<QLabel*>(QStringLiteral("IDC_MESSAGE_REASON"));
        seen.text = message->text() + QLatin1Char('\n') +
                    (reason != nullptr ? reason->text() : QStringLiteral("<missing>"));
      } else {
        QStringList texts;
        for (const char* name : {"IDC_TABLES_LINE_1", "IDC_TABLES_LINE_2", "IDC_TABLES_LINE_3"}) {
          auto* label = modal->findChild<QLabel*>(QLatin1String(name));
          texts << (label != nullptr ? label->text() : QStringLiteral("<missing>"));
        }
        seen.text = texts.join(QLatin1Char('\n'));
        if (auto* detail = modal->findChild<QAbstractButton*>(QStringLiteral("IDC_TABLES_DETAIL"))) {
          seen.detailFound = true;
          seen.detailTickedAtOpen = detail->isChecked();
          if (tickDetail) QTest::mouseClick(detail, Qt::LeftButton);
          seen.detailTickedAfter = detail->isChecked();
          auto* first = modal->findChild<QLabel*>(QStringLiteral("IDC_TABLES_LINE_1"));
          seen.firstLineAfter = first != nullptr ? first->text() : QStringLiteral("<missing>");
        }
      }
      if (auto* copyButton = modal->findChild<QAbstractButton*>(QStringLiteral("IDC_COPY"))) {
        seen.copyEnabled = copyButton->isEnabled();
        if (copy && seen.copyEnabled) {
          QTest::mouseClick(copyButton, Qt::LeftButton);
          seen.copied = true;
        }
      }
      if (auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("IDOK"))) ok->click();
    });
    closer.start();
    run();
    closer.stop();
    return seen;
  }
  // The right mouse button on the window's background, then a click on the entry.
  void ChooseFromContextMenu(const char* entry) {
    QWidget* root = DialogWidget(window);
    const QPoint at(root->width() / 2, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, root->mapToGlobal(at));
    QApplication::sendEvent(root, &event);
    auto* menu = root->findChild<QMenu*>(QStringLiteral("IDM_CONTEXT_MENU"));
    QVERIFY(menu != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    auto* action = menu->findChild<QAction*>(QLatin1String(entry));
    if (action == nullptr) {
      for (QAction* candidate : menu->actions()) {
        if (candidate->objectName() == QLatin1String(entry)) action = candidate;
      }
    }
    QVERIFY2(action != nullptr, entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }
  // The worked observation in mode QFE with the wet bulb.
  void TypeWorkedObservation() {
    ClickOn("IDC_QFE_MODE");
    SetControlText(window, IDC_T_12H_PREVIOUS, worked::kT12hPrevious);
    SetControlText(window, IDC_DRY_BULB, worked::kDryBulb);
    SetControlText(window, IDC_HUMIDITY_VALUE, worked::kWetBulb);
    SetControlText(window, IDC_PRESSURE_READING, worked::kQfe);
  }

  DialogRecord window;
  ProgramState state;
  QTemporaryDir folder;
};

void StationCommandsQtTest::init() {
  state = ProgramState{};
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
  };
  state.seams.beep = [](int, int) {};
  state.seams.reportPath = folder.filePath(QStringLiteral("ZEPHRA_LUND.OU")).toStdString();
  QVERIFY(SetUpMainWindow(window, state));
  worked::TypeStation([this](int id, std::string_view text) { SetControlText(window, id, text); });
  QVERIFY(ShowModeless(window, 1));
  QWidget* root = DialogWidget(window);
  QVERIFY(root != nullptr);
  root->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(root));
}

void StationCommandsQtTest::cleanup() {
  CloseDialog(window);
  ReleaseDialog(window);
}

void StationCommandsQtTest::contextMenuOpensTheGroupsBeforeAnyApply() {
  const ModalSeen seen = Answering([this] { ChooseFromContextMenu("IDM_CODED_GROUPS"); });
  QCOMPARE(seen.name, QStringLiteral("IDD_111"));
  QCOMPARE(seen.text, QString::fromLatin1(kNoObservationYet.data(),
                                          static_cast<qsizetype>(kNoObservationYet.size())));
  QVERIFY(seen.whole);  // wrapped, not cut behind a scroll bar, at this run's scale
  QVERIFY(!seen.copyEnabled);
  QCOMPARE(DialogControls(window).size(), std::size_t{128});  // the main window as it was
}

void StationCommandsQtTest::shortcutOpensTheWorkedObservationsGroupsAndCopyTakesThem() {
  TypeWorkedObservation();
  ClickOn("IDC_APPLY");
  QVERIFY(state.message.IsBlank());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QWidget* root = DialogWidget(window);
  const ModalSeen seen = Answering(
      [root] { QTest::keyClick(root, Qt::Key_G, Qt::ControlModifier); }, true);
  QCOMPARE(seen.name, QStringLiteral("IDD_111"));
  QCOMPARE(seen.text, QStringLiteral("10200 20109 30050 40050 5////\n20/11 Q1004"));
  QCOMPARE(seen.time, QStringLiteral("Observation of 2026-12-13 10:35 UTC"));
  QCOMPARE(seen.reasons,
           QStringLiteral("5////: no report of this station 3 hours \u00B1 10 minutes earlier"));
  QVERIFY(seen.whole);
  QVERIFY(seen.readOnly);
  QVERIFY(seen.copied);
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QStringLiteral("10200 20109 30050 40050 5////\n20/11 Q1004\n"));
  QCOMPARE(QString::fromStdString(ClipboardText()), QGuiApplication::clipboard()->text());
}

// The longest groups: section 0 (10:35 UTC -> 11, iw 4), the index, 48hhh and section
// 555, four lines, all in view.
void StationCommandsQtTest::aStationWithAnIndexSendsTheHeaderAndEveryLineShowsWhole() {
  state.station.codes = StationCodes{"40754", true, true, 850, '4'};
  TypeWorkedObservation();
  ClickOn("IDC_APPLY");
  QVERIFY(state.message.IsBlank());
  const ModalSeen seen = Answering([this] { ChooseFromContextMenu("IDM_CODED_GROUPS"); });
  QCOMPARE(seen.text, QStringLiteral("AAXX 13114\n40754 10200 20109 30050 48425 5////\n"
                                     "555 10150 29056\n20/11 Q1004"));
  QVERIFY(seen.whole);
}

// Without a barometer (the worked station's pressure only estimated) and without the
// temperature 12 hours earlier: every pressure group in solidi, each cause on its line.
void StationCommandsQtTest::groupsInSolidiSayWhy() {
  ClickOn("IDC_NO_BAROMETER_MODE");
  SetControlText(window, IDC_DRY_BULB, worked::kDryBulb);
  SetControlText(window, IDC_HUMIDITY_VALUE, worked::kWetBulb);
  ClickOn("IDC_APPLY");
  QVERIFY(state.message.IsBlank());
  const ModalSeen seen = Answering([this] { ChooseFromContextMenu("IDM_CODED_GROUPS"); });
  QCOMPARE(seen.name, QStringLiteral("IDD_111"));
  QVERIFY2(seen.text.startsWith(QStringLiteral("10200 2")), qPrintable(seen.text));
  QVERIFY2(seen.text.contains(QStringLiteral(" 3//// 4//// 5////\n")), qPrintable(seen.text));
  QVERIFY2(seen.text.endsWith(QStringLiteral(" Q////")), qPrintable(seen.text));
  QCOMPARE(seen.reasons, QStringLiteral("3//// 4//// 5//// Q////: no barometer"));
  QVERIFY(seen.whole);

  ClickOn("IDC_QFE_MODE");
  SetControlText(window, IDC_T_12H_PREVIOUS, " ");
  SetControlText(window, IDC_HUMIDITY_VALUE, worked::kWetBulb);
  SetControlText(window, IDC_PRESSURE_READING, worked::kQfe);
  ClickOn("IDC_APPLY");
  QVERIFY(state.message.IsBlank());
  const ModalSeen qfe = Answering([this] { ChooseFromContextMenu("IDM_CODED_GROUPS"); });
  QCOMPARE(qfe.reasons,
           QStringLiteral("4////: no temperature 12 hours earlier\n"
                          "5////: no report of this station 3 hours \u00B1 10 minutes earlier"));
  QVERIFY(qfe.whole);
}

void StationCommandsQtTest::tablesEntryWritesTheTablesAndLeavesTheWindowAsItWas() {
  TypeWorkedObservation();
  ClickOn("IDC_APPLY");
  QVERIFY(state.message.IsBlank());
  std::vector<std::string> before;
  for (const ControlValue& control : DialogControls(window)) {
    before.push_back(GetControlText(window, control.id));
  }
  const bool tablesToggleShown = Widget("IDC_TABLES_TOGGLE")->isVisible();
  const ModalSeen seen = Answering([this] { ChooseFromContextMenu("IDM_STATION_TABLES"); });
  QCOMPARE(seen.name, QStringLiteral("IDD_113"));
  const QStringList lines = seen.text.split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 3);
  QVERIFY2(lines[0].startsWith(QStringLiteral("Written: ZEPHRA_LUND.TB (")), qPrintable(lines[0]));
  QVERIFY2(lines[1].startsWith(QStringLiteral("Folder: ")), qPrintable(lines[1]));
  QCOMPARE(lines[2], QStringLiteral("Station pressure 1005 hPa, screen not ventilated"));
  QVERIFY(QFile::exists(folder.filePath(QStringLiteral("ZEPHRA_LUND.TB"))));
  QVERIFY(QFile::exists(folder.filePath(QStringLiteral("ZEPHRA_LUND.TB.csv"))));
  std::vector<std::string> after;
  for (const ControlValue& control : DialogControls(window)) {
    after.push_back(GetControlText(window, control.id));
  }
  QVERIFY(after == before);
  QCOMPARE(Widget("IDC_TABLES_TOGGLE")->isVisible(), tablesToggleShown);
  QVERIFY(!tablesToggleShown);
}

// The dialog opens with IDC_TABLES_DETAIL clear and the tables written without the
// detail table; a click on the box writes them again with it, and the first line
// says the larger number of pages.
void StationCommandsQtTest::tablesDialogWritesTheDetailTableOnlyWhenTicked() {
  const QString tablesPath = folder.filePath(QStringLiteral("ZEPHRA_LUND.TB"));
  const auto hasDetail = [&tablesPath] {
    QFile file(tablesPath);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("Detail: vapour pressure e");
  };
  const ModalSeen plain = Answering([this] { ChooseFromContextMenu("IDM_STATION_TABLES"); });
  QVERIFY(plain.detailFound);
  QVERIFY(!plain.detailTickedAtOpen);
  QVERIFY(!plain.detailTickedAfter);
  QVERIFY(!hasDetail());
  const ModalSeen ticked =
      Answering([this] { ChooseFromContextMenu("IDM_STATION_TABLES"); }, false, true);
  QVERIFY(!ticked.detailTickedAtOpen);  // each opening starts without it
  QVERIFY(ticked.detailTickedAfter);
  QVERIFY(hasDetail());
  const QString before = plain.text.split(QLatin1Char('\n'))[0];
  QVERIFY2(ticked.firstLineAfter != before, qPrintable(ticked.firstLineAfter));
  QVERIFY2(ticked.firstLineAfter.startsWith(QStringLiteral("Written: ZEPHRA_LUND.TB (")),
           qPrintable(ticked.firstLineAfter));
}

// T12 from the report file, by Ctrl+T and from the context menu: without a report file
// the Message dialog says so; with this station's report of 12 hours before its dry
// bulb fills T At 12 Hours Previous, and no dialog shows.
void StationCommandsQtTest::t12FromTheReportFileOrWhyNot() {
  QWidget* root = DialogWidget(window);
  const ModalSeen none =
      Answering([root] { QTest::keyClick(root, Qt::Key_T, Qt::ControlModifier); });
  QCOMPARE(none.name, QStringLiteral("IDD_109"));
  QCOMPARE(none.text, QStringLiteral("No temperature 12 hours earlier in the report file\n"
                                     "there is no report file"));

  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 2, 5, 9}, {2026, 12, 12, 22, 35, 9}};
  };
  TypeWorkedObservation();
  SetControlText(window, IDC_DRY_BULB, "18.5");
  ClickOn("IDC_REPORT_TOGGLE");
  ClickOn("IDC_APPLY");
  QVERIFY(state.message.IsBlank());
  QVERIFY(QFile::exists(folder.filePath(QStringLiteral("ZEPHRA_LUND.OU"))));
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
  };
  SetControlText(window, IDC_T_12H_PREVIOUS, " ");
  const ModalSeen found = Answering([this] { ChooseFromContextMenu("IDM_T12_FROM_REPORT"); });
  QCOMPARE(found.name, QString());  // no dialog
  auto* t12 = qobject_cast<QLineEdit*>(Widget("IDC_T_12H_PREVIOUS"));
  QVERIFY(t12 != nullptr);
  QCOMPARE(t12->text().trimmed(), QStringLiteral("18.5"));
}

}  // namespace

int main(int argc, char** argv) {
  if (!zl::StartDialogPlatform(zl::QtDialogWindows(), argc, argv)) {
    return 1;
  }
  StationCommandsQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "station_commands_qttest.moc"
