#include "formats/date_format.h"

#include <cstring>

#include "core/calendar.h"
#include "core/epoch.h"
#include "formats/pattern_lexer.h"
#include "formats/sentence.h"
#include "names/name_case.h"
#include "text/number_writing.h"
#include "text/utf8.h"

namespace kalendro {
namespace {

using formats_detail::kColonOffsetCode;
using formats_detail::kMillisecondsCode;
using formats_detail::kStandaloneAbbrCode;
using formats_detail::kStandaloneWideCode;
using formats_detail::LexConversion;
using formats_detail::PatternConversion;

// More than the most bytes one number conversion writes (%s: a sign and
// 12 digits): the careful loop writes a number here first.
constexpr ptrdiff_t kNumberRoom = 24;

// The day number of 1 January 1970.
constexpr int64_t kUnixEpochDayNumber = int64_t{kUnixEpochSerial} + kEpochDayNumber;

// The padding a conversion writes: its own unless a flag says otherwise
// ("-" none, "_" blanks, "0" zeros). 0 stands for none.
constexpr char PadOf(const PatternConversion& conversion, char own) noexcept {
  const char flag = conversion.pad;
  if (flag == 0) [[likely]]
    return own;
  return flag == '-' ? 0 : flag == '_' ? ' ' : '0';
}

// "00" to "99", two bytes each: a two-digit field is one load and one
// store.
struct DigitPairs {
  char text[200];
};
constexpr DigitPairs kDigitPairs = [] {
  DigitPairs pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs.text[2 * i] = static_cast<char>('0' + i / 10);
    pairs.text[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Two digits, zeros in front (value below 100): the fields of %F, %T, %R
// and %D, and every two-digit field without a flag.
inline char* TwoDigits(char* w, uint32_t value) noexcept {
  std::memcpy(w, kDigitPairs.text + 2 * value, 2);
  return w + 2;
}

// `value` (below 100) in two places, the first padded with `pad` (none
// when 0) when the value has one digit.
inline char* TwoPlaces(char* w, uint32_t value, char pad) noexcept {
  if (value >= 10 || pad == '0') return TwoDigits(w, value);
  if (pad != 0) *w++ = pad;
  *w = static_cast<char>('0' + value);
  return w + 1;
}

// `value` in `width` places, padded in front with `pad` (none when 0).
inline char* Places(char* w, uint32_t value, int width, char pad) noexcept {
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (pad != 0) {
    for (int i = n; i < width; ++i) *w++ = pad;
  }
  while (n > 0) *w++ = digits[--n];
  return w;
}

// Four digits, zeros in front (value below 10000): the year.
inline char* FourDigits(char* w, uint32_t value) noexcept {
  return TwoDigits(TwoDigits(w, value / 100), value % 100);
}

inline char* Year(char* w, uint32_t year, char pad) noexcept {
  return pad == '0' ? FourDigits(w, year) : Places(w, year, 4, pad);
}

// The decimal digits of `value`, with "-" when negative: no more bytes
// than the text.
inline char* SignedDecimal(char* w, int64_t value) noexcept {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *w++ = '-';
  while (n > 0) *w++ = digits[--n];
  return w;
}

// A signed number as GNU date pads %z: zeros go after the sign, blanks
// before it, and no padding writes the sign and the digits.
char* SignedPlaces(char* w, bool negative, uint32_t value, int width, char pad) noexcept {
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (pad == ' ') {
    for (int i = n; i < width; ++i) *w++ = ' ';
  }
  *w++ = negative ? '-' : '+';
  if (pad == '0') {
    for (int i = n; i < width; ++i) *w++ = '0';
  }
  while (n > 0) *w++ = digits[--n];
  return w;
}

// The digits of a fraction of a second (`digits` of them, as 3 for
// milliseconds and 9 for nanoseconds) with GNU date's flags: "_" writes
// the trailing zeros as blanks, "-" drops them when `drop_zeros` (GNU
// drops them for %-3N, not for %-N); at least one digit stays.
char* Fraction(char* w, uint32_t milliseconds, int digits, char flag, bool drop_zeros) noexcept {
  char text[9];
  text[0] = static_cast<char>('0' + milliseconds / 100);
  text[1] = static_cast<char>('0' + milliseconds / 10 % 10);
  text[2] = static_cast<char>('0' + milliseconds % 10);
  for (int i = 3; i < digits; ++i) text[i] = '0';
  int kept = digits;
  if (flag == '_' || (flag == '-' && drop_zeros)) {
    while (kept > 1 && text[kept - 1] == '0') --kept;
  }
  std::memcpy(w, text, static_cast<size_t>(kept));
  w += kept;
  if (flag == '_') {
    for (int i = kept; i < digits; ++i) *w++ = ' ';
  }
  return w;
}

// Appends `text` (upper-cased per code point when `upper`) within [o, end);
// null when it does not fit.
char* AppendText(char* o, char* end, std::string_view text, bool upper) noexcept {
  if (!upper) {
    if (text.size() > static_cast<size_t>(end - o)) return nullptr;
    std::memcpy(o, text.data(), text.size());
    return o + text.size();
  }
  size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (o == end) return nullptr;
      *o++ = static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 32 : byte);
      ++at;
      continue;
    }
    const DecodedCodePoint decoded = DecodeUtf8(text, at);
    if (decoded.length == 0) {  // not UTF-8: the byte as it is
      if (o == end) return nullptr;
      *o++ = text[at++];
      continue;
    }
    char encoded[4];
    const size_t n = EncodeUtf8(UpperCaseOf(decoded.code_point), encoded);
    if (n > static_cast<size_t>(end - o)) return nullptr;
    std::memcpy(o, encoded, n);
    o += n;
    at += decoded.length;
  }
  return o;
}

// The facts of the moment that conversions need, each worked out when a
// conversion first asks for it.
class MomentFacts {
 public:
  explicit MomentFacts(DayStamp stamp) noexcept : stamp_(stamp) {}

