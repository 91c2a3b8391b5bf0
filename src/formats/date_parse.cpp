#include "formats/date_parse.h"

#include <cstring>

#include "core/calendar.h"
#include "core/epoch.h"
#include "core/iso_text.h"
#include "formats/name_match.h"
#include "formats/pattern_lexer.h"
#include "formats/sentence.h"
#include "names/name_case.h"
#include "text/utf8.h"

namespace kalendro {
namespace {

using formats_detail::kColonOffsetCode;
using formats_detail::kMillisecondsCode;
using formats_detail::kPlainConversionBytes;
using formats_detail::kStandaloneAbbrCode;
using formats_detail::kStandaloneWideCode;
using formats_detail::LexConversion;
using formats_detail::NameMatch;
using formats_detail::PatternConversion;
using formats_detail::StartsWithNumber;

// The day number of 1 January 1970.
constexpr int64_t kUnixEpochDayNumber = int64_t{kUnixEpochSerial} + kEpochDayNumber;

// The fields a text gives, each read by one or more conversions.
enum Field : uint8_t {
  kYear,               // %Y
  kCentury,            // %C
  kYearOfCentury,      // %y
  kWeekYear,           // %G
  kWeekYearOfCentury,  // %g
  kMonth,              // %m, the month names
  kDay,                // %d %e
  kDayOfYear,          // %j
  kIsoWeek,            // %V
  kSundayWeek,         // %U
  kMondayWeek,         // %W
  kWeekday,            // %u %w %a %A, 1 = Monday to 7 = Sunday
  kHour,               // %H %k
  kHourOfTwelve,       // %I %l
  kDayPeriod,          // %p, 1 for PM
  kMinute,             // %M
  kSecond,             // %S
  kFraction,           // %3N %N, in milliseconds (1000 when %N rounds up)
  kUnixSeconds,        // %s
  kFieldCount,
};

constexpr uint32_t Bit(Field field) noexcept {
  return uint32_t{1} << field;
}

constexpr uint32_t kDateFields = Bit(kYear) | Bit(kCentury) | Bit(kYearOfCentury) | Bit(kWeekYear) |
                                 Bit(kWeekYearOfCentury) | Bit(kMonth) | Bit(kDay) |
                                 Bit(kDayOfYear) | Bit(kIsoWeek) | Bit(kSundayWeek) |
                                 Bit(kMondayWeek) | Bit(kWeekday);

// A span of the text or the pattern.
struct Span {
  size_t offset;
  size_t length;
};

// Where a field was read.
struct Reading {
  Span text;
  Span pattern;
};

// How each number conversion reads: its field, its natural width, its
// range and the problem outside it.
enum class NumberKind : uint8_t {
  kNone,        // no number conversion
  kPlain,       // 1 to `width` digits, exactly `width` before another number
  kBlanks,      // kPlain, and blanks in front (%e %k %l)
  kExact,       // exactly `width` digits (%3N)
  kSundayZero,  // %w: 0 is Sunday, weekday 7
};
struct NumberRule {  // eight bytes: one table entry a word
  NumberKind kind;
  Field field;
  uint8_t width;
  ParseProblem out_of_range;
  uint16_t low;  // the range: low to low + span
  uint16_t span;
};
static_assert(sizeof(NumberRule) == 8);
struct NumberRules {
  NumberRule rule[256];
};
constexpr NumberRules kNumberRules = [] {
  NumberRules rules{};
  const auto add = [&](char code, NumberKind kind, Field field, int width, int low, int high,
                       ParseProblem problem) {
    rules.rule[static_cast<unsigned char>(code)] = NumberRule{kind,
                                                              field,
                                                              static_cast<uint8_t>(width),
                                                              problem,
                                                              static_cast<uint16_t>(low),
                                                              static_cast<uint16_t>(high - low)};
  };
  using P = ParseProblem;
  constexpr NumberKind kPlain = NumberKind::kPlain;
  constexpr NumberKind kBlanks = NumberKind::kBlanks;
  add('Y', kPlain, kYear, 4, 1, 9999, P::kNoYear);
  add('C', kPlain, kCentury, 2, 0, 99, P::kNoYear);
  add('y', kPlain, kYearOfCentury, 2, 0, 99, P::kNoYear);
  add('G', kPlain, kWeekYear, 4, 1, 9999, P::kNoYear);
  add('g', kPlain, kWeekYearOfCentury, 2, 0, 99, P::kNoYear);
  add('m', kPlain, kMonth, 2, 1, 12, P::kNoMonth);
  add('d', kPlain, kDay, 2, 1, 31, P::kNoDay);
  add('e', kBlanks, kDay, 2, 1, 31, P::kNoDay);
  add('j', kPlain, kDayOfYear, 3, 1, 366, P::kNoDayOfYear);
  add('H', kPlain, kHour, 2, 0, 23, P::kNoHour);
  add('k', kBlanks, kHour, 2, 0, 23, P::kNoHour);
  add('I', kPlain, kHourOfTwelve, 2, 1, 12, P::kNoHour);
  add('l', kBlanks, kHourOfTwelve, 2, 1, 12, P::kNoHour);
  add('M', kPlain, kMinute, 2, 0, 59, P::kNoMinute);
  add('S', kPlain, kSecond, 2, 0, 59, P::kNoSecond);
  add(kMillisecondsCode, NumberKind::kExact, kFraction, 3, 0, 999, P::kNumberExpected);
  add('u', kPlain, kWeekday, 1, 1, 7, P::kNoWeekday);
  add('w', NumberKind::kSundayZero, kWeekday, 1, 0, 6, P::kNoWeekday);
  add('V', kPlain, kIsoWeek, 2, 1, 53, P::kNoWeek);
  add('U', kPlain, kSundayWeek, 2, 0, 53, P::kNoWeek);
  add('W', kPlain, kMondayWeek, 2, 0, 53, P::kNoWeek);
  return rules;
}();

// Whether a number is in the rule's range.
constexpr bool InRange(const NumberRule& rule, uint32_t value) noexcept {
  return value - rule.low <= rule.span;
}

// The bytes after "%" that begin a conversion reading a number first.
struct ByteSet {
  bool has[256];
};
constexpr ByteSet kNumberFirstBytes = [] {
  ByteSet set{};
  for (const char c : std::string_view("YCyGgmdejHIklMSNuwVUWsFDTR")) {
    set.has[static_cast<unsigned char>(c)] = true;
  }
  return set;
}();

// What a byte of the pattern is to the reader.
enum class PatternByte : uint8_t { kLiteral, kPercent, kBlank, kBeyondAscii };
struct PatternBytes {
  PatternByte kind[256];
};
constexpr PatternBytes kPatternBytes = [] {
  PatternBytes bytes{};
  for (int c = 0x80; c < 0x100; ++c) bytes.kind[c] = PatternByte::kBeyondAscii;
  bytes.kind[static_cast<unsigned char>('%')] = PatternByte::kPercent;
  bytes.kind[static_cast<unsigned char>(' ')] = PatternByte::kBlank;
  bytes.kind[static_cast<unsigned char>('\t')] = PatternByte::kBlank;
  return bytes;
}();

// A two-digit year as POSIX reads it: 69 to 99 are 1969 to 1999, 00 to 68
// are 2000 to 2068.
constexpr int32_t PivotYear(int64_t two_digits) noexcept {
  return static_cast<int32_t>(two_digits >= 69 ? 1900 + two_digits : 2000 + two_digits);
}

constexpr bool IsBlank(char c) noexcept {
  return c == ' ' || c == '\t';
}

constexpr bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// True when the four bytes at `p` are digits; their number in *value.
inline bool FourDigits(const char* p, uint32_t* value) noexcept {
  uint32_t word;
  std::memcpy(&word, p, 4);
  const uint32_t digits = word - 0x30303030u;
  // A byte below '0' borrows into the top bit of its lane, one above '9'
  // reaches it when 6 is added.
  if (((digits | (digits + 0x06060606u)) & 0xF0F0F0F0u) != 0) return false;
  // Little-endian: the first digit in the lowest byte.
  const uint32_t pairs = (digits & 0x0F0F0F0Fu) * 10 + ((digits >> 8) & 0x0F0F0F0Fu);  // d0d1, d2d3
  *value = (pairs & 0xFF) * 100 + ((pairs >> 16) & 0xFF);
  return true;
}

// The bytes of the character at `at`: its UTF-8 length, or 1 for a byte
// that begins none; 0 at the end.
size_t CharacterLength(std::string_view text, size_t at) noexcept {
  if (at >= text.size()) return 0;
  const size_t length = DecodeUtf8(text, at).length;
  return length == 0 ? 1 : length;
}

// The word at `at`, for a name that matched none: letters and any other
// character beyond ASCII, at least one character.
size_t WordLength(std::string_view text, size_t at) noexcept {
  size_t end = at;
  while (end < text.size()) {
    const auto c = static_cast<unsigned char>(text[end]);
    const bool letter = c >= 0x80 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    if (!letter) break;
    ++end;
  }
  return end > at ? end - at : CharacterLength(text, at);
}

// The four forms of a name, the order in which ties between them go.
constexpr NameWidth kFormWidths[4] = {NameWidth::kAbbreviated, NameWidth::kWide,
                                      NameWidth::kAbbreviated, NameWidth::kWide};
constexpr NameContext kFormContexts[4] = {NameContext::kFormat, NameContext::kFormat,
                                          NameContext::kStandalone, NameContext::kStandalone};

// Reads the text by the pattern, field by field, then composes the moment.
class MomentReader {
 public:
  // `recording` keeps where each field was read, for the failures of
  // Compose.
  MomentReader(std::string_view text, std::string_view pattern, DateNames names, ParseFailure* why,
               bool recording) noexcept
      : text_(text), pattern_(pattern), names_(names), why_(why), recording_(recording) {
    // The time's fields are 0 unless read: Compose adds them up unread.
    values_[kHour] = values_[kMinute] = values_[kSecond] = values_[kFraction] = 0;
  }

