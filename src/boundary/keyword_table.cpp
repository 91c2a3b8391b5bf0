#include "boundary/keyword_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "arith/arith_keywords.h"
#include "boundary/system_keywords.h"
#include "core/core_keywords.h"
#include "holidays/holiday_keywords.h"
#include "zone/zone_keywords.h"

namespace kalendro {
namespace {

constexpr KeywordEntry kKeywords[] = {
    {"UPTIME", HandleUptime, "", "milliseconds since the system started"},
    {"WAIT", HandleWait, "milliseconds", "1, after a pause of milliseconds - 10"},
    {"SETDECSEP", HandleSetDecimalSeparator, "separator", "the decimal separator now in effect"},
    {"WEEKNO", HandleWeekNo, "year month day", "ISO 8601 week number"},
    {"WEEK1START", HandleWeek1Start, "year", "serial of the Monday that begins ISO week 1"},
    {"WEEKDAY", HandleWeekday, "year month day option(SUN1)",
     "weekday, 1 = Monday (1 = Sunday with SUN1)"},
    {"WEEKDAYNO", HandleWeekdayNo, "year month day",
     "occurrence of the weekday in its month, 1 to 5"},
    {"DAYOFYEAR", HandleDayOfYear, "year month day", "day of the year, 1 to 366"},
    {"MONTHDAYS", HandleMonthDays, "year month", "length of the month"},
    {"YEARDAYS", HandleYearDays, "year", "length of the year"},
    {"LEAPYEAR", HandleLeapYear, "year", "1 for a leap year"},
    {"ISENDOFMONTH", HandleIsEndOfMonth, "year month day", "1 for the last day of its month"},
    {"VALIDDATE", HandleValidDate, "year month day", "1 for a valid date"},
    {"ENCODEDT", HandleEncodeDateTime, "year month day hour minute second millisecond", "serial"},
    {"ENCODEDATE", HandleEncodeDate, "year month day", "serial"},
    {"DECODETIME", HandleDecodeTime, "serial", "hour|minute|second|millisecond"},
    {"JULIAN", HandleJulian, "year month day hour minute second millisecond option(MODIF)",
     "Julian Date (Modified Julian Date with MODIF)"},
    {"UNIX", HandleUnix, "year month day hour minute second millisecond", "Unix seconds"},
    {"UNIX2DT", HandleUnixToDateTime, "unix-seconds", "serial"},
    {"EASTERSUNDAY", HandleEasterSunday, "year", "serial of Easter Sunday"},
    {"GOODFRIDAY", HandleGoodFriday, "year", "serial of Good Friday"},
    {"ASHWDAY", HandleAshWednesday, "year", "serial of Ash Wednesday"},
    {"PALMSUNDAY", HandlePalmSunday, "year", "serial of Palm Sunday"},
    {"ASCENSION", HandleAscension, "year", "serial of Ascension Day"},
    {"WHITSUNDAY", HandleWhitSunday, "year", "serial of Whit Sunday"},
    {"THANKSGIVING", HandleThanksgiving, "year", "serial of the fourth Thursday of November"},
    {"LABORDAY", HandleLaborDay, "year", "serial of the first Monday of September"},
    {"NTHDAY", HandleNthDay, "year month weekday occurrence", "serial of the n-th weekday"},
    {"INCTIME", HandleIncTime,
     "unit(MONTHS|WEEKS|DAYS|HOURS|MINS|SECS|MSECS) count year month day hour minute second "
     "millisecond",
     "serial"},
    {"DIFF", HandleDiff, "unit(YEARS|MONTHS|WEEKS|DAYS|HOURS|MINS|SECS|MSECS) serial1 serial2",
     "span in the unit"},
    {"DIFFALL", HandleDiffAll, "year month day hour minute second millisecond",
     "years|months|days|hours|minutes|seconds|milliseconds from now"},
    {"DIFFVDS", HandleDiffVds, "serial1 serial2",
     "years|months|days|hours|minutes|seconds|milliseconds"},
    {"GMTBIAS", HandleGmtBias, "", "minutes to add to local time for GMT"},
    {"GMTDIFF", HandleGmtDiff, "", "offset from GMT in hours, as GMT+h or GMT-h"},
    {"GMTCURRENT", HandleGmtCurrent, "", "serial of the current moment in GMT"},
    {"GMT-LOCAL", HandleGmtLocal, "serial option(2GMT)",
     "serial converted to local time (to GMT with 2GMT)"},
    {"AGEATDATE", HandleAgeAtDate, "birth date", "completed years"},
    {"ISDAYOFWEEK", HandleIsDayOfWeek, "serial day-name(MONDAY..SUNDAY)",
     "1 when it falls on that day"},
    {"SETNEWDT", HandleSetNewDateTime, "year month day hour minute second millisecond",
     "1 when the system clock was set"},
    {"GETFILEDT", HandleGetFileDateTime, "path", "serial of the file's last-write time"},
    {"SETFILEDT", HandleSetFileDateTime, "path year month day hour minute second",
     "0, or the system's error code"},
};

constexpr size_t kLongestKeyword = 12;

// A keyword of up to 16 bytes as two integers, byte i at bits 8 (i mod 8)
// of the word i / 8 and zeros after its end, so that keywords of the same
// length compare equal exactly when every byte does: two integer
// comparisons instead of a call of memcmp.
struct PackedKeyword {
  uint64_t low = 0;
  uint64_t high = 0;
  constexpr bool operator==(const PackedKeyword&) const = default;
};
static_assert(kLongestKeyword <= 16, "keywords fit two packed words");
static_assert(
    [] {
      for (const KeywordEntry& entry : kKeywords) {
        if (entry.keyword.size() > kLongestKeyword) return false;
      }
      return true;
    }(),
    "no keyword is longer than kLongestKeyword");

// The keywords of the table packed, at compile time.
constexpr PackedKeyword PackWord(std::string_view word) {
  PackedKeyword packed;
  for (size_t i = 0; i < word.size(); ++i) {
    (i < 8 ? packed.low : packed.high) |= uint64_t{static_cast<unsigned char>(word[i])}
                                          << (8 * (i % 8));
  }
  return packed;
}

constexpr std::array<PackedKeyword, std::size(kKeywords)> PackKeywords() {
  std::array<PackedKeyword, std::size(kKeywords)> packed{};
  for (size_t k = 0; k < std::size(kKeywords); ++k) packed[k] = PackWord(kKeywords[k].keyword);
  return packed;
}

constexpr std::array<PackedKeyword, std::size(kKeywords)> kPackedKeywords = PackKeywords();

// A perfect hash of the packed keywords: with kHashMultiplier no two
// keywords share a slot, so a lookup hashes the text, reads one slot and
// compares one keyword, with no loop over candidates. Since the keywords
// are distinct, this finds the one the table-order tests would.
constexpr size_t kHashBits = 8;

constexpr size_t HashSlot(const PackedKeyword& packed, uint64_t multiplier) {
  return static_cast<size_t>(((packed.low ^ (packed.high * 0x9E3779B97F4A7C15)) * multiplier) >>
                             (64 - kHashBits));
}

constexpr bool HashIsPerfect(uint64_t multiplier) {
  bool taken[size_t{1} << kHashBits] = {};
  for (const PackedKeyword& packed : kPackedKeywords) {
    const size_t slot = HashSlot(packed, multiplier);
    if (taken[slot]) return false;
    taken[slot] = true;
  }
  return true;
}

constexpr uint64_t FindHashMultiplier() {
  uint64_t multiplier = 0xD6E8FEB86659FD93;
  while (!HashIsPerfect(multiplier)) multiplier += 2;
  return multiplier;
}

constexpr uint64_t kHashMultiplier = FindHashMultiplier();

// Each slot holds its keyword's table index plus one, or 0.
constexpr std::array<unsigned char, size_t{1} << kHashBits> BuildHashSlots() {
  std::array<unsigned char, size_t{1} << kHashBits> slots{};
  for (size_t k = 0; k < std::size(kKeywords); ++k) {
    slots[HashSlot(kPackedKeywords[k], kHashMultiplier)] = static_cast<unsigned char>(k + 1);
  }
  return slots;
}

constexpr std::array<unsigned char, size_t{1} << kHashBits> kHashSlots = BuildHashSlots();
static_assert(std::size(kKeywords) < 255, "slot entries fit a byte");

// The first n bytes of `text` (n <= 8) in the low bytes of a word, zeros
// above, without reading past them: two overlapping loads where n >= 4.
uint64_t LoadUpTo8(const char* text, size_t n) {
  static_assert(std::endian::native == std::endian::little, "byte i lands at bits 8 i");
  if (n >= 4) {
    uint32_t first = 0;
    uint32_t last = 0;
    std::memcpy(&first, text, 4);
    std::memcpy(&last, text + n - 4, 4);
    return first | uint64_t{last} << (8 * (n - 4));
  }
  uint64_t word = 0;
  for (size_t i = 0; i < n; ++i) word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return word;
}

// UpperAscii on the eight bytes of a word at once: a byte from a to z
// (bytes of 128 and above never count) loses its 0x20 bit.
constexpr uint64_t UpperAsciiBytes(uint64_t word) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  const uint64_t seven_bits = word & ~kHighBits;
  const uint64_t at_least_a = seven_bits + 0x1F1F1F1F1F1F1F1F;  // 0x80 - 'a' per byte
  const uint64_t above_z = seven_bits + 0x0505050505050505;     // 0x80 - ('z' + 1)
  const uint64_t lower_case = at_least_a & ~above_z & ~word & kHighBits;
  return word ^ (lower_case >> 2);
}
static_assert(UpperAsciiBytes(0x607A7B61415A40E1) == 0x605A7B41415A40E1);

}  // namespace

