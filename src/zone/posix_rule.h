// The POSIX TZ rule texts that end a TZif file (RFC 8536 section 3.3) and
// that a TZ variable holds: their reading, and the local time type they
// give at any moment.
//
//   std offset [dst [offset] [,start[/time],end[/time]]]
//
// - std and dst name the local time types: three or more letters
//   ("CET"), or three or more letters, digits, '+' and '-' in angle
//   brackets ("<+0530>", "<-03>"); the brackets are not part of the name.
// - An offset is [+-]hh[:mm[:ss]], hours 0 to 24, minutes and seconds of
//   two digits 0 to 59, counted west of Greenwich as POSIX counts: "EST5"
//   is five hours west, an offset of -18000 seconds east. The dst offset
//   defaults to the std offset plus one hour east.
// - start and end are the dates of the change to dst and back: "Jn", day
//   n of 1 to 365 with 29 February never counted (J60 is always 1 March);
//   "n", day n of 0 to 365 with 29 February counted; "Mm.w.d", weekday d
//   (0 = Sunday to 6) of week w (1 to 5, 5 = the last such weekday) of
//   month m (1 to 12).
// - time is the local time of the change, in the time before it:
//   [+-]hhh[:mm[:ss]], hours -167 to 167 (RFC 8536's extension), 02:00:00
//   when left out.
// - A dst name with no dates takes the United States rule of today,
//   M3.2.0,M11.1.0, as tzcode does.
//
// Anything else (trailing bytes, an empty or short name, a field out of its
// range, a std offset left out, dates without a dst name) fails with
// Fault::kBadZoneRule. The reading never looks past the text it is given.
// The names point into that text: it must outlive the rule.
//
// Every year's two changes are computed in that year's local time and
// converted to UTC; the state at a moment is that of the last change at or
// before it, counting the changes of every year in the order of their
// instants (and at one instant, a later year's after an earlier one's, a
// year's end after its start). So "EST5EDT4,0/0,J365/25", whose end each
// year is the next year's start, keeps DST all year (RFC 8536 section
// 3.3.1), and a change whose date and time fall into another year (J365/48,
// M1.1.0/-100) stays where it falls. The rules repeat every 400 years, so
// any 64-bit moment is answered, with no overflow.
//
//   "CET-1CEST,M3.5.0,M10.5.0/3"     1774745999 (2026-03-29 00:59:59 UTC) -> +3600 CET
//                                    1774746000 (2026-03-29 01:00:00 UTC) -> +7200 CEST dst
//   "EST5EDT"                        1772953200 (2026-03-08 07:00:00 UTC) -> -14400 EDT dst
//   "IST-1GMT0,M10.5.0,M3.5.0/1"     1768435200 (2026-01-15 00:00 UTC)    -> 0 GMT dst
//                                    1782864000 (2026-07-01 00:00 UTC)    -> +3600 IST
//   "<-04>4<-03>,M9.1.6/24,M4.1.6/24" 1768435200 (January, southern summer) -> -10800 -03 dst
//   "<+0530>-5:30"                   any moment -> +19800 +0530
//   "EST5EDT4,0/0,J365/25"           any moment -> -14400 EDT dst
//   "EST5EDT,M3.2.0"                 -> Fault::kBadZoneRule (no end date)
#ifndef KALENDRO_ZONE_POSIX_RULE_H_
#define KALENDRO_ZONE_POSIX_RULE_H_

#include <cstdint>
#include <limits>
#include <string_view>

#include "base/result.h"