  const CalendarDate& Date() noexcept {
    if (!has_date_) {
      date_ = DateOfDayNumber(stamp_.day_number);
      has_date_ = true;
    }
    return date_;
  }
  // 1 = Monday to 7 = Sunday.
  int Weekday() const noexcept { return WeekdayOfDayNumber(stamp_.day_number); }
  // 1 to 366.
  int DayOfYear() noexcept { return DayOfYearOf(Date()); }
  const IsoWeekDate& IsoWeek() noexcept {
    if (!has_iso_week_) {
      iso_week_ = IsoWeekDateOfDayNumber(stamp_.day_number);
      has_iso_week_ = true;
    }
    return iso_week_;
  }
  uint32_t Millisecond() const noexcept { return stamp_.millisecond_of_day; }
  int32_t DayNumber() const noexcept { return stamp_.day_number; }

 private:
  DayStamp stamp_;
  CalendarDate date_;
  IsoWeekDate iso_week_;
  bool has_date_ = false;
  bool has_iso_week_ = false;
};

// True for a conversion FormatMoment writes; zone conversions only with a
// zone.
bool IsWritten(char code, bool has_zone) noexcept {
  if (code == 'z' || code == kColonOffsetCode || code == 'Z') return has_zone;
  return formats_detail::IsTableConversion(code);
}

// The first conversion from `at` on that FormatMoment does not write, as
// a failure; kNone when there is none.
PatternFailure FirstUnwritten(std::string_view pattern, size_t at, bool has_zone) noexcept {
  const char* const begin = pattern.data();
  const char* const end = begin + pattern.size();
  for (const char* f = begin + at; f < end;) {
    if (*f != '%') {
      ++f;
      continue;
    }
    const PatternConversion conversion = LexConversion(f + 1, end);
    const bool flagged = conversion.pad != 0 || conversion.upper;
    if (!IsWritten(conversion.code, has_zone) || (conversion.code == '%' && flagged)) {
      const bool zone =
          conversion.code == 'z' || conversion.code == kColonOffsetCode || conversion.code == 'Z';
      return PatternFailure{
          zone ? FormatProblem::kZoneConversion : FormatProblem::kUnknownConversion,
          static_cast<size_t>(f - begin), conversion.length, 0};
    }
    f += conversion.length;
  }
  return PatternFailure{};
}

Fault Fail(PatternFailure* why, PatternFailure failure) noexcept {
  if (why != nullptr) *why = failure;
  switch (failure.problem) {
    case FormatProblem::kTextTooLong:
      return Fault::kTextTooLong;
    case FormatProblem::kOutsideYears:
      return Fault::kOutsideYears;
    default:
      return Fault::kUnknownConversion;
  }
}

// No element writes more than this many bytes for each of its bytes in
// the pattern (%s writes 12 at most for its 2, %F 10); so a text has room
// for the rest of a pattern of n bytes when 8 n bytes are left, and the
// fast loop writes numbers and literal bytes with no test of the room.
constexpr ptrdiff_t kMostBytesPerPatternByte = 8;

constexpr bool HasRoomFor(ptrdiff_t pattern_left, ptrdiff_t room_left) noexcept {
  return pattern_left <= room_left / kMostBytesPerPatternByte;
}

// Where writing the elements of a pattern stopped.
enum class StopKind : uint8_t {
  kDone,         // at the pattern's end
  kNeedsCare,    // (the fast loop) the room left might not hold the next element
  kTextTooLong,  // (the careful loop) the element does not fit
  kUnknown,      // the element is no conversion written
};
struct Stop {
  StopKind kind;
  const char* element;  // the element (literal byte or conversion) it stopped at
  size_t length;        // its bytes in the pattern
  char* o;              // the end of the text written
};

// What every element of one call reads.
struct Writing {
  const FormatInput& in;
  DateNames names;
  const char* pattern_end;
  char* end;  // of the room for the text
};

// Writes the pattern's elements from `f` on at `o`. The fast loop writes
// numbers straight into the text and hands over to the careful one when
// the room left might not hold one; the careful loop writes each number
// aside first and fails when it does not fit.
template <bool kCareful>
[[gnu::always_inline]] inline Stop WriteElements(const Writing& c, const char* f,
                                                 char* o) noexcept {
  const char* const pattern_end = c.pattern_end;
  char* const end = c.end;
  // Each loop works the facts out anew: the careful one runs only near
  // the end of the room.
  MomentFacts facts(c.in.stamp);
  char scratch[kNumberRoom];
  while (f != pattern_end) {
    if (*f != '%') {
      // (The fast loop has room for it.)
      if (kCareful && o == end) return Stop{StopKind::kTextTooLong, f, 1, o};
      *o++ = *f++;
      continue;
    }
    const char* const element = f;
    // The byte after "%" is the conversion, unless it is a flag or a
    // modifier, or no letter: then the conversion is lexed and taken anew.
    PatternConversion conversion;
    conversion.code = f + 1 != pattern_end ? f[1] : '\0';
    conversion.length = 2;
    bool lexed = false;
    f += 2;
  take_conversion:
    char* w = kCareful ? scratch : o;
    const uint32_t ms = facts.Millisecond();
    // A name or an abbreviation: into the room that is left, if it fits.
    const auto put_text = [&](std::string_view text) {
      char* const written = AppendText(o, end, text, conversion.upper);
      if (written == nullptr) return false;
      o = written;
      return true;
    };
    const Stop no_room{kCareful ? StopKind::kTextTooLong : StopKind::kNeedsCare, element,
                       conversion.length, o};
    // After a text the rest of the pattern may no longer fit for sure.
    const auto after_text = [&] {
      return kCareful || HasRoomFor(pattern_end - f, end - o)
                 ? Stop{StopKind::kDone, nullptr, 0, nullptr}
                 : Stop{StopKind::kNeedsCare, f, 0, o};
    };
    switch (conversion.code) {
      case 'Y':
        w = Year(w, facts.Date().year, PadOf(conversion, '0'));
        break;
      case 'C':
        w = TwoPlaces(w, facts.Date().year / 100u, PadOf(conversion, '0'));
        break;
      case 'y':
        w = TwoPlaces(w, facts.Date().year % 100u, PadOf(conversion, '0'));
        break;
      case 'G':
        w = Year(w, static_cast<uint32_t>(facts.IsoWeek().year), PadOf(conversion, '0'));
        break;
      case 'g':
        w = TwoPlaces(w, static_cast<uint32_t>(facts.IsoWeek().year) % 100u,
                      PadOf(conversion, '0'));
        break;
      case 'm':
        w = TwoPlaces(w, facts.Date().month, PadOf(conversion, '0'));
        break;
      case 'd':
        w = TwoPlaces(w, facts.Date().day, PadOf(conversion, '0'));
        break;
      case 'e':
        w = TwoPlaces(w, facts.Date().day, PadOf(conversion, ' '));
        break;
      case 'j':
        w = Places(w, static_cast<uint32_t>(facts.DayOfYear()), 3, PadOf(conversion, '0'));
        break;
      case 'H':
        w = TwoPlaces(w, ms / 3600000, PadOf(conversion, '0'));
        break;
      case 'k':
        w = TwoPlaces(w, ms / 3600000, PadOf(conversion, ' '));
        break;
      case 'I':
      case 'l': {
        const uint32_t hour = ms / 3600000 % 12;
        w = TwoPlaces(w, hour == 0 ? 12 : hour,
                      PadOf(conversion, conversion.code == 'I' ? '0' : ' '));
        break;
      }
      case 'M':
        w = TwoPlaces(w, ms / 60000 % 60, PadOf(conversion, '0'));
        break;
      case 'S':
        w = TwoPlaces(w, ms % 60000 / 1000, PadOf(conversion, '0'));
        break;
      case kMillisecondsCode:
        w = Fraction(w, ms % 1000, 3, conversion.pad, true);
        break;
      case 'N':
        w = Fraction(w, ms % 1000, 9, conversion.pad, false);
        break;
      case 'u':
        *w++ = static_cast<char>('0' + facts.Weekday());
        break;
      case 'w':
        *w++ = static_cast<char>('0' + facts.Weekday() % 7);
        break;
      case 'V':
        w = TwoPlaces(w, static_cast<uint32_t>(facts.IsoWeek().week), PadOf(conversion, '0'));
        break;
      case 'U':
      case 'W': {
        // Weeks begin on the first Sunday (U) or Monday (W); the days
        // before it are week 0.
        const int days_into_week =
            conversion.code == 'U' ? facts.Weekday() % 7 : facts.Weekday() - 1;
        const int week = (facts.DayOfYear() - 1 + 7 - days_into_week) / 7;
        w = TwoPlaces(w, static_cast<uint32_t>(week), PadOf(conversion, '0'));
        break;
      }
      case 'F': {
        const CalendarDate& date = facts.Date();
        // A padding flag on %F writes the year unpadded, as GNU date does.
        w = conversion.pad != 0 ? Places(w, date.year, 4, 0) : FourDigits(w, date.year);
        *w++ = '-';
        w = TwoDigits(w, date.month);
        *w++ = '-';
        w = TwoDigits(w, date.day);
        break;
      }
      case 'D': {
        const CalendarDate& date = facts.Date();
        w = TwoDigits(w, date.month);
        *w++ = '/';
        w = TwoDigits(w, date.day);
        *w++ = '/';
        w = TwoPlaces(w, date.year % 100u, PadOf(conversion, '0'));
        break;
      }
      case 'T':
      case 'R':
        w = TwoDigits(w, ms / 3600000);
        *w++ = ':';
        w = TwoDigits(w, ms / 60000 % 60);
        if (conversion.code == 'T') {
          *w++ = ':';
          w = TwoDigits(w, ms % 60000 / 1000);
        }
        break;
      case 's': {
        const int64_t seconds = (facts.DayNumber() - kUnixEpochDayNumber) * 86400 + ms / 1000 -
                                (c.in.has_zone ? c.in.zone.offset : 0);
        w = SignedDecimal(w, seconds);
        break;
      }
      case 'n':
        *w++ = '\n';
        break;
      case 't':
        *w++ = '\t';
        break;
      case '%':
        if (conversion.pad != 0 || conversion.upper) {
          return Stop{StopKind::kUnknown, element, conversion.length, o};
        }
        *w++ = '%';
        break;
      case 'z':
      case kColonOffsetCode: {
        if (!c.in.has_zone) return Stop{StopKind::kUnknown, element, conversion.length, o};
        const int32_t offset = c.in.zone.offset;
        const uint32_t magnitude =
            offset < 0 ? 0u - static_cast<uint32_t>(offset) : static_cast<uint32_t>(offset);
        const uint32_t hours = magnitude / 3600;
        const uint32_t minutes = magnitude / 60 % 60;
        const uint32_t seconds = magnitude % 60;
        const char pad = PadOf(conversion, '0');
        if (conversion.code == 'z') {
          w = seconds == 0
                  ? SignedPlaces(w, offset < 0, hours * 100 + minutes, 4, pad)
                  : SignedPlaces(w, offset < 0, (hours * 100 + minutes) * 100 + seconds, 6, pad);
        } else {
          w = SignedPlaces(w, offset < 0, hours, 2, pad);
          *w++ = ':';
          w = TwoDigits(w, minutes);
          if (seconds != 0) {
            *w++ = ':';
            w = TwoDigits(w, seconds);
          }
        }
        break;
      }
      case 'Z':
        if (!c.in.has_zone) return Stop{StopKind::kUnknown, element, conversion.length, o};
        if (!put_text(c.in.zone.abbreviation)) return no_room;
        if (const Stop stop = after_text(); stop.kind != StopKind::kDone) return stop;
        continue;
      case 'p':
        if (!put_text(c.names.DayPeriod(ms >= 43200000))) return no_room;
        if (const Stop stop = after_text(); stop.kind != StopKind::kDone) return stop;
        continue;
      case 'a':
      case 'A':
        if (!put_text(
                c.names.Weekday(facts.Weekday(),
                                conversion.code == 'a' ? NameWidth::kAbbreviated : NameWidth::kWide,
                                NameContext::kFormat))) {
          return no_room;
        }
        if (const Stop stop = after_text(); stop.kind != StopKind::kDone) return stop;
        continue;
      case 'b':
      case 'h':
      case 'B':
      case kStandaloneAbbrCode:
      case kStandaloneWideCode:
        if (!put_text(c.names.Month(
                facts.Date().month,
                conversion.code == 'B' || conversion.code == kStandaloneWideCode
                    ? NameWidth::kWide
                    : NameWidth::kAbbreviated,
                conversion.code == kStandaloneAbbrCode || conversion.code == kStandaloneWideCode
                    ? NameContext::kStandalone
                    : NameContext::kFormat))) {
          return no_room;
        }
        if (const Stop stop = after_text(); stop.kind != StopKind::kDone) return stop;
        continue;
      default:
        if (!lexed) {
          conversion = LexConversion(element + 1, pattern_end);
          f = element + conversion.length;
          lexed = true;
          goto take_conversion;
        }
        return Stop{StopKind::kUnknown, element, conversion.length, o};
    }
    if constexpr (kCareful) {
      const auto n = static_cast<size_t>(w - scratch);
      if (n > static_cast<size_t>(end - o)) {
        return Stop{StopKind::kTextTooLong, element, conversion.length, o};
      }
      std::memcpy(o, scratch, n);
      o += n;
    } else {
      o = w;
    }
  }
  return Stop{StopKind::kDone, f, 0, o};
}

// The careful loop, out of the fast path.
[[gnu::noinline]] Stop WriteCarefully(const Writing& c, const char* f, char* o) noexcept {
  return WriteElements<true>(c, f, o);
}

// The work of both FormatMoment, in each of them.
[[gnu::always_inline]] inline Result<size_t> FormatStamp(const FormatInput& in,
                                                         std::string_view pattern, DateNames names,
                                                         char* out, size_t capacity,
                                                         PatternFailure* why) noexcept {
  if (capacity == 0) [[unlikely]] {  // no room even for the NUL
    const PatternFailure unwritten = FirstUnwritten(pattern, 0, in.has_zone);
    if (unwritten.problem != FormatProblem::kNone) return Fail(why, unwritten);
    return Fail(why, PatternFailure{FormatProblem::kTextTooLong, 0, 0, 0});
  }
  const size_t limit = capacity - 1 < kFormatTextMax ? capacity - 1 : kFormatTextMax;
  const char* const pattern_begin = pattern.data();
  const Writing writing{in, names, pattern_begin + pattern.size(), out + limit};
  Stop stop = HasRoomFor(static_cast<ptrdiff_t>(pattern.size()), static_cast<ptrdiff_t>(limit))
                  ? WriteElements<false>(writing, pattern_begin, out)
                  : Stop{StopKind::kNeedsCare, pattern_begin, 0, out};
  if (stop.kind == StopKind::kNeedsCare) [[unlikely]]
    stop = WriteCarefully(writing, stop.element, stop.o);
  if (stop.kind == StopKind::kDone) [[likely]] {
    *stop.o = '\0';
    return static_cast<size_t>(stop.o - out);
  }
  const auto at = static_cast<size_t>(stop.element - pattern_begin);
  if (stop.kind == StopKind::kUnknown) return Fail(why, FirstUnwritten(pattern, at, in.has_zone));
  // A pattern that would fail anyway fails for what it is.
  const PatternFailure unwritten = FirstUnwritten(pattern, at + stop.length, in.has_zone);
  if (unwritten.problem != FormatProblem::kNone) return Fail(why, unwritten);
  return Fail(why, PatternFailure{FormatProblem::kTextTooLong, at, stop.length, limit});
}

}  // namespace