  // The whole pattern against the whole text.
  bool Read() noexcept {
    const char* const begin = pattern_.data();
    if (!Run<false>(begin, begin + pattern_.size(), nullptr, Span{0, 0})) return false;
    if (at_ != text_.size()) {
      return Fail(ParseProblem::kTextLeftOver, Span{at_, text_.size() - at_},
                  Span{pattern_.size(), 0});
    }
    return true;
  }

  // The moment of the fields read; false, with the failure recorded, when
  // they compose none.
  bool Compose(DayStamp* stamp) noexcept;

  // Compose for the most common fields, a calendar date with a year and a
  // time of 24 hours, without the choice of a way; false when the fields
  // are others, or compose no moment (Compose then says why).
  bool ComposeCalendar(DayStamp* stamp) const noexcept {
    const auto value = [&](Field field) { return values_[field]; };
    constexpr uint32_t kCalendarFields = Bit(kYear) | Bit(kMonth) | Bit(kDay) | Bit(kHour) |
                                         Bit(kMinute) | Bit(kSecond) | Bit(kFraction);
    if ((set_ & ~kCalendarFields) == 0 && Has(kYear)) [[likely]] {
      const auto year = static_cast<uint16_t>(value(kYear));
      const auto month = static_cast<uint16_t>(Has(kMonth) ? value(kMonth) : 1);
      const auto day = static_cast<uint16_t>(Has(kDay) ? value(kDay) : 1);
      if (day <= 28 || day <= MonthLength(year, month)) [[likely]] {
        // Each field is 0 when not read.
        const uint32_t millisecond = static_cast<uint32_t>(value(kHour)) * 3600000u +
                                     static_cast<uint32_t>(value(kMinute)) * 60000u +
                                     static_cast<uint32_t>(value(kSecond)) * 1000u +
                                     static_cast<uint32_t>(value(kFraction));
        int32_t day_number = DayNumberOfDate(CalendarDate{year, month, day});
        if (millisecond < kMillisecondsPerDay) [[likely]] {
          *stamp = DayStamp{day_number, millisecond};
          return true;
        }
        if (++day_number <= kLastDayNumber) {
          *stamp = DayStamp{day_number, millisecond - static_cast<uint32_t>(kMillisecondsPerDay)};
          return true;
        }
      }
    }
    return false;
  }

  // Whether the failure was the pattern's.
  bool PatternFailed() const noexcept { return pattern_failed_; }

