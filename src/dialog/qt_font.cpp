// The dialog font of the Qt backend: the font file loaded with all its strikes, the
// font each template asks for, and its base units.

#include "dialog/qt_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <QtEndian>

#include "dialog/dialog_scale.h"
#include "dialog/dialog_widgets.h"
#include "dialog/qt_text.h"

namespace zl {
namespace {

constexpr const char* kMsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* kFallbackFamily = "Liberation Sans";
// The outline face that stands in for the bitmap font on a scaled screen.
constexpr const char* kOutlineFamily = "Liberation Sans";

struct FontState {
  bool loaded = false;
  std::string msSansSerifFamily;  // family of the loaded bitmap font file
};

FontState& Fonts() {
  static FontState state;
  return state;
}

const std::string& MsSansSerifFamily() { return Fonts().msSansSerifFamily; }

}  // namespace

// The EBLC size tables are 48 bytes each, after an 8-byte header; their offsets count
// from the table, so entries can change places.
QByteArray WithStrikeFirst(QByteArray data, quint32 first) {
  const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
  const auto size = static_cast<quint64>(data.size());
  if (size < 12) {
    return {};
  }
  const quint32 tableCount = qFromBigEndian<quint16>(bytes + 4);
  for (quint32 i = 0; i < tableCount && 12 + 16 * (i + 1) <= size; ++i) {
    const uchar* record = bytes + 12 + 16 * i;
    if (std::memcmp(record, "EBLC", 4) != 0) {
      continue;
    }
    const quint64 offset = qFromBigEndian<quint32>(record + 8);
    if (offset + 8 > size) {
      return {};
    }
    const quint64 strikes = qFromBigEndian<quint32>(bytes + offset + 4);
    if (first == 0 || first >= strikes || offset + 8 + 48 * strikes > size) {
      return {};
    }
    char* table = data.data() + offset + 8;
    std::swap_ranges(table, table + 48, table + 48 * first);
    return data;
  }
  return {};
}

// Qt registers a bitmap font under its first strike only, so the font is added once
// more for each further strike, with that strike first: then 13, 16 and 20 pixels
// all exist under the one family.
void LoadDialogFontFile() {
  FontState& state = Fonts();
  if (state.loaded) {
    return;
  }
  state.loaded = true;
  QFile file(QString::fromLatin1(kMsSansSerifFile));
  if (!file.open(QIODevice::ReadOnly)) {
    return;
  }
  const QByteArray data = file.readAll();
  const int fontId = QFontDatabase::addApplicationFontFromData(data);
  if (fontId < 0) {
    return;
  }
  const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
  if (families.isEmpty()) {
    return;
  }
  state.msSansSerifFamily = families.front().toStdString();
  for (quint32 strike = 1;; ++strike) {
    const QByteArray copy = WithStrikeFirst(data, strike);
    if (copy.isEmpty()) {
      break;
    }
    QFontDatabase::addApplicationFontFromData(copy);
  }
}

// The font named by a template, at its point size, sized as the dialog manager sizes
// it at 96 dots per inch. A scalable font gets the em height of the point size:
// MulDiv(points, 96, 72) pixels (9 pt -> 12 px, 10 pt -> 13 px). "MS Sans Serif" is a
// bitmap font with strikes for 8, 10 and 12 points, 13, 16 and 20 pixels high; the
// largest strike not above the point size is taken, the smallest below 8 points
// (9 pt -> the 13-pixel strike, 10 pt -> the 16-pixel strike).
//
// On a screen scaled above 1 a bitmap strike would keep its pixel size while the
// layout grows. There the outline face takes its place, at the largest whole pixel
// size whose base units stay within the strike's (the grid the dialogs are laid out
// on): 11 px for the 13-pixel strike's 6 x 13, 14 px for the 16-pixel strike's 8 x 16.
// It is drawn at the scale's device pixels, so the text grows with the layout. A dialog
// drawn smaller than the screen's scale (`factor` below 1, to fit the screen) takes
// the outline face at the largest size within its smaller grid, narrowed a few per cent
// where whole pixels of the layout are too coarse for it (LargestNarrowedFontSize).
QFont DialogFont(std::string_view fontName, int pointSize, double scale, double factor) {
  QFont font;
  if (fontName == "MS Sans Serif" && !MsSansSerifFamily().empty()) {
    font.setFamily(QString::fromStdString(MsSansSerifFamily()));
    font.setPixelSize(BitmapStrikePixels(pointSize));
    if (scale <= 1.0 && factor >= 1.0) {
      return font;
    }
    const DialogBaseUnits grid = MeasureDialogBaseUnits(font);
    QFont outline;
    outline.setFamily(QString::fromLatin1(kOutlineFamily));
    if (factor >= 1.0) {
      outline.setPixelSize(LargestFontPixelSize(grid, 1.0, [&outline](int size) {
        outline.setPixelSize(size);
        return MeasureDialogBaseUnits(outline);
      }));
      return outline;
    }
    // Smaller than the screen's scale. Qt sizes a font in whole pixels of the layout,
    // `scale` device pixels each: coarser than the step's grid needs (at step 1.25 on a
    // screen of scale 2, 13.75 device pixels keep 6 x 13, and there are only 12 and
    // 14). So the largest size whose height keeps the grid is taken, narrowed by the
    // least whole percent that keeps its width within the grid too. Base units are
    // measured in the grid's pixels: the layout's over `factor`.
    outline.setHintingPreference(QFont::PreferNoHinting);  // advances as drawn, unrounded
    const NarrowedFontSize size = LargestNarrowedFontSize(
        grid, static_cast<int>(std::floor(grid.y * factor)), [&](int pixels, int stretch) {
          outline.setPixelSize(pixels);
          outline.setStretch(stretch);
          const QFontMetricsF metrics(outline);
          const double advance = metrics.horizontalAdvance(QStringLiteral(
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / factor;
          return DialogBaseUnits{(static_cast<int>(advance) / 26 + 1) / 2,
                                 static_cast<int>(std::ceil(metrics.height() / factor))};
        });
    outline.setPixelSize(size.size);
    outline.setStretch(size.stretch);
    return outline;
  }
  QString family = Latin1(fontName);
  if (fontName == "MS Sans Serif" || !QFontDatabase::hasFamily(family)) {
    family = QString::fromLatin1(kFallbackFamily);
  }
  font.setFamily(family);
  font.setPixelSize(std::max(1, ScaleDialogUnits(pointSize, 96, 72)));
  return font;
}

DialogBaseUnits DialogGridUnits(std::string_view fontName, int pointSize) {
  return MeasureDialogBaseUnits(DialogFont(fontName, pointSize, 1.0));
}

std::string_view LoadedDialogFontFamily() { return MsSansSerifFamily(); }

// Base units as the dialog manager takes them from a font: x is the average width of
// the 52 letters, (advance / 26 + 1) / 2 in integers (e.g. 312 px -> (12 + 1) / 2 = 6);
// y is the font height, ascent + descent in pixels (e.g. 13).
DialogBaseUnits MeasureDialogBaseUnits(const QFont& font) {
  if (QGuiApplication::instance() == nullptr) {
    return {};
  }
  const QFontMetrics metrics(font);
  const int advance = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(advance / 26 + 1) / 2, metrics.height()};
}


}  // namespace zl