namespace kalendro {

// The local time type in effect at a moment.
struct ZoneState {
  int32_t offset = 0;             // seconds east of UTC: +3600 for CET, -18000 for EST
  bool is_dst = false;            // the data says daylight saving time is in effect
  std::string_view abbreviation;  // "CET", "+0530" (no angle brackets)
};

// A state and the moments it holds for: start <= t < end. start is the
// lowest 64-bit value when nothing changes before, end the highest when
// nothing changes after.
struct ZoneSpan {
  ZoneState state;
  int64_t start = std::numeric_limits<int64_t>::min();
  int64_t end = std::numeric_limits<int64_t>::max();
};

// The bounds of the UTC offsets that RFC 8536 allows, in seconds east:
// -24:59:59 to +25:59:59.
inline constexpr int32_t kLowestZoneOffset = -89999;
inline constexpr int32_t kHighestZoneOffset = 93599;

// How a change's date is written.
enum class PosixDateForm : uint8_t {
  kJulian,        // Jn: 1 to 365, 29 February not counted
  kZeroBased,     // n: 0 to 365, 29 February counted
  kMonthWeekDay,  // Mm.w.d
};

// One change of the year: its date and its local time, as written, and
// where the date falls in a year, as the reader works it out.
struct PosixChange {
  PosixDateForm form = PosixDateForm::kMonthWeekDay;
  uint8_t month = 1;    // 1 to 12 (Mm.w.d)
  uint8_t week = 1;     // 1 to 5, 5 = the last (Mm.w.d)
  uint8_t weekday = 0;  // 0 = Sunday to 6 (Mm.w.d)
  uint16_t day = 0;     // 1 to 365 (Jn) or 0 to 365 (n)
  int32_t time = 7200;  // seconds after local midnight, -167 to 167 hours
  // The day of a common year (0 = 1 January) of the date, or for Mm.w.d of
  // the first day of its week (the first, eighth, ... day of the month, or
  // the seventh day from its end); one day later in a leap year when
  // leap_shift is 1 (a date after 28 February). For Mm.w.d, weekday_gap is
  // the days from that day to the weekday in a year that begins on a
  // Sunday. M3.2.0 has 66, 1 and 4 (8 March is a Wednesday then).
  int16_t common_year_day = 0;
  uint8_t leap_shift = 0;
  uint8_t weekday_gap = 0;
  // time less the offset of the local time before the change: from the
  // start of the change's day as UTC seconds to the change.
  int32_t utc_shift = 7200;
};

// A rule read from its text. The default rule is "UTC0": UTC all the time.
class PosixRule {
 public:
  // How the changes lie in every year, decided once when the rule is read.
  // The two shapes the year's own changes decide come first: below
  // kOther, and kSouthern is 1.
  enum class Shape : uint8_t {
    kNorthern,  // in every year start < end, both inside the UTC year
    kSouthern,  // in every year end < start, both inside the UTC year
    kOther,     // changes that can leave their year or change their order
    kFixed,     // no dst: one offset all the time
  };

  constexpr PosixRule() noexcept = default;

  std::string_view std_name() const noexcept { return {std_name_, std_name_length_}; }
  std::string_view dst_name() const noexcept { return {dst_name_, dst_name_length_}; }
  // Seconds east of UTC; dst_offset() is std_offset() when there is no dst.
  int32_t std_offset() const noexcept { return std_offset_; }
  int32_t dst_offset() const noexcept { return dst_offset_; }
  bool has_dst() const noexcept { return shape_ != Shape::kFixed; }
  Shape shape() const noexcept { return shape_; }
  const PosixChange& start() const noexcept { return start_; }
  const PosixChange& end() const noexcept { return end_; }

  ZoneState StdState() const noexcept { return {std_offset_, false, std_name()}; }
  ZoneState DstState() const noexcept { return {dst_offset_, true, dst_name()}; }

  // The state at `utc` (seconds since 1970-01-01 00:00:00 UTC), any value,
  // and whether it is the dst part.
  ZoneState StateAt(int64_t utc) const noexcept { return IsDstAt(utc) ? DstState() : StdState(); }
  bool IsDstAt(int64_t utc) const noexcept;
  // The state at `utc` and the changes around it: start is the last change
  // at or before utc, end the first after it. For |utc| <= 2^62; beyond,
  // the bounds are meaningless (but defined) values.
  ZoneSpan SpanAt(int64_t utc) const noexcept;

  // For the local time `local`: whether std holds at local - std_offset()
  // and whether dst holds at local - dst_offset(), the only two moments
  // that can show that local time.
  struct LocalFit {
    bool std_holds;
    bool dst_holds;
  };
  LocalFit FitLocal(int64_t local) const noexcept;

  // The UTC instants of year `year`'s start and end changes, for the years
  // 1 to 9999.
  int64_t StartOfDstIn(uint16_t year) const noexcept;
  int64_t EndOfDstIn(uint16_t year) const noexcept;

 private:
  friend Result<PosixRule> ParsePosixRule(std::string_view text) noexcept;

  const char* std_name_ = "UTC";
  const char* dst_name_ = "UTC";
  int32_t std_offset_ = 0;
  int32_t dst_offset_ = 0;
  PosixChange start_;
  PosixChange end_;
  uint8_t std_name_length_ = 3;
  uint8_t dst_name_length_ = 3;
  Shape shape_ = Shape::kFixed;
};

// The rule of `text`; Fault::kBadZoneRule when it is not one.
Result<PosixRule> ParsePosixRule(std::string_view text) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_ZONE_POSIX_RULE_H_