 private:
  // Records a failure; false, for the caller to return.
  bool Fail(ParseProblem problem, Span text, Span pattern) noexcept {
    if (why_ != nullptr) {
      why_->problem = problem;
      why_->text_offset = text.offset;
      why_->text_length = text.length;
      why_->pattern_offset = pattern.offset;
      why_->pattern_length = pattern.length;
    }
    if (problem == ParseProblem::kUnknownConversion) pattern_failed_ = true;
    return false;
  }
  bool FailAt(ParseProblem problem, const Reading& reading) noexcept {
    return Fail(problem, reading.text, reading.pattern);
  }
  // A failure with the value and the date it concerns.
  bool FailWith(ParseProblem problem, const Reading& reading, int64_t value, int32_t year,
                int32_t month) noexcept {
    if (why_ != nullptr) {
      why_->value = value;
      why_->year = year;
      why_->month = month;
    }
    return FailAt(problem, reading);
  }

  // Where the text's next byte lies, for a failure: the character there
  // (nothing at the end).
  Span TextHere() const noexcept { return Span{at_, CharacterLength(text_, at_)}; }
  // A text that ended, or a character that is not what the pattern wants.
  bool Missing(ParseProblem problem, Span pattern) noexcept {
    return Fail(at_ == text_.size() ? ParseProblem::kTextEnded : problem, TextHere(), pattern);
  }

  bool Has(Field field) const noexcept { return (set_ & Bit(field)) != 0; }
  // Where a field was read: known only when recording.
  Reading Where(Field field) const noexcept { return recording_ ? readings_[field] : Reading{}; }

  // Records a field read from text[start, end) by the pattern's element
  // (its span: PatternSpan); a field read before must have read the same
  // value. Where each field was read is kept only when recording, for a
  // moment that did not compose (ParseMoment reads the text again then).
  bool Set(Field field, int32_t value, size_t start, size_t end, const char* element, size_t length,
           Span composite) noexcept {
    const uint32_t bit = Bit(field);
    if ((set_ & bit) != 0) [[unlikely]] {
      if (values_[field] == value) return true;
      return Fail(ParseProblem::kFieldTwice, Span{start, end - start},
                  PatternSpan(element, length, composite));
    }
    set_ |= bit;
    values_[field] = value;
    if (recording_) [[unlikely]]
      readings_[field] = Reading{Span{start, end - start}, PatternSpan(element, length, composite)};
    return true;
  }

  // Reads the pattern's elements from f to end against the text; in a
  // composite's expansion, `outer_end` is the end of the pattern and
  // `composite` the composite's span in it.
  template <bool kComposite>
  bool Run(const char* f, const char* end, const char* outer_end, Span composite) noexcept;
  // One element other than a literal ASCII byte or a number conversion
  // with no flag; the pattern after it, or null when it failed.
  [[gnu::noinline]] const char* Element(const char* f, const char* end, const char* outer_end,
                                        Span composite) noexcept;

  // Whether the number conversion whose pattern goes on at `next` takes
  // exactly its natural width: %3N always, the others when another number
  // conversion follows directly (after a composite's last field, the
  // pattern after the composite).
  bool ExactNumber(const NumberRule& rule, const char* next, const char* end, const char* outer_end,
                   Span composite) const noexcept {
    if (rule.kind == NumberKind::kExact) return true;
    if (next != end && *next != '%') return false;
    const char* g = next;
    const char* g_end = end;
    if (g == g_end) {
      if (outer_end == nullptr) return false;
      g = pattern_.data() + composite.offset + composite.length;
      g_end = outer_end;
    }
    if (g_end - g < 2 || *g != '%') return false;
    const auto after = static_cast<unsigned char>(g[1]);
    return kNumberFirstBytes.has[after] || (!kPlainConversionBytes.plain[after] &&
                                            StartsWithNumber(LexConversion(g + 1, g_end).code));
  }

  // The number of a number conversion at text[at]: 1 to its width of
  // digits, or exactly its width of characters when `exact`; blanks in
  // front when `blanks` (at most width - 1 of them); in its range, as its
  // field. `element` and `length` are the conversion's, for a failure.
  [[gnu::always_inline]] bool ReadNumber(const NumberRule& rule, bool blanks, bool exact,
                                         const char* element, size_t length, Span composite,
                                         size_t& at) noexcept {
    const char* const text = text_.data();
    const size_t size = text_.size();
    const size_t width = rule.width;
    const size_t start = at;
    if (blanks) [[unlikely]] {
      while (at < size && text[at] == ' ' && at - start + 1 < width) ++at;
    }
    const size_t digits = at;
    size_t stop = (exact ? start : digits) + width;
    if (stop > size) stop = size;
    int32_t value = 0;
    while (at < stop) {
      const auto digit = static_cast<unsigned>(text[at] - '0');
      if (digit > 9) break;
      value = value * 10 + static_cast<int32_t>(digit);
      ++at;
    }
    if (at == digits || (exact && at != start + width)) [[unlikely]] {
      at_ = at;
      return Missing(ParseProblem::kNumberExpected, PatternSpan(element, length, composite));
    }
    if (!InRange(rule, static_cast<uint32_t>(value))) [[unlikely]] {
      at_ = at;
      if (why_ != nullptr) why_->value = value;
      return Fail(rule.out_of_range, Span{start, at - start},
                  PatternSpan(element, length, composite));
    }
    if (rule.kind == NumberKind::kSundayZero && value == 0) value = 7;
    return Set(rule.field, value, start, at, element, length, composite);
  }

  // The conversion at `f` (its "%") and its span, or the composite's.
  Span PatternSpan(const char* f, size_t length, Span composite) const noexcept {
    if (composite.length != 0) return composite;
    return Span{static_cast<size_t>(f - pattern_.data()), length};
  }

  // A name that matched none: the word there, or the text's end.
  bool NoName(ParseProblem problem, Span pattern) noexcept {
    if (at_ == text_.size()) return Missing(problem, pattern);
    return Fail(problem, Span{at_, WordLength(text_, at_)}, pattern);
  }

  // The month or weekday whose name the text has at the reader, or the day
  // period; `count` names in each of the forms, `own` the conversion's own
  // form first. Returns 1 to count, or 0 with nothing read.
  template <typename NameOf>
  int LongestName(int count, int forms, int own, bool take_dot, NameOf name_of) noexcept {
    int best = 0;
    size_t best_length = 0;
    if (at_ == text_.size()) return 0;
    // The text's first letter in either case, to pass over most names at
    // a glance (a letter beyond ASCII goes to NameMatch every time).
    const auto first = static_cast<unsigned char>(text_[at_]);
    const bool ascii_letter = (first | 0x20) >= 'a' && (first | 0x20) <= 'z';
    for (int k = 0; k < forms; ++k) {
      const int form = k == 0 ? own : (k <= own ? k - 1 : k);
      for (int i = 1; i <= count; ++i) {
        const std::string_view name = name_of(i, form);
        if (name.empty()) continue;
        const auto lead = static_cast<unsigned char>(name[0]);
        if (lead < 0x80 && first < 0x80 && lead != first &&
            !(ascii_letter && (lead | 0x20) == (first | 0x20))) {
          continue;
        }
        const size_t length = NameMatch(text_, at_, name, take_dot);
        if (length > best_length) {
          best = i;
          best_length = length;
        }
      }
    }
    at_ += best_length;
    return best;
  }

