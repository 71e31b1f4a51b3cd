// The program's four dialogs at the screen scale that QT_SCALE_FACTOR sets (ctest runs
// this at 1, 1.25, 1.5 and 2), or that a 192-dpi X screen gives (ZL_EXPECTED_SCALE=2
// says so): the font, the grid, the text's size in device pixels
// against scale 1, every text whole, frames clear of the controls, labels clear of the
// fields beside them, and each window inside the screen's work area. On a small screen
// a dialog takes a smaller scale step than the screen's: ZL_EXPECTED_STEPS names them
// ("101=1.25 102=1.5"); a dialog not named takes the screen's scale.

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "dialog/dialog.h"
#include "dialog/dialog_scale.h"
#include "dialog/dialog_widgets.h"
#include "resources/control_ids.h"

namespace zl {
namespace {

constexpr int kDialogs[] = {IDD_MAIN_WINDOW, IDD_ABOUT, IDD_STARTUP_ERROR, IDD_MESSAGE};

double RequestedScale() {
  const char* expected = std::getenv("ZL_EXPECTED_SCALE");
  const char* factor = expected != nullptr ? expected : std::getenv("QT_SCALE_FACTOR");
  return factor != nullptr ? std::atof(factor) : 1.0;
}

// The scale step a dialog is expected at.
double ExpectedStep(int resourceId, double scale) {
  const char* steps = std::getenv("ZL_EXPECTED_STEPS");
  if (steps == nullptr) {
    return scale;
  }
  for (const QString& item : QString::fromLatin1(steps).split(u' ', Qt::SkipEmptyParts)) {
    const QStringList parts = item.split(u'=');
    if (parts.size() == 2 && parts[0].toInt() == resourceId) {
      return parts[1].toDouble();
    }
  }
  return scale;
}

bool Dark(QRgb pixel, int background) { return qGray(pixel) < background - 40; }

// Height and width of the ink of an image, in its own (device) pixels.
QSize InkSize(const QImage& image, int background) {
  int top = image.height(), bottom = -1, left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Dark(image.pixel(x, y), background)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return bottom < 0 ? QSize() : QSize(right - left + 1, bottom - top + 1);
}

// The frame lines a group box draws, in its parent's coordinates: runs of dark pixels
// at least 16 pixels long, across or down (a title's letters have none).
QList<QRect> FrameLines(QGroupBox* box) {
  const QImage image = box->grab().toImage();
  const double ratio = image.devicePixelRatio();
  const int background = qGray(box->palette().color(QPalette::Window).rgb());
  const int least = static_cast<int>(16 * ratio);
  QList<QRect> lines;
  auto add = [&](int x, int y, int w, int h) {
    lines << QRect(box->x() + static_cast<int>(x / ratio), box->y() + static_cast<int>(y / ratio),
                   std::max(1, static_cast<int>(w / ratio)), std::max(1, static_cast<int>(h / ratio)));
  };
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x <= image.width(); ++x) {
      if (x < image.width() && Dark(image.pixel(x, y), background)) {
        ++run;
        continue;
      }
      if (run >= least) add(x - run, y, run, 1);
      run = 0;
    }
  }
  for (int x = 0; x < image.width(); ++x) {
    int run = 0;
    for (int y = 0; y <= image.height(); ++y) {
      if (y < image.height() && Dark(image.pixel(x, y), background)) {
        ++run;
        continue;
      }
      if (run >= least) add(x, y - run, 1, run);
      run = 0;
    }
  }
  return lines;
}

// The texts of the window's labels that do not show whole, wrapped as they wrap, or
// that reach out of the window.
QStringList ClippedLabels(QWidget* window) {
  QStringList clipped;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    const QRect room = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(
        room, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
    if (needed.width() > room.width() || needed.height() > room.height() ||
        !label->parentWidget()->rect().contains(label->geometry())) {
      clipped << label->text();
    }
  }
  return clipped;
}

}  // namespace

class DialogScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    int argc = 0;
    QVERIFY(StartDialogPlatform(QtDialogWindows(), argc, nullptr));
    QVERIFY(!LoadedDialogFontFamily().empty());
    scale = RequestedScale();
    QCOMPARE(DialogScale(), scale);
  }

  // Scale 1 keeps the bitmap font; above it the outline face, on the same grid.
  void fontAndGrid() {
    for (int id : kDialogs) {
      DialogRecord dialog;
      QVERIFY(InitDialog(id, dialog));
      QVERIFY(ShowModeless(dialog, 1));
      QWidget* window = DialogWidget(dialog);
      const QString family = QFontInfo(window->font()).family();
      QCOMPARE(family, scale > 1.0 ? QStringLiteral("Liberation Sans") : QStringLiteral("MS Sans Serif"));
      const DialogTemplate& t = *DialogTemplateOf(dialog);
      // The grid of the bitmap strike at every scale: 6 x 13 at 9 pt, 8 x 16 at 10 pt.
      const int gridX = t.fontPointSize == 9 ? 6 : 8;
      const int gridY = t.fontPointSize == 9 ? 13 : 16;
      const DialogBaseUnits grid = DialogGridUnits(t.fontName, t.fontPointSize);
      QCOMPARE(grid.x, gridX);
      QCOMPARE(grid.y, gridY);
      QCOMPARE(BitmapStrikeGrid(t.fontPointSize).x, gridX);  // as the Win32 backend takes it
      QCOMPARE(BitmapStrikeGrid(t.fontPointSize).y, gridY);
      const int edge = (t.style & kSunkenClientEdge) != 0 ? 4 : 0;
      const double factor = ExpectedStep(id, scale) / scale;
      QCOMPARE(window->height(), ScaledDialogUnits(t.height, gridY, 8, factor) + edge);
      QVERIFY(window->width() >= ScaledDialogUnits(t.width, gridX, 4, factor) + edge);
      // The outline face never measures wider or taller than the grid (its base units
      // in the pixels of the step's scale).
      const QFontMetricsF metrics(window->font());
      const double advance = metrics.horizontalAdvance(QStringLiteral(
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / factor;
      const int unitX = (static_cast<int>(advance) / 26 + 1) / 2;
      const double unitY = metrics.height() / factor;
      qInfo("dialog %d: base units %d x %.2f at the step's scale, grid %d x %d", id, unitX, unitY,
            gridX, gridY);
      QVERIFY(unitX <= gridX);
      QVERIFY(unitY <= gridY + 0.5);
      ReleaseDialog(dialog);
    }
  }

  // A label's letters in device pixels, against the same text in the scale-1 font.
  void textGrowsWithTheScale() {
    for (int id : kDialogs) {
      DialogRecord dialog;
      QVERIFY(InitDialog(id, dialog));
      if (id == IDD_MESSAGE) {
        SetControlText(dialog, IDC_MESSAGE_TEXT, "Error : Check Input Data ( Dry Bulb Temperature )");
      }
      QVERIFY(ShowModeless(dialog, 1));
      QLabel* sample = nullptr;
      for (QLabel* label : DialogWidget(dialog)->findChildren<QLabel*>()) {
        if (label->text().size() > 10 && label->frameShape() == QFrame::NoFrame) {
          sample = label;
          break;
        }
      }
      QVERIFY(sample != nullptr);
      const int background = qGray(sample->palette().color(QPalette::Window).rgb());
      const QImage scaled = sample->grab().toImage();
      QCOMPARE(scaled.devicePixelRatio(), scale);
      const double step = ExpectedStep(id, scale);
      const QSize ink = InkSize(scaled, background);

      const DialogTemplate& t = *DialogTemplateOf(dialog);
      QImage reference(sample->size() * 2, QImage::Format_RGB32);
      reference.fill(sample->palette().color(QPalette::Window));
      {
        QPainter painter(&reference);
        painter.setFont(DialogFont(t.fontName, t.fontPointSize, 1.0));
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(0, 0), sample->size() * 2), Qt::AlignLeft | Qt::AlignTop,
                         sample->text());
      }
      const QSize inkAtOne = InkSize(reference, background);
      qInfo("dialog %d at scale %.2f, step %.2f: \"%s\" %d x %d device pixels, %d x %d at scale 1",
            id, scale, step, qPrintable(sample->text()), ink.width(), ink.height(),
            inkAtOne.width(), inkAtOne.height());
      const double tall = static_cast<double>(ink.height()) / inkAtOne.height();
      const double wide = static_cast<double>(ink.width()) / inkAtOne.width();
      QVERIFY2(tall > 0.8 * step && tall < 1.2 * step, qPrintable(QString::number(tall)));
      QVERIFY2(wide > 0.85 * step && wide < 1.15 * step, qPrintable(QString::number(wide)));
      ReleaseDialog(dialog);
    }
  }

  void everyTextWholeAndInside() {
    for (int id : kDialogs) {
      DialogRecord dialog;
      QVERIFY(InitDialog(id, dialog));
      // The longest texts these lines are given: a station file's cause (a path and a
      // range) and a report failure's message and reason.
      SetControlText(dialog, IDC_STARTUP_CAUSE,
                     "../ZEPHRA_LUND/ZEPHRA_LUND.IN: line 6: elevation -150.0 m is out of range; "
                     "accepted: more than -100.0 and less than 6000.0");
      SetControlText(dialog, IDC_MESSAGE_TEXT,
                     "Error : Report File ZEPHRA_LUND.OU Could Not Be Written");
      SetControlText(dialog, IDC_MESSAGE_REASON, "another program holds the report file");
      QVERIFY(ShowModeless(dialog, 1));
      const QStringList clipped = ClippedLabels(DialogWidget(dialog));
      ReleaseDialog(dialog);
      QVERIFY2(clipped.isEmpty(), qPrintable(QString::number(id) + ": " + clipped.join("; ")));
    }
  }

  // The station tables dialog with lines as long as they come (a folder shortened to
  // the 64 characters of a line) and its check box: each label's text and the box's
  // mark and text whole, inside the window, the box clear of OK.
  void tablesDialogWholeWithItsCheckBox() {
    DialogRecord dialog;
    QVERIFY(InitDialog(IDD_STATION_TABLES, dialog));
    SetControlText(dialog, IDC_TABLES_LINE_1,
                   "Written: ZEPHRA_LUND.TB (100 pages) and ZEPHRA_LUND.TB.csv");
    SetControlText(dialog, IDC_TABLES_LINE_2,
                   "Folder: ...e/observer/stations/tehran-mehrabad/2026/ZEPHRA_LUND");
    SetControlText(dialog, IDC_TABLES_LINE_3, "Station pressure 1013 hPa, screen not ventilated");
    QVERIFY(ShowModeless(dialog, 1));
    QWidget* window = DialogWidget(dialog);
    const QStringList clipped = ClippedLabels(window);
    auto* box = window->findChild<QCheckBox*>(QStringLiteral("IDC_TABLES_DETAIL"));
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("IDOK"));
    QVERIFY(box != nullptr && ok != nullptr);
    QVERIFY2(box->sizeHint().width() <= box->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(box->sizeHint().width()).arg(box->width())));
    QVERIFY(box->fontMetrics().height() <= box->height());
    QVERIFY(window->rect().contains(box->geometry()));
    QVERIFY(!box->geometry().intersects(ok->geometry()));
    ReleaseDialog(dialog);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
  }

  // No control lies on a titled frame's line: the title sits on the top line, and
  // everything the frame holds lies inside its lines. (The untitled frame round the
  // humidity buttons starts 2 dialog units above the bottom of the dry-bulb field and
  // its unit, as the template places them.)
  void framesClearOfTheirControls() {
    for (int id : kDialogs) {
      DialogRecord dialog;
      QVERIFY(InitDialog(id, dialog));
      QVERIFY(ShowModeless(dialog, 1));
      QStringList crossing;
      int framesSeen = 0;
      for (std::size_t i = 0; i < DialogControls(dialog).size(); ++i) {
        auto* box = qobject_cast<QGroupBox*>(ControlWidgetAt(dialog, i));
        if (box == nullptr || box->title().isEmpty()) continue;
        const QList<QRect> lines = FrameLines(box);
        QVERIFY2(lines.size() >= 3, qPrintable(QString::number(id)));  // a long title hides most of the top line
        ++framesSeen;
        for (std::size_t j = 0; j < DialogControls(dialog).size(); ++j) {
          QWidget* control = ControlWidgetAt(dialog, j);
          if (control == nullptr || qobject_cast<QGroupBox*>(control) != nullptr ||
              control->isHidden()) {
            continue;
          }
          for (const QRect& line : lines) {
            if (control->geometry().intersects(line)) {
              crossing << QStringLiteral("%1 \"%2\" on a line of \"%3\"")
                              .arg(control->objectName(),
                                   std::string(DialogTemplateOf(dialog)->controls[j].text).c_str(),
                                   box->title());
              break;
            }
          }
        }
      }
      ReleaseDialog(dialog);
      QCOMPARE(framesSeen, id == IDD_MAIN_WINDOW ? 3 : id == IDD_ABOUT ? 1 : 0);
      QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join("; ")));
    }
  }

  // The window, frame included, lies inside the screen's work area.
  void windowInsideTheWorkArea() {
    for (int id : kDialogs) {
      DialogRecord dialog;
      QVERIFY(InitDialog(id, dialog));
      QVERIFY(ShowModeless(dialog, 1));
      QWidget* window = DialogWidget(dialog);
      QVERIFY(QTest::qWaitForWindowExposed(window));
      const QRect area = window->screen()->availableGeometry();
      const QRect frame = window->frameGeometry();
      qInfo("dialog %d: %d x %d at %d, %d in %d x %d (device pixels %d x %d)", id, frame.width(),
            frame.height(), frame.x(), frame.y(), area.width(), area.height(),
            static_cast<int>(frame.width() * scale), static_cast<int>(frame.height() * scale));
      ReleaseDialog(dialog);
      QVERIFY2(area.contains(frame), qPrintable(QString::number(id)));
    }
  }

  // A label that grew to show its text runs over no control beside it that it did not
  // overlap in the template ("Frost Point Temperature" and its field).
  void labelsClearOfTheirFields() {
    for (int id : kDialogs) {
      DialogRecord dialog;
      QVERIFY(InitDialog(id, dialog));
      QVERIFY(ShowModeless(dialog, 1));
      const DialogTemplate& t = *DialogTemplateOf(dialog);
      const DialogBaseUnits grid = DialogGridUnits(t.fontName, t.fontPointSize);
      const double factor = ExpectedStep(id, scale) / scale;
      auto placeOf = [&](std::size_t i) {
        const PixelRect place = ScaledControlRect(t.controls[i], grid, factor);
        return QRect(place.left, place.top, place.width, place.height);
      };
      QStringList over;
      for (std::size_t i = 0; i < t.controls.size(); ++i) {
        if (t.controls[i].kind != ControlKind::Label || (t.controls[i].style & kCentred) != 0) {
          continue;
        }
        const QRect label = ControlWidgetAt(dialog, i)->geometry();
        for (std::size_t j = 0; j < t.controls.size(); ++j) {
          const ControlTemplate& other = t.controls[j];
          if (j == i || other.kind == ControlKind::GroupBox ||
              placeOf(i).intersects(placeOf(j))) {
            continue;
          }
          if (label.intersects(ControlWidgetAt(dialog, j)->geometry())) {
            over << QStringLiteral("\"%1\" over %2")
                        .arg(std::string(t.controls[i].text).c_str(),
                             std::string(other.name.empty() ? other.text : other.name).c_str());
          }
        }
      }
      ReleaseDialog(dialog);
      QVERIFY2(over.isEmpty(), qPrintable(QString::number(id) + ": " + over.join("; ")));
    }
  }

  // A mode button's mark stands apart from its text at every step: read from the
  // right, the mark's ink, then at least one column without ink, then the text's.
  void modeMarksClearOfTheirTexts() {
    DialogRecord dialog;
    QVERIFY(InitDialog(IDD_MAIN_WINDOW, dialog));
    QVERIFY(ShowModeless(dialog, 1));
    const DialogTemplate& t = *DialogTemplateOf(dialog);
    QStringList touching;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
      if (t.controls[i].kind != ControlKind::RadioButton) continue;
      QWidget* button = ControlWidgetAt(dialog, i);
      const QImage image = button->grab().toImage();
      const int background = qGray(button->palette().color(QPalette::Window).rgb());
      auto inked = [&](int x) {
        for (int y = 0; y < image.height(); ++y) {
          if (qGray(image.pixel(x, y)) < background - 40) return true;
        }
        return false;
      };
      int x = image.width() - 1;
      while (x >= 0 && !inked(x)) --x;  // the margin right of the mark
      while (x >= 0 && inked(x)) --x;   // the mark
      int gap = 0;
      for (; x >= 0 && !inked(x); --x) ++gap;
      if (x < 0 || gap == 0) touching << QString::fromLatin1(t.controls[i].name.data(),
                                                             static_cast<int>(t.controls[i].name.size()));
    }
    ReleaseDialog(dialog);
    QVERIFY2(touching.isEmpty(), qPrintable("marks touching their text: " + touching.join(", ")));
  }

 private:
  double scale = 1.0;
};

}  // namespace zl

QTEST_MAIN(zl::DialogScalingTest)
#include "dialog_scaling_qtest.moc"
