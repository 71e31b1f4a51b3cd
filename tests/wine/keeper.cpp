// Keeps Wine's helper processes of a test run alive and away from ctest's output:
// one hidden window and a message loop, until the wineserver is ended. With "--once"
// it makes its window and ends: run first, and waited for, it has Wine start its
// helper processes (services, the desktop) with its own standard streams.

#include <windows.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"ZephraLundWineKeeper";
  RegisterClassW(&windowClass);
  CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 1, 1, nullptr, nullptr, instance,
                  nullptr);
  if (commandLine != nullptr && std::wcsstr(commandLine, L"--once") != nullptr) {
    return 0;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}