  std::string_view text_;
  std::string_view pattern_;
  DateNames names_;
  ParseFailure* why_;
  size_t at_ = 0;
  uint32_t set_ = 0;
  bool recording_;
  bool pattern_failed_ = false;
  int32_t values_[kFieldCount];
  int64_t unix_seconds_ = 0;  // the value of kUnixSeconds
  Reading readings_[kFieldCount];
};

// Past the pattern's blanks from `f` on: spaces, tabs, %n and %t.
const char* PastPatternBlanks(const char* f, const char* end) noexcept {
  while (f < end) {
    if (IsBlank(*f)) {
      ++f;
      continue;
    }
    if (*f != '%') break;
    const PatternConversion conversion = LexConversion(f + 1, end);
    if (conversion.code != 'n' && conversion.code != 't') break;
    f += conversion.length;
  }
  return f;
}

// True for a conversion ParseMoment reads.
bool IsRead(const PatternConversion& conversion) noexcept {
  // %% with a flag reads nothing of its own.
  if (conversion.code == '%') return conversion.pad == 0 && !conversion.upper;
  return formats_detail::IsTableConversion(conversion.code);
}

// The first conversion of the pattern that ParseMoment does not read.
bool FirstUnread(std::string_view pattern, Span* span) noexcept {
  const char* const begin = pattern.data();
  const char* const end = begin + pattern.size();
  for (const char* f = begin; f < end;) {
    if (*f != '%') {
      ++f;
      continue;
    }
    const PatternConversion conversion = LexConversion(f + 1, end);
    if (!IsRead(conversion)) {
      *span = Span{static_cast<size_t>(f - begin), conversion.length};
      return true;
    }
    f += conversion.length;
  }
  return false;
}

template <bool kComposite>
bool MomentReader::Run(const char* f, const char* const end, const char* const given_outer_end,
                       Span given_composite) noexcept {
  // At the pattern's top there is no composite: the compiler drops what
  // only a composite needs.
  const Span composite = kComposite ? given_composite : Span{0, 0};
  const char* const outer_end = kComposite ? given_outer_end : nullptr;
  const char* const text = text_.data();
  const size_t size = text_.size();
  // The reader's place in the text, in a register: at_ is brought up to
  // date where another function reads it.
  size_t at = at_;
  while (f != end) {
    const char c = *f;
    const PatternByte kind = kPatternBytes.kind[static_cast<unsigned char>(c)];
    if (kind == PatternByte::kLiteral) {
      if (at == size || text[at] != c) [[unlikely]] {
        at_ = at;
        return Missing(ParseProblem::kLiteralExpected, PatternSpan(f, 1, composite));
      }
      ++at;
      ++f;
      continue;
    }
    if (kind == PatternByte::kPercent && f + 1 != end) {
      // A plain number conversion with no flag, the most common element,
      // here; every other one in Element.
      const NumberRule& rule = kNumberRules.rule[static_cast<unsigned char>(f[1])];
      if (rule.kind == NumberKind::kPlain) [[likely]] {
        const char* const next = f + 2;
        const bool exact = ExactNumber(rule, next, end, outer_end, composite);
        const size_t width = rule.width;
        const size_t start = at;
        const size_t room = size - at;
        uint32_t value = 0;
        size_t n = 0;
        if (width == 2 && room >= 2) {
          // Two places, the common width, without a loop.
          const auto d0 = static_cast<uint32_t>(static_cast<unsigned char>(text[at]) - '0');
          const auto d1 = static_cast<uint32_t>(static_cast<unsigned char>(text[at + 1]) - '0');
          if (d0 <= 9) {
            value = d0;
            n = 1;
            if (d1 <= 9) {
              value = d0 * 10 + d1;
              n = 2;
            }
          }
        } else if (width == 4 && room >= 4 && FourDigits(text + at, &value)) {
          n = 4;  // a year of four digits, at one go
        } else {
          // 1 to `width` digits, or exactly `width` when exact.
          const size_t most = room < width ? room : width;
          for (; n < most; ++n) {
            const auto digit =
                static_cast<uint32_t>(static_cast<unsigned char>(text[at + n]) - '0');
            if (digit > 9) break;
            value = value * 10 + digit;
          }
        }
        at += n;
        if (n == 0 || (exact && n != width)) [[unlikely]] {
          at_ = at;
          return Missing(ParseProblem::kNumberExpected, PatternSpan(f, 2, composite));
        }
        if (!InRange(rule, value)) [[unlikely]] {
          at_ = at;
          if (why_ != nullptr) why_->value = value;
          return Fail(rule.out_of_range, Span{start, n}, PatternSpan(f, 2, composite));
        }
        if (!Set(rule.field, static_cast<int32_t>(value), start, at, f, 2, composite)) {
          at_ = at;
          return false;
        }
        f = next;
        // A literal ASCII byte after the number, as a separator, at once.
        if (f != end &&
            kPatternBytes.kind[static_cast<unsigned char>(*f)] == PatternByte::kLiteral &&
            at != size && text[at] == *f) {
          ++at;
          ++f;
        }
        continue;
      }
    }
    at_ = at;
    f = Element(f, end, outer_end, composite);
    if (f == nullptr) return false;
    at = at_;
  }
  at_ = at;
  return true;
}

const char* MomentReader::Element(const char* f, const char* const end, const char* const outer_end,
                                  Span composite) noexcept {
  const char* const text = text_.data();
  const size_t size = text_.size();
  const char c = *f;
  if (c != '%') {
    if (IsBlank(c)) {
      if (at_ == size || !IsBlank(text[at_])) {
        Missing(ParseProblem::kBlankExpected, PatternSpan(f, 1, composite));
        return nullptr;
      }
      while (at_ < size && IsBlank(text[at_])) ++at_;
      return PastPatternBlanks(f + 1, end);
    }
    // A literal character beyond ASCII, matched byte for byte.
    size_t length = DecodeUtf8(std::string_view(f, static_cast<size_t>(end - f)), 0).length;
    if (length == 0) length = 1;
    if (size - at_ < length || std::memcmp(text + at_, f, length) != 0) {
      Missing(ParseProblem::kLiteralExpected, PatternSpan(f, length, composite));
      return nullptr;
    }
    at_ += length;
    return f + length;
  }
  const char* const element = f;
  const PatternConversion conversion = LexConversion(f + 1, end);
  const char* const next = element + conversion.length;
  const Span pattern = PatternSpan(element, conversion.length, composite);
  const NumberRule& rule = kNumberRules.rule[static_cast<unsigned char>(conversion.code)];
  if (rule.kind != NumberKind::kNone) {
    size_t at = at_;
    const bool exact = ExactNumber(rule, next, end, outer_end, composite);
    if (!ReadNumber(rule, rule.kind == NumberKind::kBlanks || conversion.pad == '_', exact, element,
                    conversion.length, composite, at)) {
      return nullptr;
    }
    at_ = at;
    return next;
  }
  bool ok = true;
  switch (conversion.code) {
    case 'N': {
      // 1 to 9 digits of a fraction, exactly 9 before another number.
      const size_t start = at_;
      size_t n = 0;
      while (at_ < size && n < 9 && IsDigit(text[at_])) ++at_, ++n;
      const bool number_follows =
          next + 1 < end && *next == '%' && StartsWithNumber(LexConversion(next + 1, end).code);
      if (n == 0 || (n != 9 && number_follows)) {
        ok = Missing(ParseProblem::kNumberExpected, pattern);
        break;
      }
      ok = Set(kFraction, FractionMilliseconds(std::string_view(text + start, n)), start, at_,
               element, conversion.length, composite);
      break;
    }
    case 's': {
      const size_t start = at_;
      bool negative = false;
      if (at_ < size && (text[at_] == '-' || text[at_] == '+')) negative = text[at_++] == '-';
      int64_t value = 0;
      size_t n = 0;
      // 18 digits fit: any more lie far outside the calendar anyway.
      while (at_ < size && n < 18 && IsDigit(text[at_])) {
        value = value * 10 + (text[at_++] - '0');
        ++n;
      }
      if (n == 0) {
        ok = Missing(ParseProblem::kNumberExpected, pattern);
        break;
      }
      if (negative) value = -value;
      if (Has(kUnixSeconds) && unix_seconds_ != value) {
        ok = Fail(ParseProblem::kFieldTwice, Span{start, at_ - start}, pattern);
        break;
      }
      unix_seconds_ = value;
      ok = Set(kUnixSeconds, 0, start, at_, element, conversion.length, composite);
      break;
    }
    case 'F':
    case 'T':
    case 'R':
    case 'D': {
      // A composite's fields fail in the composite's name. (Composites
      // stand at the pattern's top: their expansions hold none.)
      const std::string_view expansion = conversion.code == 'F'   ? "%Y-%m-%d"
                                         : conversion.code == 'T' ? "%H:%M:%S"
                                         : conversion.code == 'R' ? "%H:%M"
                                                                  : "%m/%d/%y";
      ok = Run<true>(expansion.data(), expansion.data() + expansion.size(), end, pattern);
      break;
    }
    case 'b':
    case 'h':
    case 'B':
    case kStandaloneAbbrCode:
    case kStandaloneWideCode: {
      const int own = conversion.code == 'B'                   ? 1
                      : conversion.code == kStandaloneAbbrCode ? 2
                      : conversion.code == kStandaloneWideCode ? 3
                                                               : 0;
      const size_t start = at_;
      const int month = LongestName(12, 4, own, next == end || *next != '.', [&](int i, int form) {
        return names_.Month(i, kFormWidths[form], kFormContexts[form]);
      });
      if (month == 0) {
        ok = NoName(ParseProblem::kNoMonthName, pattern);
        break;
      }
      ok = Set(kMonth, month, start, at_, element, conversion.length, composite);
      break;
    }
    case 'a':
    case 'A': {
      const int own = conversion.code == 'A' ? 1 : 0;
      const size_t start = at_;
      const int weekday = LongestName(7, 4, own, next == end || *next != '.', [&](int i, int form) {
        return names_.Weekday(i, kFormWidths[form], kFormContexts[form]);
      });
      if (weekday == 0) {
        ok = NoName(ParseProblem::kNoWeekdayName, pattern);
        break;
      }
      ok = Set(kWeekday, weekday, start, at_, element, conversion.length, composite);
      break;
    }
    case 'p': {
      const size_t start = at_;
      const int period = LongestName(2, 1, 0, next == end || *next != '.',
                                     [&](int i, int) { return names_.DayPeriod(i == 2); });
      if (period == 0) {
        ok = NoName(ParseProblem::kNoDayPeriod, pattern);
        break;
      }
      ok = Set(kDayPeriod, period - 1, start, at_, element, conversion.length, composite);
      break;
    }
    case 'n':
    case 't':
      if (at_ == size || !IsBlank(text[at_])) {
        ok = Missing(ParseProblem::kBlankExpected, pattern);
        break;
      }
      while (at_ < size && IsBlank(text[at_])) ++at_;
      return PastPatternBlanks(next, end);
    case '%':
      if (conversion.pad != 0 || conversion.upper) {
        ok = Fail(ParseProblem::kUnknownConversion, Span{at_, 0}, pattern);
        break;
      }
      if (at_ == size || text[at_] != '%') {
        ok = Missing(ParseProblem::kLiteralExpected, pattern);
        break;
      }
      ++at_;
      break;
    default:
      ok = Fail(ParseProblem::kUnknownConversion, Span{at_, 0}, pattern);
      break;
  }
  return ok ? next : nullptr;
}

bool MomentReader::Compose(DayStamp* stamp) noexcept {
  const auto value = [&](Field field) { return values_[field]; };
  // The fields the date was composed from, which need no check.
  uint32_t sources = 0;
  int32_t day_number = kEpochDayNumber;  // a time of day alone: day 0
  int64_t millisecond = 0;               // of the day; 86400000 after a carry
  if (Has(kUnixSeconds)) {
    const int64_t seconds = unix_seconds_;
    const int64_t limit = int64_t{kLastDayNumber} * 86400;
    if (seconds < -kUnixEpochDayNumber * 86400 || seconds > limit) {
      return FailAt(ParseProblem::kOutsideYears, Where(kUnixSeconds));
    }
    const int64_t total = seconds * 1000 + (Has(kFraction) ? value(kFraction) : 0);
    const int64_t days = total >= 0 ? total / kMillisecondsPerDay
                                    : -((-total + kMillisecondsPerDay - 1) / kMillisecondsPerDay);
    day_number = static_cast<int32_t>(days + kUnixEpochDayNumber);
    millisecond = total - days * kMillisecondsPerDay;
    if (!detail::InCalendar(day_number)) {
      return FailAt(ParseProblem::kOutsideYears, Where(kUnixSeconds));
    }
    sources = Bit(kUnixSeconds) | Bit(kFraction);
  } else if ((set_ & kDateFields) != 0) {
    // The calendar year: %Y, or %C and %y, or %y, or %C alone.
    int32_t year = 0;
    Field year_field = kYear;
    if (Has(kYear)) {
      year = static_cast<int32_t>(value(kYear));
      sources |= Bit(kYear);
    } else if (Has(kYearOfCentury)) {
      year_field = kYearOfCentury;
      year = Has(kCentury) ? static_cast<int32_t>(value(kCentury) * 100 + value(kYearOfCentury))
                           : PivotYear(value(kYearOfCentury));
      sources |= Bit(kYearOfCentury) | Bit(kCentury);
    } else if (Has(kCentury)) {
      year_field = kCentury;
      year = static_cast<int32_t>(value(kCentury) * 100);
    }
    const bool has_year = (set_ & (Bit(kYear) | Bit(kYearOfCentury) | Bit(kCentury))) != 0;
    if (has_year && year == 0) {
      if (why_ != nullptr) why_->value = 0;
      return FailAt(ParseProblem::kNoYear, Where(year_field));
    }
    const Reading whole{Span{0, 0}, Span{0, pattern_.size()}};
    const int weekday = Has(kWeekday) ? static_cast<int>(value(kWeekday)) : 0;
    if (Has(kIsoWeek)) {
      if (!Has(kWeekYear) && !Has(kWeekYearOfCentury)) {
        return FailAt(ParseProblem::kMissingWeekYear, Where(kIsoWeek));
      }
      const auto week_year = static_cast<uint16_t>(
          Has(kWeekYear) ? value(kWeekYear) : PivotYear(value(kWeekYearOfCentury)));
      const int week = static_cast<int>(value(kIsoWeek));
      if (week > IsoWeeksInYear(week_year)) {
        return FailWith(ParseProblem::kNoWeek, Where(kIsoWeek), week, week_year, 0);
      }
      day_number = IsoWeekOneStart(week_year).days + kEpochDayNumber + 7 * (week - 1) +
                   (weekday == 0 ? 1 : weekday) - 1;
      if (!detail::InCalendar(day_number)) {
        return FailAt(ParseProblem::kOutsideYears, Where(kIsoWeek));
      }
      sources |= Bit(kIsoWeek) | Bit(kWeekday) |
                 (Has(kWeekYear) ? Bit(kWeekYear) : Bit(kWeekYearOfCentury));
    } else if (!has_year) {
      return FailAt(ParseProblem::kMissingYear, whole);
    } else if (Has(kDayOfYear)) {
      const auto y = static_cast<uint16_t>(year);
      const int64_t day_of_year = value(kDayOfYear);
      if (day_of_year > YearLength(y)) {
        return FailWith(ParseProblem::kNoDayOfYear, Where(kDayOfYear), day_of_year, year, 0);
      }
      day_number = DaysBeforeYear(y) + static_cast<int32_t>(day_of_year);
      sources |= Bit(kDayOfYear);
    } else if (Has(kSundayWeek) || Has(kMondayWeek)) {
      // Week 1 begins on the year's first Sunday (%U) or Monday (%W); the
      // days before it are week 0. With no weekday, the week's first day.
      const bool sunday_first = Has(kSundayWeek);
      const Field week_field = sunday_first ? kSundayWeek : kMondayWeek;
      const auto y = static_cast<uint16_t>(year);
      const int day = weekday == 0 ? (sunday_first ? 7 : 1) : weekday;
      const int into_week = sunday_first ? day % 7 : day - 1;
      const int new_year = NewYearWeekday(y);
      const int new_year_into_week = sunday_first ? new_year % 7 : new_year - 1;
      const int first_week_start = (7 - new_year_into_week) % 7;  // day of the year, from 0
      const int week = static_cast<int>(value(week_field));
      const int day_of_year = first_week_start + 7 * (week - 1) + into_week;  // from 0
      if (day_of_year < 0 || day_of_year >= YearLength(y)) {
        if (why_ != nullptr) why_->weekday = day;
        return FailWith(ParseProblem::kNoSuchWeekday, Where(week_field), week, year, 0);
      }
      day_number = DaysBeforeYear(y) + day_of_year + 1;
      sources |= Bit(week_field) | Bit(kWeekday);
    } else {
      const auto y = static_cast<uint16_t>(year);
      const auto month = static_cast<uint16_t>(Has(kMonth) ? value(kMonth) : 1);
      const auto day = static_cast<uint16_t>(Has(kDay) ? value(kDay) : 1);
      if (day > MonthLength(y, month)) {
        return FailWith(ParseProblem::kNoSuchDay, Where(kDay), day, year, month);
      }
      day_number = DayNumberOfDate(CalendarDate{y, month, day});
      sources |= Bit(kMonth) | Bit(kDay);
    }
  }
  if (!Has(kUnixSeconds)) {
    int64_t hour = 0;
    if (Has(kHour)) {
      hour = value(kHour);
      sources |= Bit(kHour);
    } else if (Has(kHourOfTwelve)) {
      hour = value(kHourOfTwelve) % 12 + (Has(kDayPeriod) && value(kDayPeriod) == 1 ? 12 : 0);
      sources |= Bit(kHourOfTwelve) | Bit(kDayPeriod);
    } else {
      sources |= Bit(kDayPeriod);  // alone it only has to be a day period
    }
    millisecond = hour * 3600000 + (Has(kMinute) ? value(kMinute) * 60000 : 0) +
                  (Has(kSecond) ? value(kSecond) * 1000 : 0) +
                  (Has(kFraction) ? value(kFraction) : 0);
    sources |= Bit(kMinute) | Bit(kSecond) | Bit(kFraction);
  }

  // Every other field read must agree with the moment.
  if (const uint32_t checks = set_ & ~sources; checks != 0) {
    const CalendarDate date = DateOfDayNumber(day_number);
    const auto hour = static_cast<int>(millisecond / 3600000);
    const int weekday = WeekdayOfDayNumber(day_number);
    IsoWeekDate iso_week;
    if ((checks & (Bit(kWeekYear) | Bit(kWeekYearOfCentury) | Bit(kIsoWeek))) != 0) {
      iso_week = IsoWeekDateOfDayNumber(day_number);
    }
    const int day_of_year = DayOfYearOf(date);
    for (int f = 0; f < kFieldCount; ++f) {
      const auto field = static_cast<Field>(f);
      if ((checks & Bit(field)) == 0) continue;
      int64_t expected = 0;
      switch (field) {
        case kYear:
          expected = date.year;
          break;
        case kCentury:
          expected = date.year / 100;
          break;
        case kYearOfCentury:
          expected = date.year % 100;
          break;
        case kWeekYear:
          expected = iso_week.year;
          break;
        case kWeekYearOfCentury:
          expected = iso_week.year % 100;
          break;
        case kMonth:
          expected = date.month;
          break;
        case kDay:
          expected = date.day;
          break;
        case kDayOfYear:
          expected = day_of_year;
          break;
        case kIsoWeek:
          expected = iso_week.week;
          break;
        case kSundayWeek:
          expected = (day_of_year - 1 + 7 - weekday % 7) / 7;
          break;
        case kMondayWeek:
          expected = (day_of_year - 1 + 7 - (weekday - 1)) / 7;
          break;
        case kWeekday:
          expected = weekday;
          break;
        case kHour:
          expected = hour;
          break;
        case kHourOfTwelve:
          expected = hour % 12 == 0 ? 12 : hour % 12;
          break;
        case kDayPeriod:
          expected = hour >= 12 ? 1 : 0;
          break;
        case kMinute:
          expected = millisecond / 60000 % 60;
          break;
        case kSecond:
          expected = millisecond / 1000 % 60;
          break;
        default:
          expected = values_[field];
          break;
      }
      if (values_[field] == expected) continue;
      if (why_ != nullptr) {
        why_->value = values_[field];
        why_->moment = DayStamp{day_number, static_cast<uint32_t>(millisecond)};
        why_->weekday = weekday;
      }
      const ParseProblem problem = field == kWeekday     ? ParseProblem::kWeekdayMismatch
                                   : field == kDayPeriod ? ParseProblem::kDayPeriodMismatch
                                                         : ParseProblem::kFieldsDisagree;
      if (why_ != nullptr && field == kDayPeriod) why_->value = hour;
      return FailAt(problem, Where(field));
    }
  }

  // A fraction rounded up to the next second may carry into the next day.
  if (millisecond >= kMillisecondsPerDay) {
    millisecond -= kMillisecondsPerDay;
    ++day_number;
    if (!detail::InCalendar(day_number)) {
      return FailAt(ParseProblem::kOutsideYears, Where(kFraction));
    }
  }
  *stamp = DayStamp{day_number, static_cast<uint32_t>(millisecond)};
  return true;
}

// The name of the field a conversion reads, for the sentences.
std::string_view FieldName(char code) noexcept {
  switch (code) {
    case 'Y':
      return "year";
    case 'C':
      return "century";
    case 'y':
      return "year of the century";
    case 'G':
      return "week-numbering year";
    case 'g':
      return "week-numbering year of the century";
    case 'm':
    case 'b':
    case 'h':
    case 'B':
    case kStandaloneAbbrCode:
    case kStandaloneWideCode:
      return "month";
    case 'd':
    case 'e':
      return "day";
    case 'j':
      return "day of the year";
    case 'V':
      return "ISO week";
    case 'U':
    case 'W':
      return "week of the year";
    case 'a':
    case 'A':
    case 'u':
    case 'w':
      return "weekday";
    case 'H':
    case 'k':
      return "hour";
    case 'I':
    case 'l':
      return "hour of 12";
    case 'p':
      return "day period";
    case 'M':
      return "minute";
    case 'S':
      return "second";
    case 'N':
    case kMillisecondsCode:
      return "fraction of the second";
    case 's':
      return "moment";
    default:
      return "field";
  }
}

// True for the conversions of the time of day.
bool IsTimeConversion(char code) noexcept {
  switch (code) {
    case 'H':
    case 'k':
    case 'I':
    case 'l':
    case 'p':
    case 'M':
    case 'S':
    case 'N':
    case kMillisecondsCode:
    case 'T':
    case 'R':
    case 's':
      return true;
    default:
      return false;
  }
}

}  // namespace

Result<SerialDateTime> ParseMoment(std::string_view text, std::string_view pattern, DateNames names,
                                   ParseFailure* why) noexcept {
  MomentReader reader(text, pattern, names, why, false);
  DayStamp stamp;
  if (!reader.Read() || !(reader.ComposeCalendar(&stamp) || reader.Compose(&stamp))) [[unlikely]] {
    if (why != nullptr && why->problem != ParseProblem::kUnknownConversion) {
      // Read again, keeping where each field stands, for the failure to
      // say where it lies.
      MomentReader recording(text, pattern, names, why, true);
      if (recording.Read()) (void)recording.Compose(&stamp);
    }
    // A pattern that cannot be read fails for that, whatever the text.
    Span unread;
    if (reader.PatternFailed() || FirstUnread(pattern, &unread)) {
      if (why != nullptr && !reader.PatternFailed()) {
        *why = ParseFailure{};
        why->problem = ParseProblem::kUnknownConversion;
        why->pattern_offset = unread.offset;
        why->pattern_length = unread.length;
      }
      return Fault::kUnknownConversion;
    }
    return Fault::kTextMismatch;
  }
  return FromDayStamp(stamp);
}

size_t ExplainParseFailure(const ParseFailure& why, std::string_view text, std::string_view pattern,
                           char* out, size_t capacity, std::string_view keyword) noexcept {
  formats_detail::Sentence sentence(out, capacity);
  const auto part = [](std::string_view whole, size_t offset, size_t length) {
    if (offset > whole.size()) return std::string_view();
    whole.remove_prefix(offset);
    if (length < whole.size()) whole.remove_suffix(whole.size() - length);
    return whole;
  };
  const std::string_view conversion = part(pattern, why.pattern_offset, why.pattern_length);
  const std::string_view field = part(text, why.text_offset, why.text_length);
  const char code =
      conversion.size() >= 2 && conversion[0] == '%'
          ? LexConversion(conversion.data() + 1, conversion.data() + conversion.size()).code
          : 0;
  const auto quoted = [&](std::string_view s) {
    sentence.Put("'");
    sentence.Put(s);
    sentence.Put("'");
  };
  const DateNames english;
  const auto month_name = [&](int64_t month) {
    sentence.Put(english.Month(static_cast<int>(month), NameWidth::kWide, NameContext::kFormat));
  };
  const auto iso = [&](DayStamp moment, IsoTextForm form) {
    char iso_text[kIsoTextMax];
    if (!detail::InCalendar(moment.day_number)) return;
    sentence.Put(std::string_view(
        iso_text, static_cast<size_t>(IsoDateTimeText(moment, form, iso_text) - iso_text)));
  };
  if (why.problem == ParseProblem::kUnknownConversion) {
    quoted(conversion);
    sentence.Put(conversion.size() == 1 ? " at the end of the pattern is no conversion of "
                                        : " is no conversion of ");
    sentence.Put(keyword);
    return sentence.Finish();
  }
  if (why.problem == ParseProblem::kNone) return sentence.Finish();
  quoted(text);
  sentence.Put(" does not match ");
  sentence.Put(pattern);
  sentence.Put(": ");
  const int32_t year = why.year;
  const int32_t month = why.month;
  switch (why.problem) {
    case ParseProblem::kNone:
    case ParseProblem::kUnknownConversion:
      break;
    case ParseProblem::kLiteralExpected:
    case ParseProblem::kBlankExpected:
    case ParseProblem::kNumberExpected:
      sentence.Put("the text has ");
      quoted(field);
      if (why.problem == ParseProblem::kLiteralExpected) {
        sentence.Put(" where the pattern has ");
        quoted(conversion == "%%" ? "%" : conversion);
      } else if (why.problem == ParseProblem::kBlankExpected) {
        sentence.Put(" where the pattern has a blank");
      } else {
        sentence.Put(" where ");
        sentence.Put(conversion);
        sentence.Put(" needs a number");
      }
      break;
    case ParseProblem::kNoMonthName:
      quoted(field);
      sentence.Put(" is no month name");
      break;
    case ParseProblem::kNoWeekdayName:
      quoted(field);
      sentence.Put(" is no weekday name");
      break;
    case ParseProblem::kNoDayPeriod:
      quoted(field);
      sentence.Put(" is no day period (AM or PM)");
      break;
    case ParseProblem::kTextEnded:
      sentence.Put("the text ends where the pattern has ");
      if (IsBlank(conversion.empty() ? 0 : conversion[0])) {
        sentence.Put("a blank");
      } else {
        quoted(conversion);
      }
      break;
    case ParseProblem::kTextLeftOver:
      quoted(field);
      sentence.Put(" is left over after the pattern");
      break;
    case ParseProblem::kNoYear:
      sentence.Number(why.value);
      sentence.Put(" is no year");
      break;
    case ParseProblem::kNoMonth:
      sentence.Number(why.value);
      sentence.Put(" is no month");
      break;
    case ParseProblem::kNoDay:
      sentence.Number(why.value);
      sentence.Put(" is no day");
      break;
    case ParseProblem::kNoSuchDay:
      month_name(month);
      sentence.Put(" ");
      sentence.Number(year);
      sentence.Put(" has no day ");
      sentence.Number(why.value);
      break;
    case ParseProblem::kNoDayOfYear:
      if (why.value <= 366) {
        sentence.Number(year);
        sentence.Put(" has no day ");
        sentence.Number(why.value);
      } else {
        sentence.Number(why.value);
        sentence.Put(" is no day of a year");
      }
      break;
    case ParseProblem::kNoHour:
      sentence.Number(why.value);
      sentence.Put(code == 'I' || code == 'l' ? " is no hour of 12" : " is no hour");
      break;
    case ParseProblem::kNoMinute:
      sentence.Number(why.value);
      sentence.Put(" is no minute");
      break;
    case ParseProblem::kNoSecond:
      sentence.Number(why.value);
      sentence.Put(" is no second");
      break;
    case ParseProblem::kNoWeek:
      if (year != 0) {
        sentence.Number(year);
        sentence.Put(" has no week ");
        sentence.Number(why.value);
      } else {
        sentence.Number(why.value);
        sentence.Put(" is no week");
      }
      break;
    case ParseProblem::kNoSuchWeekday:
      sentence.Put("week ");
      sentence.Number(why.value);
      sentence.Put(" of ");
      sentence.Number(year);
      sentence.Put(" has no ");
      sentence.Put(english.Weekday(why.weekday, NameWidth::kWide, NameContext::kFormat));
      break;
    case ParseProblem::kNoWeekday:
      sentence.Number(why.value);
      sentence.Put(" is no weekday");
      break;
    case ParseProblem::kWeekdayMismatch:
      quoted(field);
      sentence.Put(" is not the weekday of ");
      iso(why.moment, IsoTextForm::kDate);
      sentence.Put(", a ");
      sentence.Put(english.Weekday(why.weekday, NameWidth::kWide, NameContext::kFormat));
      break;
    case ParseProblem::kFieldsDisagree:
      quoted(field);
      sentence.Put(" (");
      sentence.Put(conversion);
      sentence.Put(") disagrees with the other fields, which give ");
      iso(why.moment, IsTimeConversion(code) ? IsoTextForm::kSeconds : IsoTextForm::kDate);
      break;
    case ParseProblem::kFieldTwice:
      quoted(field);
      sentence.Put(" gives the ");
      sentence.Put(FieldName(code));
      sentence.Put(" a second value");
      break;
    case ParseProblem::kDayPeriodMismatch:
      quoted(field);
      sentence.Put(" does not go with the hour ");
      sentence.Number(why.value);
      break;
    case ParseProblem::kMissingYear:
      sentence.Put("the pattern reads a date but no year");
      break;
    case ParseProblem::kMissingWeekYear:
      sentence.Put(conversion);
      sentence.Put(" needs the week-numbering year (%G or %g)");
      break;
    case ParseProblem::kOutsideYears:
      sentence.Put("the moment lies outside the years 1 to 9999");
      break;
  }
  return sentence.Finish();
}

}  // namespace kalendro
