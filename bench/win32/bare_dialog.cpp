// bare_dialog.exe: the peer of the program's start-up under Wine. One modal dialog
// with the about dialog's title, size, font and frame, from an in-memory template with
// no controls, and nothing else: no station file, no images, no dialog layer.
// scripts/measure-wine-startup.sh times it beside zephra_lund.exe (both show a window
// of that title).

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "resources/control_ids.h"
#include "resources/dialog_template.h"

namespace {

struct Words {
  std::vector<std::uint16_t> words;
  void Word(unsigned int value) { words.push_back(static_cast<std::uint16_t>(value & 0xFFFFU)); }
  void Dword(DWORD value) {
    Word(value & 0xFFFFU);
    Word(value >> 16U);
  }
  void Text(std::string_view text) {  // ASCII
    for (const char c : text) Word(static_cast<unsigned char>(c));
    Word(0);
  }
};

// DLGTEMPLATEEX: version 1, signature, help id, extended style, style, no items,
// x, y, cx, cy, no menu, the default class, the title, then point size, weight,
// italic and character set, typeface.
std::vector<std::uint16_t> AboutSizedTemplate() {
  const zl::DialogTemplate& about = *zl::FindDialogTemplate(zl::IDD_ABOUT);
  Words out;
  out.Word(1);
  out.Word(0xFFFF);
  out.Dword(0);
  out.Dword(WS_EX_CLIENTEDGE);
  out.Dword(WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME | DS_CENTER);
  out.Word(0);
  out.Word(0);
  out.Word(0);
  out.Word(static_cast<unsigned int>(about.width));
  out.Word(static_cast<unsigned int>(about.height));
  out.Word(0);
  out.Word(0);
  out.Text(about.title);
  out.Word(static_cast<unsigned int>(about.fontPointSize));
  out.Word(FW_NORMAL);
  out.Word(DEFAULT_CHARSET << 8U);
  out.Text(about.fontName);
  return out.words;
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const std::vector<std::uint16_t> words = AboutSizedTemplate();
  return static_cast<int>(DialogBoxIndirectParamW(
      instance, reinterpret_cast<const DLGTEMPLATE*>(words.data()), nullptr, Procedure, 0));
}
