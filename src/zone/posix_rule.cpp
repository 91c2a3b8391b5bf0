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
// The rules are evaluated in one cycle of 400 Gregorian years, from
// 2001-01-01 00:00:00 UTC (a Monday) on; the calendar, and so every rule,
// repeats after it.
constexpr int64_t kCycleSeconds = int64_t{146097} * kSecondsPerDay;
constexpr int64_t kCycleOrigin = 978307200;  // in seconds since 1970-01-01
constexpr int32_t kDaysBeforeCycle = 730485;
constexpr uint32_t kCycleOriginWeekday = 1;  // Sunday = 0
static_assert(DaysBeforeYear(2001) == kDaysBeforeCycle);
static_assert((DaysBeforeYear(2001) - DaysBeforeYear(1970)) * kSecondsPerDay == kCycleOrigin);

// ---------------------------------------------------------------------------
// The changes of a year.

// What the dates of a year need: its first day, the weekday of that day,
// whether it is a leap year.
struct YearStart {
  int32_t first_day;  // 1 January, days since the cycle's origin
  uint32_t weekday;   // of 1 January, 0 = Sunday
  bool leap;          // 366 days
};

// A multiple of 7 that keeps the day counts of the years around the cycle
// positive for their weekdays.
constexpr int32_t kWeekdayBias = 7 * 1000;

// Any year of 1 to 9999.
constexpr YearStart StartOfYear(uint16_t year) noexcept {
  const int32_t day = DaysBeforeYear(year) - kDaysBeforeCycle;
  return {day, static_cast<uint32_t>(day + kWeekdayBias + kCycleOriginWeekday) % 7,
          IsGregorianLeapYear(year)};
}

static_assert(StartOfYear(2001).first_day == 0 && StartOfYear(2001).weekday == 1);
static_assert(StartOfYear(2026).first_day == 9131 && StartOfYear(2026).weekday == 4);
static_assert(StartOfYear(1999).weekday == 5 && StartOfYear(2000).leap);

// The year of a day of the cycle.
[[gnu::always_inline]] constexpr YearStart StartOfYearOfDay(uint32_t day) noexcept {
  const YearOfCycle year = YearOfCycleDay(day);
  const uint32_t first_day = day - year.day_of_year;
  // (first_day + 1) % 7 by a product, exact below 2^30 (2^32 / 7 rounded
  // up).
  const uint32_t count = first_day + kCycleOriginWeekday;
  const auto weeks = static_cast<uint32_t>((uint64_t{count} * 613566757) >> 32);
  return {static_cast<int32_t>(first_day), count - 7 * weeks, year.leap};
}

static_assert(StartOfYearOfDay(9131 + 40).first_day == 9131);
static_assert(StartOfYearOfDay(9131 + 40).weekday == 4);

// The day (of the cycle) of a change in a year: its day of a common year,
// a day later in a leap year after 28 February, and for Mm.w.d the first
// of its weekday from the first day of its week on.
[[gnu::always_inline]] constexpr int32_t ChangeDay(const PosixChange& change,
                                                   const YearStart& year) noexcept {
  const int32_t leap_shift = change.leap_shift & static_cast<int32_t>(year.leap);
  int32_t day = year.first_day + change.common_year_day + leap_shift;
  if (change.form == PosixDateForm::kMonthWeekDay) {
    // The weekday of the week's first day, from that of 1 January.
    const int32_t gap = change.weekday_gap - static_cast<int32_t>(year.weekday) - leap_shift;
    day += gap < 0 ? gap + 7 : gap;
  }
  return day;
}

// The instant (seconds of the cycle) of a change in a year.
[[gnu::always_inline]] constexpr int64_t ChangeInstant(const PosixChange& change,
                                                       const YearStart& year) noexcept {
  return ChangeDay(change, year) * kSecondsPerDay + change.utc_shift;
}

// A moment (seconds since 1970) as seconds of the cycle, where it has the
// same state: [0, kCycleSeconds), the years 2001 to 2400.
constexpr int64_t MomentInCycle(int64_t utc) noexcept {
  const uint64_t from_origin = static_cast<uint64_t>(utc) - static_cast<uint64_t>(kCycleOrigin);
  if (from_origin < static_cast<uint64_t>(kCycleSeconds)) return static_cast<int64_t>(from_origin);
  int64_t rest = utc % kCycleSeconds - kCycleOrigin;  // above -2 cycles
  if (rest < 0) rest += kCycleSeconds;
  if (rest < 0) rest += kCycleSeconds;
  return rest;
}

