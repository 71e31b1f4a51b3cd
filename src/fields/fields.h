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

// A layout of one Fw.d field of at most kMaxSmallFixedWidth characters with at most
// kMaxSmallFixedDecimals digits after the point: the layouts of the results (F6.1,
// F6.2, F6.4, F8.4 and the like). `valid` is false for any other notation.
inline constexpr std::int32_t kMaxSmallFixedWidth = 15;
inline constexpr std::int32_t kMaxSmallFixedDecimals = 6;
struct SmallFixedLayout {
  std::uint8_t w = 0;
  std::uint8_t d = 0;
  bool valid = false;
};
SmallFixedLayout ParseSmallFixedLayout(std::string_view notation);

// Writes one float in such a layout: the same characters and status as
//   WriteFields(record, ParseLayout("Fw.d"), {value})
// in a fraction of the work, for the results that are written once per observation.
int WriteSmallFixed(std::span<char> record, SmallFixedLayout layout, float value);

// A layout of one Iw or Iw.m field (minDigits -1 for Iw); `valid` is false for any
// other notation. Written with the same characters and status as WriteFields of the
// layout, without going through it: for the whole numbers shown once per observation.
struct IntegerLayout {
  std::int32_t w = 0;
  std::int32_t minDigits = -1;
  bool valid = false;
};
IntegerLayout ParseIntegerLayout(std::string_view notation);
int WriteIntegerField(std::span<char> record, IntegerLayout layout, std::int32_t value);

// A layout of one Aw field; `valid` is false for any other notation. Read and written
// with the same characters and status as ReadFields / WriteFields of the layout with
// one text item, without going through it: for the station name of every observation.
struct TextLayout {
  std::int32_t w = 0;
  bool valid = false;
};
TextLayout ParseTextLayout(std::string_view notation);
int ReadTextField(std::string_view record, TextLayout layout, std::span<char> target);
int WriteTextField(std::span<char> record, TextLayout layout, std::string_view text);

// Reads one number over the first w characters of `record` in the way an Fw.d or an
// Iw field does, the same value and status as ReadFields of a layout of that one
// field, without the layout: for the typed fields that are read once per observation.
int ReadFixedField(std::string_view record, std::int32_t w, std::int32_t d, float& value);
int ReadIntegerField(std::string_view record, std::int32_t w, std::int32_t& value);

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