std::span<const KeywordEntry> KeywordTable() {
  return kKeywords;
}

const KeywordEntry* FindKeyword(std::string_view text) {
  const size_t n = text.size();
  if (n > kLongestKeyword) return nullptr;
  PackedKeyword upper;
  if (n > 8) {
    upper.low = UpperAsciiBytes(LoadUpTo8(text.data(), 8));
    upper.high = UpperAsciiBytes(LoadUpTo8(text.data() + 8, n - 8));
  } else {
    upper.low = UpperAsciiBytes(LoadUpTo8(text.data(), n));
  }
  const unsigned slot = kHashSlots[HashSlot(upper, kHashMultiplier)];
  if (slot == 0) return nullptr;
  const size_t index = slot - 1;
  // Equal packed words mean equal bytes; the lengths differ only for a
  // text with a NUL byte, which no argument holds, but compare them anyway.
  if (kPackedKeywords[index] == upper && kKeywords[index].keyword.size() == n) {
    return &kKeywords[index];
  }
  return nullptr;
}

namespace {

// The edit distance of `text`, upper-cased, to `keyword`: insertions,
// deletions, substitutions and swaps of two neighbours each count one
// (the optimal string alignment distance). `text` has at most kMaxText
// bytes, so three rows of the table fit on the stack.
constexpr size_t kMaxText = 24;

size_t EditDistance(std::string_view text, std::string_view keyword) {
  size_t rows[3][kMaxText + 1];
  size_t* before = rows[0];
  size_t* previous = rows[1];
  size_t* current = rows[2];
  for (size_t j = 0; j <= text.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= keyword.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= text.size(); ++j) {
      const char t = UpperAscii(text[j - 1]);
      const size_t substitution = previous[j - 1] + (t == keyword[i - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      if (i > 1 && j > 1 && t == keyword[i - 2] && UpperAscii(text[j - 2]) == keyword[i - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[text.size()];
}

}  // namespace

size_t NearestKeywords(std::string_view text, std::span<std::string_view> nearest) {
  if (text.empty() || text.size() > kMaxText) return 0;
  // One edit in a text of up to four bytes, two from five bytes on: in a
  // short text two edits leave too little of it to suggest anything.
  const size_t allowed = text.size() < 5 ? 1 : 2;
  size_t best = allowed + 1;
  size_t count = 0;
  for (const KeywordEntry& entry : kKeywords) {
    const size_t distance = EditDistance(text, entry.keyword);
    if (distance > best) continue;
    if (distance < best) {
      best = distance;
      count = 0;
    }
    if (count < nearest.size()) nearest[count++] = entry.keyword;
  }
  return count;
}

}  // namespace kalendro
