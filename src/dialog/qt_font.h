#pragma once
// The dialog font of the Qt backend: the bitmap font file of "MS Sans Serif" loaded
// once per process with every one of its strikes, and the fonts and base units of the
// templates (DialogFont and the rest in dialog_widgets.h).

#include <QByteArray>
#include <QtGlobal>

namespace zl {

// Loads the font file of "MS Sans Serif" (LoadedDialogFontFamily names its family
// afterwards). Does nothing when the file is missing or was loaded before.
void LoadDialogFontFile();

// A copy of a font file in which strike `first` of its embedded bitmaps comes first;
// empty when there is no such strike (or the file is not a font with one).
QByteArray WithStrikeFirst(QByteArray data, quint32 first);

}  // namespace zl
