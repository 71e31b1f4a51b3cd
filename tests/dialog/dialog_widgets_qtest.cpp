// The dialog layer's Qt backend on the offscreen platform: windows built from small
// templates of this file and from the program's own templates.

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

#include "dialog/dialog.h"
#include "dialog/dialog_widgets.h"
#include "resources/control_ids.h"

namespace zl {
namespace {

using K = ControlKind;
constexpr int kTestDialog = 950;
constexpr int kAmpersandLabel = 1091;
constexpr int kAmpersandButton = 1100;
constexpr int kAmpersandGroup = 1101;
constexpr int kPictureMissing = 102;

// The main window's traps in small: radios framed in two sets of three that are not
// consecutive in creation order, frames created after what they frame (one of them
// around everything), a two-line toggle, a hidden toggle, ampersands in three kinds.
constexpr std::array kControls = {
    ControlTemplate{IDC_T_12H_PREVIOUS, "IDC_T_12H_PREVIOUS", K::Edit, "", 60, 18, 40, 12,
                    kBorder | kTabStop, "Temperature 12 Hours Previous"},
    ControlTemplate{IDC_WET_BULB_MODE, "IDC_WET_BULB_MODE", K::RadioButton, " T_w", 12, 40, 31,
                    13, kFlat | kTextLeftOfMark | kTabStop | kChecked, {}, {}, 1},
    ControlTemplate{IDC_HUMIDITY_VALUE, "IDC_HUMIDITY_VALUE", K::Edit, "", 100, 55, 30, 12,
                    kBorder | kTabStop, "Humidity Element Value"},
    ControlTemplate{IDC_BAROMETER_MODE, "IDC_BAROMETER_MODE", K::RadioButton, "B_t", 12, 80, 31,
                    13, kFlat | kTextLeftOfMark | kTabStop | kChecked, {}, {}, 2},
    ControlTemplate{IDC_APPLY, "IDC_APPLY", K::PushButton, "Apply", 0, 150, 50, 14,
                    kRaisedEdge | kTabStop},
    ControlTemplate{IDC_EXIT, "IDC_EXIT", K::PushButton, "Exit", 60, 150, 50, 14,
                    kRaisedEdge | kTabStop},
    ControlTemplate{IDC_VENTILATION_TOGGLE, "IDC_VENTILATION_TOGGLE", K::ToggleButton,
                    "Screen Without Ventilation", 175, 5, 71, 28, kFlat | kTwoLines | kTabStop},
    ControlTemplate{IDC_RH_MODE, "IDC_RH_MODE", K::RadioButton, " RH", 50, 40, 36, 11,
                    kFlat | kTextLeftOfMark | kTabStop, {}, {}, 1},
    ControlTemplate{IDC_DEW_POINT_MODE, "IDC_DEW_POINT_MODE", K::RadioButton, "T_dew", 95, 40,
                    35, 11, kFlat | kTextLeftOfMark | kTabStop, {}, {}, 1},
    ControlTemplate{IDC_QFE_MODE, "IDC_QFE_MODE", K::RadioButton, "QFE", 50, 80, 31, 13,
                    kFlat | kTextLeftOfMark | kTabStop, {}, {}, 2},
    ControlTemplate{IDC_NO_BAROMETER_MODE, "IDC_NO_BAROMETER_MODE", K::RadioButton, "None", 95,
                    80, 35, 13, kFlat | kTextLeftOfMark | kTabStop, {}, {}, 2},
    ControlTemplate{IDC_HUMIDITY_LABEL, "IDC_HUMIDITY_LABEL", K::Label, "Wet Bulb Temperature ",
                    12, 57, 85, 8, kStyleNone},
    ControlTemplate{kNoControlId, "", K::GroupBox, "", 8, 35, 130, 35, kStyleNone},
    ControlTemplate{kNoControlId, "", K::GroupBox, "", 8, 75, 130, 32, kStyleNone},
    ControlTemplate{kNoControlId, "", K::GroupBox, "  Input Data ", 0, 8, 165, 105, kRaisedEdge},
    ControlTemplate{kAmpersandGroup, "IDC_AMPERSAND_GROUP", K::GroupBox, "Date && Time  ", 175,
                    40, 80, 40, kStyleNone},
    ControlTemplate{kAmpersandLabel, "IDC_AMPERSAND_LABEL", K::Label, "Psychrometrics && QFE",
                    180, 55, 70, 8, kStyleNone},
    ControlTemplate{kAmpersandButton, "IDC_AMPERSAND_BUTTON", K::PushButton, "Save && Go", 175,
                    90, 60, 14, kTabStop},
    ControlTemplate{IDC_MESSAGE_LINE, "IDC_MESSAGE_LINE", K::Label, "", 0, 120, 165, 8,
                    kStyleNone, "Message"},
    ControlTemplate{IDC_TABLES_TOGGLE, "IDC_TABLES_TOGGLE", K::ToggleButton, "Discard Tables",
                    175, 110, 65, 28, kHidden | kFlat | kTwoLines | kTabStop},
    ControlTemplate{kPictureMissing, "IDC_LOGO_LEFT", K::Picture, "", 250, 140, 20, 20, kFramed,
                    {}, ":/no/such/picture.png"},
    ControlTemplate{IDC_LATITUDE_DEGREES, "IDC_LATITUDE_DEGREES", K::Edit, "", 105, 18, 17, 12,
                    kBorder | kDigitsOnly | kTabStop, "Latitude Degrees"},
    ControlTemplate{IDC_QFF, "IDC_QFF", K::Edit, "", 130, 18, 30, 12, kBorder | kReadOnly, "QFF"},
};
constexpr DialogTemplate kTemplate{kTestDialog, "Test window", 280, 170, "MS Sans Serif", 9,
                                   kCentreOnScreen | kSystemMenu | kMinimiseButton |
                                       kApplicationWindow,
                                   kControls};

// A modal bar like the Message dialog.
constexpr std::array kBarControls = {
    ControlTemplate{IDOK, "IDOK", K::PushButton, "OK", 353, 3, 44, 14,
                    kDefaultButton | kTabStop},
    ControlTemplate{IDC_MESSAGE_TEXT, "IDC_MESSAGE_TEXT", K::Label, "", 25, 5, 325, 15,
                    kStyleNone, "Message"},
    ControlTemplate{IDC_DRY_BULB, "IDC_DRY_BULB", K::Edit, "", 5, 3, 18, 12, kBorder | kTabStop,
                    "Dry Bulb Temperature"},
};
constexpr DialogTemplate kBarTemplate{kTestDialog + 1, "Error :", 397, 20, "MS Sans Serif", 9,
                                      kCentreOnMouse, kBarControls};

template <typename T>
T* Find(const DialogRecord& record, const char* name) {
  QWidget* dialog = DialogWidget(record);
  return dialog != nullptr ? dialog->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Runs a step while ShowModal waits.
void WhileModal(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

}  // namespace

class DialogWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    int argc = 0;
    QVERIFY(StartDialogPlatform(QtDialogWindows(), argc, nullptr));
    QCOMPARE(ActiveDialogBackend(), DialogBackend::Qt);
    QVERIFY(QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")));
    QCOMPARE(QString::fromStdString(std::string(LoadedDialogFontFamily())),
             QStringLiteral("MS Sans Serif"));
  }

  void init() { QVERIFY(InitDialog(kTemplate, record)); }

  void cleanup() {
    ReleaseDialog(record);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void geometryInDialogUnitsOfTheFont() {
    for (int points : {9, 10}) {
      const QFont font = DialogFont("MS Sans Serif", points);
      const DialogBaseUnits units = MeasureDialogBaseUnits(font);
      const QFontMetrics metrics(font);
      qInfo("MS Sans Serif %d pt: family %s, base units x %d y %d (letters %d px, height %d)",
            points, qPrintable(QFontInfo(font).family()), units.x, units.y,
            metrics.horizontalAdvance(QStringLiteral(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
            metrics.height());
      QCOMPARE(QFontInfo(font).family(), QStringLiteral("MS Sans Serif"));
      // 9 pt takes the 13-pixel strike, 10 pt the 16-pixel strike of the bitmap font.
      QCOMPARE(QFontInfo(font).pixelSize(), points == 9 ? 13 : 16);
      QCOMPARE(units.x, points == 9 ? 6 : 8);
      QCOMPARE(units.y, points == 9 ? 13 : 16);
    }
    QCOMPARE(QFontInfo(DialogFont("No Such Family", 9)).family(), QStringLiteral("Liberation Sans"));
    ShowTestWindow();
    const DialogBaseUnits units = MeasureDialogBaseUnits(DialogFont("MS Sans Serif", 9));
    QWidget* dialog = DialogWidget(record);
    QCOMPARE(dialog->size(), QSize(ScaleDialogUnits(280, units.x, 4),
                                   ScaleDialogUnits(170, units.y, 8)));
    for (std::size_t i = 0; i < kControls.size(); ++i) {
      const ControlTemplate& c = kControls[i];
      if (c.id == kNoControlId) {
        continue;
      }
      const QRect expected(ScaleDialogUnits(c.x, units.x, 4), ScaleDialogUnits(c.y, units.y, 8),
                           ScaleDialogUnits(c.w, units.x, 4), ScaleDialogUnits(c.h, units.y, 8));
      QCOMPARE(ControlWidget(record, c.id)->geometry(), expected);
    }
  }

  void objectAndAccessibleNames() {
    ShowTestWindow();
    auto* edit = Find<QLineEdit>(record, "IDC_T_12H_PREVIOUS");
    QVERIFY(edit != nullptr);
    QCOMPARE(edit, ControlWidget(record, IDC_T_12H_PREVIOUS));
    QCOMPARE(edit->accessibleName(), QStringLiteral("Temperature 12 Hours Previous"));
    auto* message = Find<QLabel>(record, "IDC_MESSAGE_LINE");
    QVERIFY(message != nullptr);
    QCOMPARE(message->accessibleName(), QStringLiteral("Message"));
    QVERIFY(Find<QRadioButton>(record, "IDC_NO_BAROMETER_MODE") != nullptr);
    QCOMPARE(DialogWidget(record)->objectName(), QStringLiteral("IDD_950"));
  }

  void groupBoxDoesNotTakeTheClicksOfWhatItFrames() {
    int clicks = 0;
    QVERIFY(SetHandler(record, IDC_RH_MODE, [&clicks](DialogRecord&, int, DialogEvent) {
      ++clicks;
    }));
    ShowTestWindow();
    QWidget* dialog = DialogWidget(record);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* rh = Find<QRadioButton>(record, "IDC_RH_MODE");
    // On the mark, at the right: the text stands left of it.
    const QPoint centre(rh->geometry().right() - 6, rh->geometry().center().y());
    // Three frames lie under this point, the outer one created after everything else.
    QCOMPARE(dialog->childAt(centre), rh);
    // Through the window, so the click finds its widget as a user's click does.
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(clicks, 1);
    QVERIFY(rh->isChecked());
  }

  void handlerValuesReachTheWindowOnReturnWithoutWipingTyping() {
    QString labelInside;
    QVERIFY(SetHandler(record, IDC_VENTILATION_TOGGLE,
                       [this, &labelInside](DialogRecord& r, int, DialogEvent) {
                         SetControlText(r, IDC_HUMIDITY_LABEL, "Relative Humidity     ");
                         SetControlText(r, IDC_VENTILATION_TOGGLE, "Screen  With Ventilation  ");
                         labelInside = Find<QLabel>(r, "IDC_HUMIDITY_LABEL")->text();
                       }));
    ShowTestWindow();
    auto* typed = Find<QLineEdit>(record, "IDC_HUMIDITY_VALUE");
    typed->setFocus();
    QTest::keyClicks(typed, QStringLiteral("97.5"));
    ClickControl(record, IDC_VENTILATION_TOGGLE);

    QCOMPARE(labelInside, QStringLiteral("Wet Bulb Temperature"));  // not yet while running
    QCOMPARE(Find<QLabel>(record, "IDC_HUMIDITY_LABEL")->text(),
             QStringLiteral("Relative Humidity"));
    QCOMPARE(typed->text(), QStringLiteral("97.5"));  // the record had not read it yet
    QCOMPARE(QString::fromStdString(GetControlText(record, IDC_HUMIDITY_VALUE)),
             QStringLiteral("97.5"));
    FixedText<6> value;
    QVERIFY(GetControlText(record, IDC_HUMIDITY_VALUE, value));
    QCOMPARE(QString::fromStdString(value.str()), QStringLiteral("97.5  "));
  }

  void ampersandsShowAsOneOnEveryKind() {
    ShowTestWindow();
    auto* label = Find<QLabel>(record, "IDC_AMPERSAND_LABEL");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("Psychrometrics & QFE"));
    auto* button = Find<QPushButton>(record, "IDC_AMPERSAND_BUTTON");
    QCOMPARE(button->text(), QStringLiteral("Save && Go"));  // a button shows "&&" as "&"
    QCOMPARE(AccessibleName(button), QStringLiteral("Save & Go"));
    auto* group = Find<QGroupBox>(record, "IDC_AMPERSAND_GROUP");
    QCOMPARE(group->title(), QStringLiteral("Date && Time"));
    QCOMPARE(AccessibleName(group), QStringLiteral("Date & Time"));
    QCOMPARE(QString::fromStdString(GetControlText(record, kAmpersandGroup)),
             QStringLiteral("Date & Time"));
    QCOMPARE(QString::fromStdString(GetControlText(record, kAmpersandLabel)),
             QStringLiteral("Psychrometrics & QFE"));
  }

  // The program's texts are Windows-1256: shown as the letters, read back one byte a
  // letter; a Persian text runs right to left.
  void persianTextCrossesInWindows1256() {
    ShowTestWindow();
    // "Mehrabad Tehran".
    const std::string bytes = "\xE3\xE5\xD1\xC2\xC8\xC7\xCF \xCA\xE5\xD1\xC7\xE4";
    const QString letters = QStringLiteral(
        u"\u0645\u0647\u0631\u0622\u0628\u0627\u062F \u062A\u0647\u0631\u0627\u0646");
    auto* edit = Find<QLineEdit>(record, "IDC_T_12H_PREVIOUS");
    QVERIFY(SetControlText(record, IDC_T_12H_PREVIOUS, bytes));
    QCOMPARE(edit->text(), letters);
    QVERIFY(SetControlText(record, IDC_MESSAGE_LINE, bytes));
    QCOMPARE(Find<QLabel>(record, "IDC_MESSAGE_LINE")->text(), letters);
    // Typed: one byte a letter.
    edit->clear();
    edit->setFocus();
    for (const QChar letter : letters) {  // as a Persian keyboard sends them
      QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), letters);
    QCOMPARE(GetControlText(record, IDC_T_12H_PREVIOUS), bytes);
    // Right to left: the cursor before the first letter stands right of the one after
    // the last.
    edit->setCursorPosition(0);
    const int first = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    edit->setCursorPosition(static_cast<int>(letters.size()));
    const int last = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    QVERIFY2(first > last, qPrintable(QStringLiteral("%1 %2").arg(first).arg(last)));
    // Pasted: the Farsi yeh as the Arabic one; a letter the code page lacks as the
    // substitute control character, which every field's check refuses.
    const std::pair<QString, std::string> pasted[] = {
        {QStringLiteral(u"\u0645\u06CC\u0646\u0627\u0628"), "\xE3\xED\xE4\xC7\xC8"},
        {QStringLiteral(u"Tall\u0101"), "Tall\x1A"},
        {QStringLiteral(u"\u00E9t\u00E9 \u20AC"), "\xE9t\xE9 \x80"},
    };
    for (const auto& [text, expected] : pasted) {
      edit->setText(text);
      QCOMPARE(GetControlText(record, IDC_T_12H_PREVIOUS), expected);
    }
  }

  void escapeAndCloseDoNothing() {
    int presses = 0;
    QVERIFY(SetHandler(record, kAmpersandButton, [&presses](DialogRecord&, int, DialogEvent) {
      ++presses;
    }));
    ShowTestWindow();
    QWidget* dialog = DialogWidget(record);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->close());
    // Enter in an edit: this window has no default button, so nothing is pressed.
    auto* edit = Find<QLineEdit>(record, "IDC_T_12H_PREVIOUS");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QVERIFY(IsDialogShown(record));
    // Enter on a focused push button presses that button.
    auto* button = Find<QPushButton>(record, "IDC_AMPERSAND_BUTTON");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(presses, 1);

    DialogRecord bar;
    QVERIFY(InitDialog(kBarTemplate, bar));
    bool stayed = false;
    WhileModal([&bar, &stayed] {
      QWidget* modal = DialogWidget(bar);
      QTest::keyClick(modal, Qt::Key_Escape);
      const bool closed = modal->close();
      stayed = !closed && modal->isVisible() && IsDialogShown(bar);
      ClickControl(bar, IDOK);
    });
    QCOMPARE(ShowModal(bar), int{IDOK});
    QVERIFY(stayed);
    ReleaseDialog(bar);
  }

  // The coded groups and station tables dialogs end with Escape and with the title
  // bar's close command, as dialogs do; ShowModal then reports no button.
  void escapeAndCloseEndOurOwnDialogs() {
    for (const int id : {IDD_CODED_GROUPS, IDD_STATION_TABLES}) {
      for (const bool byEscape : {true, false}) {
        DialogRecord dialog;
        QVERIFY(InitDialog(id, dialog));
        bool hadCloseButton = false;
        WhileModal([&dialog, &hadCloseButton, byEscape] {
          QWidget* modal = DialogWidget(dialog);
          hadCloseButton = modal->windowFlags().testFlag(Qt::WindowCloseButtonHint);
          if (byEscape) {
            QTest::keyClick(modal, Qt::Key_Escape);
          } else {
            modal->close();
          }
          if (IsDialogShown(dialog)) ClickControl(dialog, IDOK);  // not closed: ends the test
        });
        QCOMPARE(ShowModal(dialog), 0);
        QVERIFY(hadCloseButton);
        ReleaseDialog(dialog);
      }
    }
  }

  void enterPressesTheDefaultButtonAndTypingIsKept() {
    DialogRecord bar;
    QVERIFY(InitDialog(kBarTemplate, bar));
    WhileModal([&bar] {
      auto* edit = Find<QLineEdit>(bar, "IDC_DRY_BULB");
      edit->setFocus();
      QTest::keyClicks(edit, QStringLiteral("21.4"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(ShowModal(bar), int{IDOK});
    QCOMPARE(DialogWidget(bar), nullptr);
    QCOMPARE(QString::fromStdString(GetControlText(bar, IDC_DRY_BULB)), QStringLiteral("21.4"));
    ReleaseDialog(bar);
  }

  // The about, start-up error and Message dialogs: OK is drawn as the default button
  // and Return presses it, wherever the focus is.
  void returnPressesOkInTheSmallDialogs() {
    for (int id : {IDD_ABOUT, IDD_STARTUP_ERROR, IDD_MESSAGE}) {
      DialogRecord small;
      QVERIFY(InitDialog(id, small));
      bool wasDefault = false;
      WhileModal([&small, &wasDefault] {
        auto* ok = Find<QPushButton>(small, "IDOK");
        wasDefault = ok != nullptr && ok->isDefault();
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : DialogWidget(small), Qt::Key_Return);
      });
      QTimer rescue;  // should Return not end it, OK does after a while
      QObject::connect(&rescue, &QTimer::timeout, [&small] { ClickControl(small, IDOK); });
      rescue.start(2000);
      QElapsedTimer timer;
      timer.start();
      QCOMPARE(ShowModal(small), int{IDOK});
      QVERIFY2(timer.elapsed() < 1500, "Return did not close the dialog");
      QVERIFY(wasDefault);
      ReleaseDialog(small);
    }
  }

  void radioSetsOfThreeExcludeEachOtherOnly() {
    ShowTestWindow();
    CheckRadioSets(record);
    ReleaseDialog(record);
    QVERIFY(InitDialog(IDD_MAIN_WINDOW, record));
    QVERIFY(ShowModeless(record, 1));
    CheckRadioSets(record);
  }

  void twoLineToggleKeepsItsOneLineCaption() {
    ShowTestWindow();
    auto* toggle = Find<QPushButton>(record, "IDC_VENTILATION_TOGGLE");
    QVERIFY(toggle->text().contains(u'\n'));
    // Checkable for screen readers, but only the program sets its state: a click does
    // not flip it.
    QVERIFY(toggle->isCheckable());
    QVERIFY(!toggle->isChecked());
    toggle->click();
    QVERIFY(!toggle->isChecked());
    QVERIFY(SetControlChecked(record, IDC_VENTILATION_TOGGLE, true));
    QVERIFY(toggle->isChecked());
    QVERIFY(!SetControlChecked(record, IDC_T_12H_PREVIOUS, true));  // no toggle
    QCOMPARE(toggle->accessibleName(), QStringLiteral("Screen Without Ventilation"));
    FixedText<26> caption;
    QVERIFY(GetControlText(record, IDC_VENTILATION_TOGGLE, caption));
    QCOMPARE(QString::fromStdString(caption.str()), QStringLiteral("Screen Without Ventilation"));
    QVERIFY(SetControlText(record, IDC_VENTILATION_TOGGLE, "Screen  With Ventilation  "));
    QVERIFY(GetControlText(record, IDC_VENTILATION_TOGGLE, caption));
    QCOMPARE(QString::fromStdString(caption.str()), QStringLiteral("Screen  With Ventilation  "));
    QVERIFY(toggle->text().contains(u'\n'));
    QCOMPARE(toggle->accessibleName(), QStringLiteral("Screen  With Ventilation"));
    // Each line fits the button.
    const QFontMetrics metrics(toggle->font());
    for (const QString& line : toggle->text().split(u'\n')) {
      QVERIFY2(metrics.horizontalAdvance(line) < toggle->width(), qPrintable(line));
    }
  }

  void hiddenControlStaysHiddenAndMissingPictureIsEmpty() {
    int clicks = 0;
    QVERIFY(SetHandler(record, IDC_TABLES_TOGGLE, [&clicks](DialogRecord&, int, DialogEvent) {
      ++clicks;
    }));
    ShowTestWindow();
    QVERIFY(QTest::qWaitForWindowExposed(DialogWidget(record)));
    QVERIFY(Find<QPushButton>(record, "IDC_TABLES_TOGGLE")->isHidden());
    ClickControl(record, IDC_TABLES_TOGGLE);
    QCOMPARE(clicks, 0);
    auto* picture = Find<QLabel>(record, "IDC_LOGO_LEFT");
    QVERIFY(picture->pixmap().isNull());
  }

  void editsReadOnlyAndDigitsOnly() {
    ShowTestWindow();
    auto* digits = Find<QLineEdit>(record, "IDC_LATITUDE_DEGREES");
    QTest::keyClicks(digits, QStringLiteral("3a-5"));
    QCOMPARE(digits->text(), QStringLiteral("35"));
    auto* output = Find<QLineEdit>(record, "IDC_QFF");
    QTest::keyClicks(output, QStringLiteral("12"));
    QCOMPARE(output->text(), QString());
    QVERIFY(SetControlText(record, IDC_QFF, "1013.2"));
    QCOMPARE(output->text(), QStringLiteral("1013.2"));
    QVERIFY(SetControlText(record, IDC_QFF, " "));  // a single blank clears the field
    QCOMPARE(output->text(), QString());
    QVERIFY(SetControlEnabled(record, IDC_QFF, false));
    QVERIFY(!output->isEnabled());
  }

  void messageBarCentredOnTheMouseStaysOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QPoint corners[] = {available.topLeft() + QPoint(2, 2),
                              available.bottomRight() - QPoint(2, 2),
                              available.center()};
    for (const QPoint& corner : corners) {
      QCursor::setPos(corner);
      DialogRecord bar;
      QVERIFY(InitDialog(kBarTemplate, bar));
      QRect seen;
      WhileModal([&bar, &seen] {
        seen = DialogWidget(bar)->frameGeometry();
        ClickControl(bar, IDOK);
      });
      QCOMPARE(ShowModal(bar), int{IDOK});
      ReleaseDialog(bar);
      QVERIFY2(available.contains(seen), qPrintable(QStringLiteral("mouse %5,%6: %1,%2 %3x%4")
                                                        .arg(seen.x())
                                                        .arg(seen.y())
                                                        .arg(seen.width())
                                                        .arg(seen.height())
                                                        .arg(corner.x())
                                                        .arg(corner.y())));
      if (corner == available.center()) {
        QVERIFY((seen.center() - corner).manhattanLength() <= 2);
      }
    }
  }

  void loopEndsThroughPostQuitMessageAndDeferredDeletesRun() {
    bool windowAtInit = false;
    bool windowAtDestroy = false;
    QVERIFY(SetHandler(record, kTestDialog, [&](DialogRecord& r, int, DialogEvent event) {
      if (event == DialogEvent::DialogInit) {
        windowAtInit = DialogWidget(r) != nullptr;
      }
      if (event == DialogEvent::DialogDestroyed) {
        windowAtDestroy = DialogWidget(r) != nullptr;
        PostQuitMessage(7);
      }
    }));
    ShowTestWindow();
    QPointer<QWidget> window = DialogWidget(record);
    auto* typed = Find<QLineEdit>(record, "IDC_T_12H_PREVIOUS");
    QTest::keyClicks(typed, QStringLiteral("-3.5"));
    QTimer::singleShot(0, [this] { ClickControl(record, IDC_EXIT); });

    DialogMessage message;
    int code = -1;
    int rounds = 0;
    while (GetDialogMessage(message, code)) {
      if (!TakeDialogMessage(message)) {
        DispatchDialogMessage(message);
      }
      QVERIFY(++rounds < 1000);
    }
    QCOMPARE(code, 7);
    QVERIFY(windowAtInit && windowAtDestroy);  // both events come while the window exists
    QVERIFY(!IsDialogShown(record));
    QVERIFY(!HasDialogWindow(record));
    QVERIFY(window.isNull());  // the window was deleted by the loop
    QCOMPARE(DialogControls(record)[0].text, std::string("-3.5"));  // copied while destroyed
  }

  void programDialogsShowEveryTextWholeWithTheirFrames() {
    struct Expect {
      int id;
      bool closeButton;
      bool minimiseButton;
    };
    for (const Expect& expect :
         {Expect{IDD_ABOUT, false, false}, Expect{IDD_STARTUP_ERROR, true, false},
          Expect{IDD_MESSAGE, false, false}, Expect{IDD_MAIN_WINDOW, true, true}}) {
      DialogRecord dialog;
      QVERIFY(InitDialog(expect.id, dialog));
      QVERIFY(ShowModeless(dialog, 1));
      QWidget* window = DialogWidget(dialog);
      const Qt::WindowFlags flags = window->windowFlags();
      QStringList clipped;
      bool picturesLoaded = true;
      for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
          continue;
        }
        const QRect room = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(
            room, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
        if (needed.width() > room.width() || needed.height() > room.height() ||
            !window->rect().contains(label->geometry())) {
          clipped << QStringLiteral("%1 (%2x%3 in %4x%5)")
                         .arg(label->text())
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(room.width())
                         .arg(room.height());
        }
      }
      const DialogBaseUnits units = MeasureDialogBaseUnits(window->font());
      if (window->width() != ScaleDialogUnits(DialogTemplateOf(dialog)->width, units.x, 4)) {
        qInfo("dialog %d widened to %d px for a text", expect.id, window->width());
      }
      for (std::size_t i = 0; i < DialogControls(dialog).size(); ++i) {
        const ControlTemplate& c = DialogTemplateOf(dialog)->controls[i];
        const QRect planned(ScaleDialogUnits(c.x, units.x, 4), ScaleDialogUnits(c.y, units.y, 8),
                            ScaleDialogUnits(c.w, units.x, 4), ScaleDialogUnits(c.h, units.y, 8));
        QWidget* widget = ControlWidgetAt(dialog, i);
        if (widget != nullptr && c.kind == K::Label && widget->geometry() != planned) {
          qInfo("dialog %d: \"%s\" grown from %d px to %d px", expect.id,
                std::string(c.text).c_str(), planned.width(), widget->width());
        }
      }
      // Every text stays inside the frame around it.
      for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
          const QRect place = label->geometry();
          if (group->geometry().intersects(place) && !label->text().isEmpty() &&
              group->geometry().contains(place.center())) {
            QVERIFY2(group->geometry().contains(place), qPrintable(label->text()));
          }
        }
      }
      for (const ControlTemplate& control : DialogTemplateOf(dialog)->controls) {
        if (control.kind == K::Picture || control.kind == K::Icon) {
          auto* picture = static_cast<QLabel*>(ControlWidget(dialog, control.id));
          picturesLoaded = picturesLoaded && !picture->pixmap().isNull();
        }
      }
      ReleaseDialog(dialog);
      QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
      QVERIFY(picturesLoaded);
      QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), expect.closeButton);
      QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), expect.minimiseButton);
    }
  }

 private:
  void ShowTestWindow() {
    if (DialogTemplateOf(record) == nullptr) {
      QVERIFY(InitDialog(kTemplate, record));
    }
    QVERIFY(ShowModeless(record, 1));
    QVERIFY(DialogWidget(record) != nullptr);
  }

  static void CheckRadioSets(DialogRecord& r) {
    const int humidity[] = {IDC_WET_BULB_MODE, IDC_RH_MODE, IDC_DEW_POINT_MODE};
    const int barometer[] = {IDC_BAROMETER_MODE, IDC_QFE_MODE, IDC_NO_BAROMETER_MODE};
    auto checked = [&r](int id) {
      return static_cast<QRadioButton*>(ControlWidget(r, id))->isChecked();
    };
    QVERIFY(checked(IDC_WET_BULB_MODE) && !checked(IDC_RH_MODE) && !checked(IDC_DEW_POINT_MODE));
    QVERIFY(checked(IDC_BAROMETER_MODE) && !checked(IDC_QFE_MODE) &&
            !checked(IDC_NO_BAROMETER_MODE));
    ClickControl(r, IDC_DEW_POINT_MODE);
    QVERIFY(checked(IDC_DEW_POINT_MODE) && !checked(IDC_WET_BULB_MODE));
    QVERIFY(checked(IDC_BAROMETER_MODE));
    ClickControl(r, IDC_NO_BAROMETER_MODE);
    QVERIFY(checked(IDC_NO_BAROMETER_MODE) && !checked(IDC_BAROMETER_MODE));
    QVERIFY(checked(IDC_DEW_POINT_MODE));
    int marks = 0;
    for (int id : humidity) {
      marks += checked(id) ? 1 : 0;
    }
    for (int id : barometer) {
      marks += checked(id) ? 1 : 0;
    }
    QCOMPARE(marks, 2);
  }

  DialogRecord record;
};

}  // namespace zl

QTEST_MAIN(zl::DialogWidgetsTest)
#include "dialog_widgets_qtest.moc"
