// libFuzzer target for the keyword call path, on the fake platform only:
// it never reads or sets the real clock, never pauses and never opens a
// file.
//
// Input layout:
//   byte 0   below 0xE0: the keyword is table entry (byte 0 mod the table size) and the
//            rest of the input holds the arguments; from 0xE0 on, the rest
//            of the input is the whole block, keyword included.
//   byte 1   the fake platform: bits 0-2 pick a clock reading, bits 3-5 a
//            zone record, bits 6-7 the separator the locale gives
//            ('.', ',', byte 2, '.').
//   byte 2   the locale's separator when bits 6-7 of byte 1 ask for it.
//   byte 3.. the block: strings separated by NUL bytes; the last one may
//            lack its NUL.
//
// Every input is checked for:
//   - no read outside the block: the block is an exactly sized heap copy,
//     so AddressSanitizer sees a read one byte past it;
//   - an answer of at most 511 bytes;
//   - a failed call answers the empty text and leaves the decimal
//     separator as it was; only a keyword whose record says it sets the
//     separator (SETDECSEP) ever changes it;
//   - the same block answered again, with the clock and the tick count
//     moved on, gives the same answer for every keyword that reads neither;
//   - the block passed as a host without a size passes it (padded with the
//     empty strings the header asks for) gives the same answer;
//   - the call taking notes, as --explain asks, gives the same answer and
//     the same fault, a failure text exactly when it fails, and a keyword
//     outside the table is noted as unknown.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/result.h"
#include "boundary/extension.h"
#include "keywords/call_notes.h"
#include "keywords/keyword_table.h"
#include "platform/fake_platform.h"

