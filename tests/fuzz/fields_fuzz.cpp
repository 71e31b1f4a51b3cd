// The layout parser with the field reader and writer, over arbitrary layouts,
// records and items.
//
// Input: the first line is a layout notation, the second a record to read; the
// remaining bytes choose the items and values. Besides crashes and undefined
// behaviour it checks that an integer written in a field of any width and digit
// count reads back as the same value, unless the field shows asterisks.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fields.h"
#include "fields/typed_number.h"

namespace {

constexpr std::size_t kMaxItems = 12;

std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return line;
}

void CheckIntegerRoundTrip(FuzzedDataProvider& data) {
  const int w = data.ConsumeIntegralInRange<int>(1, 300);
  const int m = data.ConsumeIntegralInRange<int>(0, w);
  const std::int32_t value = data.ConsumeIntegral<std::int32_t>();
  const std::string notation = "I" + std::to_string(w) + "." + std::to_string(m);
  const zl::Layout written = zl::ParseLayout(notation);
  if (!written.valid) std::abort();  // every m <= w is a valid layout
  std::string field(static_cast<std::size_t>(w), '?');
  if (zl::WriteFields(std::span<char>(field), written, {value}) != zl::kFieldsOk) std::abort();
  if (field.find('*') != std::string::npos) {
    if (field != std::string(field.size(), '*')) std::abort();
    return;
  }
  std::int32_t back = 0;
  const zl::Layout read = zl::ParseLayout("I" + std::to_string(w));
  if (zl::ReadFields(std::string_view(field), read, {&back}) != zl::kFieldsOk || back != value) {
    std::abort();
  }
}

// The record as a typed number: accepted only without a comma, a blank inside or
// more characters than the field takes; a suggestion is a plain decimal that fits.
void CheckTypedNumberRule(std::string_view typed, FuzzedDataProvider& data) {
  const std::size_t width = data.ConsumeIntegralInRange<std::size_t>(1, 12);
  const int decimals = data.ConsumeIntegralInRange<int>(0, 4);
  const zl::TypedNumberCheck check = zl::CheckTypedNumber(typed, width, decimals);
  const std::string_view number = check.number;
  const bool fits = number.size() <= width && number.find_first_of(", ") == std::string_view::npos;
  if (check.ok != fits || (check.ok != check.reason.empty())) std::abort();
  if (!number.empty() && (number.front() == ' ' || number.back() == ' ')) std::abort();
  const std::string& suggestion = check.suggestion;
  if (suggestion.size() > width || suggestion.find_first_not_of("+-.0123456789") != std::string::npos) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(bytes), size);
  const std::string_view notation = TakeLine(rest);
  const std::string_view lines = rest;  // the record and all after it, as a file
  const std::string_view record = TakeLine(rest);
  FuzzedDataProvider data(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
  const zl::Layout layout = zl::ParseLayout(notation);

  // Reading the record into items of kinds the input chooses.
  std::vector<std::string> texts(kMaxItems);
  std::int32_t integers[kMaxItems] = {};
  float floats[kMaxItems] = {};
  double doubles[kMaxItems] = {};
  std::vector<zl::ReadItem> readItems;
  const std::size_t readCount = data.ConsumeIntegralInRange<std::size_t>(0, kMaxItems);
  for (std::size_t i = 0; i < readCount; ++i) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
        texts[i].assign(data.ConsumeIntegralInRange<std::size_t>(0, 64), '?');
        readItems.emplace_back(std::span<char>(texts[i]));
        break;
      case 1: readItems.emplace_back(&integers[i]); break;
      case 2: readItems.emplace_back(&floats[i]); break;
      default: readItems.emplace_back(&doubles[i]); break;
    }
  }
  static_cast<void>(zl::ReadFields(record, layout, readItems));

  // The record and the rest of the input as the lines of a file, with a small cap
  // on the length of a line.
  const std::size_t lineCap = data.ConsumeIntegralInRange<std::size_t>(0, 200);
  if (!lines.empty()) {
    std::string copy(lines);
    if (std::FILE* file = fmemopen(copy.data(), copy.size(), "rb")) {
      zl::FieldFileReader reader{file, lineCap};
      while (zl::ReadFields(reader, layout, readItems) == zl::kFieldsOk) {
      }
      std::fclose(file);
    }
  }

  // Writing items of kinds and values the input chooses, to a text and to lines.
  std::vector<std::string> textValues(kMaxItems);
  std::vector<zl::WriteItem> writeItems;
  const std::size_t writeCount = data.ConsumeIntegralInRange<std::size_t>(0, kMaxItems);
  for (std::size_t i = 0; i < writeCount; ++i) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
        textValues[i] = data.ConsumeRandomLengthString(64);
        writeItems.emplace_back(std::string_view(textValues[i]));
        break;
      case 1: writeItems.emplace_back(data.ConsumeIntegral<std::int32_t>()); break;
      case 2: writeItems.emplace_back(data.ConsumeFloatingPoint<float>()); break;
      default: writeItems.emplace_back(data.ConsumeFloatingPoint<double>()); break;
    }
  }
  std::string target(data.ConsumeIntegralInRange<std::size_t>(0, 512), '?');
  static_cast<void>(zl::WriteFields(std::span<char>(target), layout, writeItems));
  zl::FieldFileWriter writer;
  for (int call = 0; call < 3; ++call) {
    static_cast<void>(zl::WriteFields(writer, layout, writeItems));
  }

  CheckIntegerRoundTrip(data);
  CheckTypedNumberRule(record, data);
  return 0;
}