static_assert(MomentInCycle(kCycleOrigin - 1) == kCycleSeconds - 1);
static_assert(MomentInCycle(kCycleOrigin + kCycleSeconds) == 0);
static_assert(MomentInCycle(std::numeric_limits<int64_t>::min()) >= 0);
static_assert(MomentInCycle(std::numeric_limits<int64_t>::max()) < kCycleSeconds);

// The two changes of a moment's year, and that year's bounds, all in
// seconds of the cycle.
struct YearChanges {
  int64_t year_start;
  int64_t year_end;  // the next year's start
  int64_t start;     // of DST
  int64_t end;
};

// ---------------------------------------------------------------------------
// Where the changes lie, decided when the rule is read.

// The lowest and highest second of the year, as seconds after 1 January
// 00:00:00 UTC, at which a change can fall in any year.
struct SecondsRange {
  int64_t low;
  int64_t high;
};

constexpr SecondsRange ChangeRange(const PosixChange& change) noexcept {
  const int32_t low = change.common_year_day;
  const int32_t high =
      low + change.leap_shift + (change.form == PosixDateForm::kMonthWeekDay ? 6 : 0);
  return {low * kSecondsPerDay + change.utc_shift, high * kSecondsPerDay + change.utc_shift};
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

// The change Mm.w.d at 02:00.
constexpr PosixChange MonthWeekDay(uint8_t month, uint8_t week, uint8_t weekday) noexcept {
  PosixChange change{PosixDateForm::kMonthWeekDay, month, week, weekday};
  const int32_t first_of_month = civil_detail::kDaysBeforeMonth[month];
  change.common_year_day =
      static_cast<int16_t>(week < 5 ? first_of_month + 7 * (week - 1)
                                    : first_of_month + civil_detail::kMonthLengths[month] - 7);
  change.leap_shift = month > 2 || (month == 2 && week == 5) ? 1 : 0;
  change.weekday_gap = static_cast<uint8_t>((weekday + 7 - change.common_year_day % 7) % 7);
  return change;
}

static_assert(MonthWeekDay(3, 2, 0).common_year_day == 66 && MonthWeekDay(3, 2, 0).leap_shift == 1);
static_assert(MonthWeekDay(2, 5, 0).common_year_day == 52 && MonthWeekDay(2, 5, 0).leap_shift == 1);
static_assert(MonthWeekDay(2, 4, 0).common_year_day == 52 && MonthWeekDay(2, 4, 0).leap_shift == 0);

constexpr bool ReadChange(TextReader& in, PosixChange* change) noexcept {
  int32_t number = 0;
  if (in.Take('J')) {
    if (!in.Number(1, 3, &number) || number < 1 || number > 365) return false;
    change->form = PosixDateForm::kJulian;
    change->day = static_cast<uint16_t>(number);
    change->common_year_day = static_cast<int16_t>(number - 1);
    change->leap_shift = number >= 60 ? 1 : 0;
  } else if (in.Take('M')) {
    int32_t week = 0;
    int32_t weekday = 0;
    if (!in.Number(1, 2, &number) || number < 1 || number > 12 || !in.Take('.') ||
        !in.Number(1, 1, &week) || week < 1 || week > 5 || !in.Take('.') ||
        !in.Number(1, 1, &weekday) || weekday > 6) {
      return false;
    }
    *change = MonthWeekDay(static_cast<uint8_t>(number), static_cast<uint8_t>(week),
                           static_cast<uint8_t>(weekday));
  } else {
    if (!in.Number(1, 3, &number) || number > 365) return false;
    change->form = PosixDateForm::kZeroBased;
    change->day = static_cast<uint16_t>(number);
    change->common_year_day = static_cast<int16_t>(number);
    change->leap_shift = 0;
  }
  change->time = 7200;
  return !in.Take('/') || ReadClock(in, 3, 167, &change->time);
}

// The United States rule that a dst name with no dates takes.
constexpr PosixChange kDefaultStart = MonthWeekDay(3, 2, 0);
constexpr PosixChange kDefaultEnd = MonthWeekDay(11, 1, 0);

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

  rule.start_.utc_shift = rule.start_.time - rule.std_offset_;
  rule.end_.utc_shift = rule.end_.time - rule.dst_offset_;
  const SecondsRange start = ChangeRange(rule.start_);
  const SecondsRange end = ChangeRange(rule.end_);
  rule.shape_ = PosixRule::Shape::kOther;
  if (InsideEveryYear(start) && InsideEveryYear(end)) {
    if (start.high < end.low) rule.shape_ = PosixRule::Shape::kNorthern;
    if (end.high < start.low) rule.shape_ = PosixRule::Shape::kSouthern;
  }
  return rule;
}

