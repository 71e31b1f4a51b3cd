// The program's four dialogs at the screen scale that QT_SCALE_FACTOR sets (ctest runs
// this at 1, 1.25, 1.5 and 2), or that a 192-dpi X screen gives (ZL_EXPECTED_SCALE=2
// says so): the font, the grid, the text's size in device pixels
// against scale 1, every text whole, and frames clear of the controls.

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialog/dialog.h"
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
      const int edge = (t.style & kSunkenClientEdge) != 0 ? 4 : 0;
      QCOMPARE(window->height(), ScaleDialogUnits(t.height, gridY, 8) + edge);
      QVERIFY(window->width() >= ScaleDialogUnits(t.width, gridX, 4) + edge);
      // The outline face never measures wider or taller than the grid.
      const DialogBaseUnits font = MeasureDialogBaseUnits(window->font());
      QVERIFY(font.x <= gridX && font.y <= gridY);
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
      qInfo("dialog %d at scale %.2f: \"%s\" %d x %d device pixels, %d x %d at scale 1", id,
            scale, qPrintable(sample->text()), ink.width(), ink.height(), inkAtOne.width(),
            inkAtOne.height());
      const double tall = static_cast<double>(ink.height()) / inkAtOne.height();
      const double wide = static_cast<double>(ink.width()) / inkAtOne.width();
      QVERIFY2(tall > 0.8 * scale && tall < 1.2 * scale, qPrintable(QString::number(tall)));
      QVERIFY2(wide > 0.85 * scale && wide < 1.15 * scale, qPrintable(QString::number(wide)));
      ReleaseDialog(dialog);
    }
  }

  void everyTextWholeAndInside() {
    for (int id : kDialogs) {
      DialogRecord dialog;
      QVERIFY(InitDialog(id, dialog));
      QVERIFY(ShowModeless(dialog, 1));
      QWidget* window = DialogWidget(dialog);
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
      ReleaseDialog(dialog);
      QVERIFY2(clipped.isEmpty(), qPrintable(QString::number(id) + ": " + clipped.join("; ")));
    }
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

 private:
  double scale = 1.0;
};

}  // namespace zl

QTEST_MAIN(zl::DialogScalingTest)
#include "dialog_scaling_qtest.moc"
