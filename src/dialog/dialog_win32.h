#pragma once
// The Win32 side of the dialog layer as tests and the Windows entry point see it.
// Window handles are given as void* (HWND), so that this header needs no <windows.h>.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_backend.h"

namespace zl {

// The Win32 backend's window operations, for StartDialogPlatform.
const DialogWindowOps& Win32DialogWindows();

// The dialog window (HWND) of a shown record; nullptr when it has none.
void* DialogWindowHandle(const DialogRecord& record);
// The window (HWND) of the control at this place in template order; nullptr when none.
void* ControlWindowHandleAt(const DialogRecord& record, std::size_t index);
// The item id that a control has in the dialog: its own, or one above every control id
// for decoration, which no code addresses.
int DialogItemId(const DialogTemplate& dialogTemplate, std::size_t index);

// The in-memory dialog template (DLGTEMPLATEEX with its items) made from a template.
std::vector<std::uint16_t> BuildWin32DialogTemplate(const DialogTemplate& dialogTemplate);

}  // namespace zl
