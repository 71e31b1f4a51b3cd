#pragma once
// Fixed-field text conversion: layouts in the notation Aw, Iw, Iw.m, Fw.d, nX, Tn,
// /, $, 'text', k(...) and repeat counts, written and read over a text of fixed
// length or over a line-structured file.
//
// Status of every call: 0 success, -1 end of file before a record, positive any
// other failure. Nothing throws.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zl {

// A layout, parsed once from its notation, for example
//   ParseLayout("'Location ', A24, T43, 'Correction  ( QFE )     ', A6, ' hpa'")
// A malformed notation gives a layout whose use returns a positive status.
struct Layout {
  struct Descriptor;  // defined in the implementation
  std::shared_ptr<const std::vector<Descriptor>> descriptors;
  bool keepOpen = false;  // ends in $
  bool valid = false;
};
Layout ParseLayout(std::string_view notation);

// Items taken in order by the data descriptors: texts to A, whole numbers to I,
// floating values to F. A float is widened exactly, never through a shorter decimal.
using WriteItem = std::variant<std::string_view, std::int32_t, float, double>;
// Items filled in order: A fills the whole span it is given (its length is L), I an
// int32, F a float or a double.
using ReadItem = std::variant<std::span<char>, std::int32_t*, float*, double*>;

constexpr int kFieldsOk = 0;
constexpr int kFieldsEndOfFile = -1;
constexpr int kFieldsFailure = 1;

// Text record: the whole target is blanked first, writing starts at position 1.
int WriteFields(std::span<char> record, const Layout& layout,
                std::initializer_list<WriteItem> items);
int WriteFields(std::span<char> record, const Layout& layout, std::span<const WriteItem> items);
int ReadFields(std::string_view record, const Layout& layout,
               std::initializer_list<ReadItem> items);
int ReadFields(std::string_view record, const Layout& layout, std::span<const ReadItem> items);

// A line-structured output: complete lines (each ended by CR LF) collect in
// `written`; a line left open by $ waits in `openLine` for the next call. The
// caller moves `written` to the file, so a report reaches the disk whole or not.
struct FieldFileWriter {
  std::string written;
  std::string openLine;
  bool lineOpen = false;
  // Where the open line is taken up (0-based); may lie past its last character
  // after a final skip, the gap is blank-filled when something is written there.
  std::size_t openPosition = 0;
  // Working storage of each call, kept so that a long run of calls (a report is
  // about fifty) allocates nothing after the first.
  std::string scratchLine;
  std::string scratchLines;
};
int WriteFields(FieldFileWriter& file, const Layout& layout,
                std::initializer_list<WriteItem> items);
int WriteFields(FieldFileWriter& file, const Layout& layout, std::span<const WriteItem> items);

// A line-structured input read from an open stdio file. Each read takes the next
// line (LF or CR LF ended); only its first kMaxKeptColumns characters are kept, the
// rest of a long line is skipped in bounded memory. A line that goes on for more
// than maxLineBytes is given up: the read fails (positive status) after bounded
// time too, even on an endless source.
struct FieldFileReader {
  std::FILE* file = nullptr;
  static constexpr std::size_t kMaxKeptColumns = 4096;
  static constexpr std::size_t kMaxLineBytes = std::size_t{64} << 20;  // 64 MiB
  std::size_t maxLineBytes = kMaxLineBytes;
};
int ReadFields(FieldFileReader& file, const Layout& layout, std::initializer_list<ReadItem> items);
int ReadFields(FieldFileReader& file, const Layout& layout, std::span<const ReadItem> items);
// The next line itself, as the reads above take it (its line end dropped, its first
// kMaxKeptColumns characters kept): 0, -1 at the end of the file, positive for a line
// that goes on past maxLineBytes. For a reader that must see a line's bytes before
// they are read by a layout (the station file tells its encoding from them).
int ReadFieldLine(FieldFileReader& file, std::string& line);

}  // namespace zl