Result<size_t> FormatMoment(const FormatInput& in, std::string_view pattern, DateNames names,
                            char* out, size_t capacity, PatternFailure* why) noexcept {
  if (!(in.stamp.day_number >= 1 && in.stamp.day_number <= kLastDayNumber &&
        in.stamp.millisecond_of_day < kMillisecondsPerDay)) [[unlikely]] {
    return Fail(why, PatternFailure{FormatProblem::kOutsideYears, 0, 0, 0});
  }
  return FormatStamp(in, pattern, names, out, capacity, why);
}

Result<size_t> FormatMoment(SerialDateTime x, std::string_view pattern, DateNames names, char* out,
                            size_t capacity, PatternFailure* why) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(x);
  if (!stamp.ok()) [[unlikely]] {
    return Fail(why, PatternFailure{FormatProblem::kOutsideYears, 0, 0, 0});
  }
  FormatInput in;
  in.stamp = stamp.value();
  return FormatStamp(in, pattern, names, out, capacity, why);
}

size_t ExplainFormatFailure(const PatternFailure& why, std::string_view pattern, char* out,
                            size_t capacity, std::string_view keyword) noexcept {
  formats_detail::Sentence sentence(out, capacity);
  std::string_view conversion;
  if (why.offset <= pattern.size()) {
    conversion = pattern;
    conversion.remove_prefix(why.offset);
    if (why.length < conversion.size()) conversion.remove_suffix(conversion.size() - why.length);
  }
  switch (why.problem) {
    case FormatProblem::kNone:
      break;
    case FormatProblem::kUnknownConversion:
    case FormatProblem::kZoneConversion:
      sentence.Put("'");
      sentence.Put(conversion);
      sentence.Put(conversion.size() == 1 ? "' at the end of the pattern is no conversion of "
                                          : "' is no conversion of ");
      sentence.Put(keyword);
      if (why.problem == FormatProblem::kZoneConversion) sentence.Put(": it needs a zone");
      break;
    case FormatProblem::kTextTooLong:
      sentence.Put("the text would be longer than ");
      sentence.Number(static_cast<int64_t>(why.limit));
      sentence.Put(" bytes");
      break;
    case FormatProblem::kOutsideYears:
      sentence.Put("the date lies outside the years 1 to 9999");
      break;
  }
  return sentence.Finish();
}

}  // namespace kalendro
