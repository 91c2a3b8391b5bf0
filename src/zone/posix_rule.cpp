#include "zone/posix_rule.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/result.h"
#include "civil/civil.h"

namespace kalendro {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// 400 Gregorian years, after which the calendar, and so every rule,
// repeats.
constexpr int64_t kCycleSeconds = int64_t{146097} * kSecondsPerDay;
// 1970-01-01 as a serial day, and as the days of the years 1 to 1969.
constexpr int64_t kUnixEpochSerialDay = 25569;
constexpr int32_t kDaysBeforeUnixEpoch = 719162;
static_assert(DaysFromCivil(1970, 1, 1) == kUnixEpochSerialDay);
static_assert(DaysBeforeYear(1970) == kDaysBeforeUnixEpoch);

// ---------------------------------------------------------------------------
// The changes of a year.

// What the dates of a year need: its first moment, whether it is a leap
// year, the weekday of 1 January.
struct YearStart {
  int64_t first_second;      // 1 January 00:00:00, seconds since 1970-01-01
  bool leap;                 // 366 days
  uint32_t january_weekday;  // 0 = Sunday
};

constexpr YearStart StartOfYear(uint16_t year) noexcept {
  const int32_t days_before = DaysBeforeYear(year);
  // Day 1, 1 January of year 1, is a Monday.
  return {(days_before - kDaysBeforeUnixEpoch) * kSecondsPerDay, IsGregorianLeapYear(year),
          static_cast<uint32_t>(days_before + 1) % 7};
}

static_assert(StartOfYear(1970).first_second == 0 && StartOfYear(1970).january_weekday == 4);
static_assert(StartOfYear(2026).january_weekday == 4 && !StartOfYear(2026).leap);

// The day of the year (0 = 1 January) of a change, 0 to 365.
constexpr int32_t DayOfYear(const PosixChange& change, const YearStart& year) noexcept {
  switch (change.form) {
    case PosixDateForm::kJulian:
      return change.day - 1 + (year.leap && change.day >= 60 ? 1 : 0);
    case PosixDateForm::kZeroBased:
      return change.day;
    case PosixDateForm::kMonthWeekDay:
      break;
  }
  const bool after_leap_day = year.leap && change.month > 2;
  const int32_t first = civil_detail::kDaysBeforeMonth[change.month] + (after_leap_day ? 1 : 0);
  const uint32_t first_weekday = (year.january_weekday + static_cast<uint32_t>(first)) % 7;
  // The first such weekday of the month, then the week; the fifth is the
  // last, one week back when the month has no fifth.
  int32_t day_of_month =
      static_cast<int32_t>((change.weekday + 7 - first_weekday) % 7) + 7 * (change.week - 1);
  const int32_t length =
      civil_detail::kMonthLengths[change.month] + (change.month == 2 && year.leap ? 1 : 0);
  if (day_of_month >= length) day_of_month -= 7;
  return first + day_of_month;
}

// The UTC instant of a change in a year whose local time before it is
// `offset` seconds east.
constexpr int64_t ChangeInstant(const PosixChange& change, const YearStart& year,
                                int32_t offset) noexcept {
  return year.first_second + DayOfYear(change, year) * kSecondsPerDay + (change.time - offset);
}

// A moment brought into the cycle of 400 years from 1970-01-01 on, where
// it has the same state: [0, kCycleSeconds), the years 1970 to 2369.
constexpr int64_t MomentInCycle(int64_t utc) noexcept {
  const int64_t rest = utc % kCycleSeconds;
  return rest < 0 ? rest + kCycleSeconds : rest;
}

// The UTC year of a moment of the cycle.
constexpr uint16_t YearInCycle(int64_t moment) noexcept {
  const auto day = static_cast<int64_t>(static_cast<uint64_t>(moment) / kSecondsPerDay);
  return CivilFromDayCount<uint16_t, uint64_t>(day + kUnixEpochSerialDay).year;
}

static_assert(YearInCycle(0) == 1970 && YearInCycle(kCycleSeconds - 1) == 2369);
static_assert(MomentInCycle(-1) == kCycleSeconds - 1);
static_assert(MomentInCycle(std::numeric_limits<int64_t>::min()) >= 0);

// ---------------------------------------------------------------------------
// Where the changes lie, decided when the rule is read.

// The lowest and highest second of the year, as seconds after 1 January
// 00:00:00 UTC, at which a change can fall in any year.
struct SecondsRange {
  int64_t low;
  int64_t high;
};

constexpr SecondsRange ChangeRange(const PosixChange& change, int32_t offset) noexcept {
  int32_t low = 0;
  int32_t high = 0;
  switch (change.form) {
    case PosixDateForm::kJulian:
      low = change.day - 1;
      high = low + (change.day >= 60 ? 1 : 0);
      break;
    case PosixDateForm::kZeroBased:
      low = high = change.day;
      break;
    case PosixDateForm::kMonthWeekDay: {
      const int32_t first = civil_detail::kDaysBeforeMonth[change.month];
      const int32_t leap_shift = change.month > 2 ? 1 : 0;
      if (change.week < 5) {
        low = first + 7 * (change.week - 1);
        high = low + leap_shift + 6;
      } else {
        const int32_t length = civil_detail::kMonthLengths[change.month];
        low = first + length - 7;
        high = first + leap_shift + length + (change.month == 2 ? 1 : 0) - 1;
      }
      break;
    }
  }
  const int64_t shift = change.time - offset;
  return {low * kSecondsPerDay + shift, high * kSecondsPerDay + shift};
}

constexpr bool InsideEveryYear(SecondsRange range) noexcept {
  return range.low >= 0 && range.high < 365 * kSecondsPerDay;
}

// ---------------------------------------------------------------------------
// Reading.

constexpr bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}
constexpr bool IsLetter(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A cursor over the text that never reads past its end.
class TextReader {
 public:
  explicit constexpr TextReader(std::string_view text) noexcept : text_(text) {}

  constexpr bool AtEnd() const noexcept { return at_ == text_.size(); }
  constexpr size_t at() const noexcept { return at_; }
  // The next byte, NUL at the end (which no rule takes).
  constexpr char Peek() const noexcept { return AtEnd() ? '\0' : text_[at_]; }
  constexpr void Skip() noexcept { ++at_; }
  constexpr bool Take(char c) noexcept {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // min_digits to max_digits decimal digits.
  constexpr bool Number(int min_digits, int max_digits, int32_t* value) noexcept {
    int digits = 0;
    int32_t number = 0;
    while (digits < max_digits && IsDigit(Peek())) {
      number = 10 * number + (text_[at_] - '0');
      ++at_;
      ++digits;
    }
    *value = number;
    return digits >= min_digits;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// A name, bare or in angle brackets: where it starts in the text and its
// length, 3 to 255 bytes.
struct NameAt {
  size_t begin = 0;
  size_t length = 0;
};

constexpr bool ReadName(TextReader& in, NameAt* name) noexcept {
  const bool quoted = in.Take('<');
  name->begin = in.at();
  if (quoted) {
    while (IsLetter(in.Peek()) || IsDigit(in.Peek()) || in.Peek() == '+' || in.Peek() == '-') {
      in.Skip();
    }
  } else {
    while (IsLetter(in.Peek())) in.Skip();
  }
  name->length = in.at() - name->begin;
  if (quoted && !in.Take('>')) return false;
  return name->length >= 3 && name->length <= 255;
}

// [+-]h[h..][:mm[:ss]] with at most `hour_digits` digits of hours, at most
// `max_hours`: seconds, negative when the text says '-'.
constexpr bool ReadClock(TextReader& in, int hour_digits, int32_t max_hours,
                         int32_t* seconds) noexcept {
  const bool negative = in.Take('-');
  if (!negative) in.Take('+');
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t rest = 0;
  if (!in.Number(1, hour_digits, &hours) || hours > max_hours) return false;
  if (in.Take(':')) {
    if (!in.Number(2, 2, &minutes) || minutes > 59) return false;
    if (in.Take(':') && (!in.Number(2, 2, &rest) || rest > 59)) return false;
  }
  const int32_t total = 3600 * hours + 60 * minutes + rest;
  *seconds = negative ? -total : total;
  return true;
}

constexpr bool ReadChange(TextReader& in, PosixChange* change) noexcept {
  int32_t number = 0;
  if (in.Take('J')) {
    if (!in.Number(1, 3, &number) || number < 1 || number > 365) return false;
    change->form = PosixDateForm::kJulian;
    change->day = static_cast<uint16_t>(number);
  } else if (in.Take('M')) {
    int32_t week = 0;
    int32_t weekday = 0;
    if (!in.Number(1, 2, &number) || number < 1 || number > 12 || !in.Take('.') ||
        !in.Number(1, 1, &week) || week < 1 || week > 5 || !in.Take('.') ||
        !in.Number(1, 1, &weekday) || weekday > 6) {
      return false;
    }
    change->form = PosixDateForm::kMonthWeekDay;
    change->month = static_cast<uint8_t>(number);
    change->week = static_cast<uint8_t>(week);
    change->weekday = static_cast<uint8_t>(weekday);
  } else {
    if (!in.Number(1, 3, &number) || number > 365) return false;
    change->form = PosixDateForm::kZeroBased;
    change->day = static_cast<uint16_t>(number);
  }
  change->time = 7200;
  return !in.Take('/') || ReadClock(in, 3, 167, &change->time);
}

// The United States rule that a dst name with no dates takes.
constexpr PosixChange kDefaultStart{PosixDateForm::kMonthWeekDay, 3, 2, 0, 0, 7200};
constexpr PosixChange kDefaultEnd{PosixDateForm::kMonthWeekDay, 11, 1, 0, 0, 7200};

}  // namespace

Result<PosixRule> ParsePosixRule(std::string_view text) noexcept {
  TextReader in(text);
  NameAt std_name;
  int32_t west = 0;
  if (!ReadName(in, &std_name) || !ReadClock(in, 2, 24, &west)) return Fault::kBadZoneRule;
  PosixRule rule;
  rule.std_name_ = text.data() + std_name.begin;
  rule.std_name_length_ = static_cast<uint8_t>(std_name.length);
  rule.std_offset_ = -west;
  rule.dst_name_ = rule.std_name_;
  rule.dst_name_length_ = rule.std_name_length_;
  rule.dst_offset_ = rule.std_offset_;
  rule.shape_ = PosixRule::Shape::kFixed;
  if (in.AtEnd()) return rule;

  NameAt dst_name;
  if (!ReadName(in, &dst_name)) return Fault::kBadZoneRule;
  rule.dst_name_ = text.data() + dst_name.begin;
  rule.dst_name_length_ = static_cast<uint8_t>(dst_name.length);
  rule.dst_offset_ = rule.std_offset_ + 3600;
  if (!in.AtEnd() && in.Peek() != ',') {
    if (!ReadClock(in, 2, 24, &west)) return Fault::kBadZoneRule;
    rule.dst_offset_ = -west;
  }
  if (in.AtEnd()) {
    rule.start_ = kDefaultStart;
    rule.end_ = kDefaultEnd;
  } else if (!in.Take(',') || !ReadChange(in, &rule.start_) || !in.Take(',') ||
             !ReadChange(in, &rule.end_) || !in.AtEnd()) {
    return Fault::kBadZoneRule;
  }

  const SecondsRange start = ChangeRange(rule.start_, rule.std_offset_);
  const SecondsRange end = ChangeRange(rule.end_, rule.dst_offset_);
  rule.shape_ = PosixRule::Shape::kOther;
  if (InsideEveryYear(start) && InsideEveryYear(end)) {
    if (start.high < end.low) rule.shape_ = PosixRule::Shape::kNorthern;
    if (end.high < start.low) rule.shape_ = PosixRule::Shape::kSouthern;
  }
  return rule;
}

int64_t PosixRule::StartOfDstIn(uint16_t year) const noexcept {
  return ChangeInstant(start_, StartOfYear(year), std_offset_);
}

int64_t PosixRule::EndOfDstIn(uint16_t year) const noexcept {
  return ChangeInstant(end_, StartOfYear(year), dst_offset_);
}

ZoneState PosixRule::StateAt(int64_t utc) const noexcept {
  if (shape_ == Shape::kFixed) return StdState();
  if (shape_ == Shape::kOther) return SpanAt(utc).state;
  // Both changes lie inside the UTC year in a fixed order: the year's own
  // two decide.
  const int64_t moment = MomentInCycle(utc);
  const YearStart year = StartOfYear(YearInCycle(moment));
  const int64_t start = ChangeInstant(start_, year, std_offset_);
  const int64_t end = ChangeInstant(end_, year, dst_offset_);
  const bool dst = shape_ == Shape::kNorthern ? start <= moment && moment < end
                                              : moment < end || start <= moment;
  return dst ? DstState() : StdState();
}

ZoneSpan PosixRule::SpanAt(int64_t utc) const noexcept {
  if (shape_ == Shape::kFixed) return {StdState()};
  const int64_t moment = MomentInCycle(utc);
  const uint16_t year = YearInCycle(moment);
  // A change of year y lies within 1 January of y less 8 days (167 hours
  // and a 25-hour offset) and 1 January of y + 1 plus 8 days. So every
  // change of year - 2 lies before the moment, each later than every change
  // of the years before it (a year's change is at least 358 days after the
  // same change of the year before), and no change of year + 3 lies within
  // a year of it: the years - 2 to + 2 hold the last change at or before
  // the moment and the first after it.
  bool dst = false;
  int64_t last = std::numeric_limits<int64_t>::min();
  int64_t next = std::numeric_limits<int64_t>::max();
  for (int step = -2; step <= 2; ++step) {
    const YearStart first = StartOfYear(static_cast<uint16_t>(year + step));
    const int64_t start = ChangeInstant(start_, first, std_offset_);
    const int64_t end = ChangeInstant(end_, first, dst_offset_);
    // At one instant the later of the two in this order wins: a later
    // year's change after an earlier one's, a year's end after its start.
    if (start <= moment) {
      if (start >= last) {
        last = start;
        dst = true;
      }
    } else if (start < next) {
      next = start;
    }
    if (end <= moment) {
      if (end >= last) {
        last = end;
        dst = false;
      }
    } else if (end < next) {
      next = end;
    }
  }
  // Back from the cycle to the moment's own 400 years; the sums wrap only
  // beyond |utc| = 2^62, where the contract gives them no meaning.
  const uint64_t base = static_cast<uint64_t>(utc) - static_cast<uint64_t>(moment);
  return {dst ? DstState() : StdState(), static_cast<int64_t>(base + static_cast<uint64_t>(last)),
          static_cast<int64_t>(base + static_cast<uint64_t>(next))};
}

}  // namespace kalendro