int64_t PosixRule::StartOfDstIn(uint16_t year) const noexcept {
  return kCycleOrigin + ChangeInstant(start_, StartOfYear(year));
}

int64_t PosixRule::EndOfDstIn(uint16_t year) const noexcept {
  return kCycleOrigin + ChangeInstant(end_, StartOfYear(year));
}

namespace {

// The changes of the UTC year of a moment of the cycle.
[[gnu::always_inline]] inline YearChanges ChangesAround(const PosixRule& rule,
                                                        int64_t moment) noexcept {
  const YearStart year =
      StartOfYearOfDay(static_cast<uint32_t>(static_cast<uint64_t>(moment) / kSecondsPerDay));
  const int64_t first_second = year.first_day * kSecondsPerDay;
  return {first_second, first_second + (year.leap ? 366 : 365) * kSecondsPerDay,
          ChangeInstant(rule.start(), year), ChangeInstant(rule.end(), year)};
}

// DST at a moment of the year of `changes`, for the shapes whose changes
// stay inside their year in a fixed order.
[[gnu::always_inline]] inline bool DstWithin(PosixRule::Shape shape, const YearChanges& changes,
                                             int64_t moment) noexcept {
  // Past the start and not past the end, northern; past both or neither,
  // southern.
  const bool past_start = changes.start <= moment;
  const bool past_end = changes.end <= moment;
  return past_start ^ past_end ^ static_cast<bool>(shape);  // kNorthern 0, kSouthern 1
}

}  // namespace

namespace {

[[gnu::noinline]] bool IsDstInOtherShape(const PosixRule& rule, int64_t utc) noexcept {
  return rule.shape() != PosixRule::Shape::kFixed && rule.SpanAt(utc).state.is_dst;
}

}  // namespace

bool PosixRule::IsDstAt(int64_t utc) const noexcept {
  if (shape_ > Shape::kSouthern) return IsDstInOtherShape(*this, utc);
  // Both changes lie inside the UTC year in a fixed order: the year's own
  // two decide.
  const int64_t moment = MomentInCycle(utc);
  return DstWithin(shape_, ChangesAround(*this, moment), moment);
}

PosixRule::LocalFit PosixRule::FitLocal(int64_t local) const noexcept {
  const int64_t by_std = local - std_offset_;
  const int64_t by_dst = local - dst_offset_;
  if (shape_ == Shape::kFixed) return {true, std_offset_ == dst_offset_};
  if (shape_ == Shape::kOther) return {!IsDstAt(by_std), IsDstAt(by_dst)};
  // The two moments lie an hour or so apart: mostly in one year, whose
  // changes then serve both.
  const int64_t moment = MomentInCycle(by_std);
  const YearChanges changes = ChangesAround(*this, moment);
  const int64_t other = moment + (by_dst - by_std);
  const bool dst_at_other = changes.year_start <= other && other < changes.year_end
                                ? DstWithin(shape_, changes, other)
                                : IsDstAt(by_dst);
  return {!DstWithin(shape_, changes, moment), dst_at_other};
}

ZoneSpan PosixRule::SpanAt(int64_t utc) const noexcept {
  if (shape_ == Shape::kFixed) return {StdState()};
  const int64_t moment = MomentInCycle(utc);
  const auto year = static_cast<uint16_t>(
      2001 +
      YearOfCycleDay(static_cast<uint32_t>(static_cast<uint64_t>(moment) / kSecondsPerDay)).year);
  // A change of year y lies within 9 days of that year (a day of 0 to 365,
  // a time of up to 168 hours, an offset of up to 26), and each change
  // lies at least 358 days after the same change of the year before. So
  // both changes of year - 2 lie before the moment, the later of them after
  // every change of the years before; and both changes of year + 2 lie
  // after it, each before the same change of every later year: the years
  // - 2 to + 2 hold the last change at or before the moment and the first
  // after it.
  bool dst = false;
  int64_t last = std::numeric_limits<int64_t>::min();
  int64_t next = std::numeric_limits<int64_t>::max();
  for (int step = -2; step <= 2; ++step) {
    const YearStart first = StartOfYear(static_cast<uint16_t>(year + step));
    const int64_t start = ChangeInstant(start_, first);
    const int64_t end = ChangeInstant(end_, first);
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