namespace kalendro {
namespace {

constexpr uint8_t kRawBlock = 0xE0;
constexpr size_t kHeaderSize = 3;
// A host without a size pads with empty strings: one NUL to end a cut-off
// last string and nine for the widest keyword.
constexpr size_t kUnboundedPadding = 10;

constexpr LocalClockReading kClocks[8] = {
    {2005, 8, 26, 14, 30, 44, 250},    // the fake's own reading
    {1, 1, 1, 0, 0, 0, 0},             // the first composable day
    {9999, 12, 31, 23, 59, 59, 999},   // the last composable moment
    {2000, 2, 29, 12, 0, 0, 0},        // a leap day
    {2007, 12, 31, 23, 59, 59, 999},   // a week-1 New Year's Eve
    {1601, 1, 1, 0, 0, 0, 0},          // the earliest Win32 system time
    {30827, 12, 31, 23, 59, 59, 999},  // the latest Win32 system time
    {0, 0, 0, 0, 0, 0, 0},             // a reading the system failed to fill
};

constexpr TimeZoneRecord kZones[8] = {
    {-60, 0, -60, ZonePeriod::kDaylight},
    {0, 0, 0, ZonePeriod::kUnknown},
    {300, 0, -60, ZonePeriod::kStandard},
    {-330, 0, 0, ZonePeriod::kUnknown},
    {210, 15, -60, ZonePeriod::kStandard},
    {-345, -1, 1, ZonePeriod::kDaylight},
    {INT32_MAX, INT32_MAX, INT32_MAX, ZonePeriod::kDaylight},
    {INT32_MIN, INT32_MIN, INT32_MIN, ZonePeriod::kInvalid},
};

// Keywords whose answer may follow the clock or the tick count (with
// empty date arguments, "today" or the current year), as their records say.
bool ReadsClock(const KeywordEntry* entry) {
  return entry != nullptr && (entry->has(kReadsClock) || entry->has(kReadsTicks));
}

[[noreturn]] void Violation(const char* what, std::string_view keyword) {
  std::fprintf(stderr, "property violated: %s (keyword '%.*s')\n", what,
               static_cast<int>(keyword.size()), keyword.data());
  std::abort();
}

// The first string of a block, as the cursor draws it.
std::string_view FirstString(const char* block, size_t size) {
  const void* nul = std::memchr(block, '\0', size);
  return {block, nul ? static_cast<size_t>(static_cast<const char*>(nul) - block) : size};
}

// One call; checks the properties that hold for every call, keeps a copy
// of the answer in `kept` and returns the call's fault.
Fault CallAndCheck(Extension& extension, const char* block, size_t size, std::string_view keyword,
                   bool is_set_separator, char (&kept)[Extension::kResultBufferSize]) {
  const char separator_before = extension.decimal_point();
  const char* answer = extension.Call(block, size);
  const size_t length = strnlen(answer, Extension::kResultBufferSize);
  if (length >= Extension::kResultBufferSize) Violation("answer longer than 511 bytes", keyword);
  const Fault fault = extension.last_fault();
  if (fault != Fault::kNone) {
    if (length != 0) Violation("a failed call answered a text", keyword);
    if (extension.decimal_point() != separator_before) {
      Violation("a failed call changed the decimal separator", keyword);
    }
  } else if (!is_set_separator && extension.decimal_point() != separator_before) {
    Violation("a keyword that sets no separator changed it", keyword);
  }
  std::memcpy(kept, answer, length + 1);
  return fault;
}

}  // namespace
}  // namespace kalendro

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalendro;
  const uint8_t selector = size > 0 ? data[0] : 0;
  const uint8_t platform_bits = size > 1 ? data[1] : 0;
  const uint8_t separator_byte = size > 2 ? data[2] : '.';
  const uint8_t* rest = data + (size < kHeaderSize ? size : kHeaderSize);
  const size_t rest_size = size < kHeaderSize ? 0 : size - kHeaderSize;

  // The block, exactly sized, and the same block padded as an unsized
  // host passes it.
  const auto table = KeywordTable();
  std::string_view table_keyword;
  if (selector < kRawBlock) table_keyword = table[selector % table.size()].keyword;
  const size_t keyword_part = table_keyword.empty() ? 0 : table_keyword.size() + 1;
  const size_t block_size = keyword_part + rest_size;
  const std::unique_ptr<char[]> block(new char[block_size]);
  const std::unique_ptr<char[]> padded(new char[block_size + kUnboundedPadding]);
  if (keyword_part != 0) {
    std::memcpy(block.get(), table_keyword.data(), table_keyword.size());
    block[table_keyword.size()] = '\0';
  }
  if (rest_size != 0) std::memcpy(block.get() + keyword_part, rest, rest_size);
  if (block_size != 0) std::memcpy(padded.get(), block.get(), block_size);
  std::memset(padded.get() + block_size, 0, kUnboundedPadding);

  FakePlatform platform;
  platform.clock = kClocks[platform_bits & 7];
  platform.zone = kZones[(platform_bits >> 3) & 7];
  switch (platform_bits >> 6) {
    case 1:
      platform.locale_separator = ',';
      break;
    case 2:
      platform.locale_separator = static_cast<char>(separator_byte);
      break;
    default:
      platform.locale_separator = '.';
      break;
  }
  platform.files["a.txt"] = {false, 0x33'1A'74'16, {}};  // 26 August 2005 14:32:44
  platform.files["dir"] = {true, 0, {}};
  platform.files["old.txt"] = {false, 0, {}};  // a time with no packed form
  Extension extension(platform);

  const std::string_view keyword = FirstString(block.get(), block_size);
  const KeywordEntry* entry = FindKeyword(keyword);
  const bool is_set_separator = entry != nullptr && entry->has(kSetsSeparator);

  char first[Extension::kResultBufferSize];
  char again[Extension::kResultBufferSize];
  const Fault first_fault =
      CallAndCheck(extension, block.get(), block_size, keyword, is_set_separator, first);
  if (entry == nullptr && first[0] != '\0') Violation("an unknown keyword answered", keyword);
  if (entry == nullptr && first_fault != Fault::kNone) {
    Violation("an unknown keyword counted as a failure", keyword);
  }

  // Again with the clock and the tick count moved on.
  const LocalClockReading clock = platform.clock;
  const uint32_t ticks = platform.ticks;
  platform.clock = kClocks[(platform_bits + 3) & 7];
  platform.ticks = ticks + 86'400'000u;
  CallAndCheck(extension, block.get(), block_size, keyword, is_set_separator, again);
  if (!ReadsClock(entry) && std::strcmp(first, again) != 0) {
    Violation("the same block answered differently", keyword);
  }

  // As a host without a size calls it, on the first clock.
  platform.clock = clock;
  platform.ticks = ticks;
  CallAndCheck(extension, padded.get(), ArgumentCursor::kUnbounded, keyword, is_set_separator,
               again);
  if (std::strcmp(first, again) != 0) {
    Violation("the unsized call answered differently from the sized one", keyword);
  }

  // Once more taking notes, as --explain does: the notes never change the
  // answer.
  CallNotes notes;
  extension.set_notes(&notes);
  const Fault noted_fault =
      CallAndCheck(extension, block.get(), block_size, keyword, is_set_separator, again);
  extension.set_notes(nullptr);
  if (std::strcmp(first, again) != 0) {
    Violation("the call taking notes answered differently", keyword);
  }
  if (noted_fault != first_fault) Violation("the call taking notes failed differently", keyword);
  if ((notes.failure() != nullptr) != (noted_fault != Fault::kNone)) {
    Violation("a failure text without a failure, or a failure without its text", keyword);
  }
  if (notes.failure() != nullptr && notes.failure()[0] == '\0') {
    Violation("an empty failure text", keyword);
  }
  if (entry == nullptr && !notes.unknown_keyword()) {
    Violation("an unknown keyword was not noted", keyword);
  }
  return 0;
}
