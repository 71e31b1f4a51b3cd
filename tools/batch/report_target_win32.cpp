// The report file of a batch run on Windows: there is no FIFO to hold open and no
// file-size signal, so the start-up check and the same-file test remain.

#include "report_target.h"

#include <io.h>
#include <windows.h>

#include "observation/report_file.h"

namespace zl::batch {

ReportHold::~ReportHold() = default;

bool PrepareReportFile(const std::string& path, ReportHold&, std::string& why,
                       const AppendWait& wait) {
  return CanAppendToFile(path, &why, wait);
}

bool IsSameFile(const std::string& path, std::FILE* stream) {
  if (stream == nullptr) return false;
  const HANDLE open = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (open == INVALID_HANDLE_VALUE || GetFileType(open) != FILE_TYPE_DISK) return false;
  const HANDLE named = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                   FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  const bool same = GetFileInformationByHandle(open, &a) != FALSE &&
                    GetFileInformationByHandle(named, &b) != FALSE &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(named);
  return same;
}

void IgnoreWriteSignals() {}

}  // namespace zl::batch
