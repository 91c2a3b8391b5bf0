// The moments the command line reads in the place of a date: ISO 8601
// text, the words of the clock, and dates relative to a base.
//
//   MOMENT := ISO | WORD | [BASE] STEP... | [BASE ] DIRECTION WEEKDAY [STEP...]
//   BASE   := ISO | WORD                       (none: today)
//   WORD   := today | now | tomorrow | yesterday
//   STEP   := (+|-) DIGITS UNIT                UNIT: d, w, m or y (days, weeks,
//                                              months, years)
//   DIRECTION WEEKDAY := next | last | this, and a weekday's English name or
//                        its first three letters, after one blank or more
//
// Every word and unit is read in any letter case. The steps apply from left
// to right; a month or year step keeps the day of the month, clamped to the
// month's end as INCTIME MONTHS clamps it, and every step keeps the base's
// time of day. The weekday words count as GNU date's -d counts them from the
// base day: "this" gives the base day itself or the next such day, "next"
// the first such day after the base day, "last" the last one before it; they
// go before the steps.
//
//   2026-01-31+1m          -> 2026-02-28
//   2024-02-29+1y          -> 2025-02-28
//   2026-01-31+1m-1d       -> 2026-02-27
//   2026-12-25T08:30+2w    -> 2027-01-08T08:30
//   2026-12-25 next fri    -> 2027-01-01  (the base is a Friday)
//   2026-12-25 last MONDAY -> 2026-12-21
//   2026-12-25 this sat+1w -> 2027-01-02
//   +3d, next fri          -> counted from today
//   tomorrow               -> today + 1 day, at midnight
//
// A text of digits alone is a number (20050826 is no date here, though ISO
// 8601's basic form), and so is the empty text. Pure: the clock is asked
// through `Clock`, at most once, and only by a text that needs it.
#ifndef KALENDRO_CLI_RELATIVE_DATES_H_
#define KALENDRO_CLI_RELATIVE_DATES_H_

#include <string>
#include <string_view>

#include "core/iso_text.h"
#include "core/serial_date_time.h"

namespace kalendro::cli {

// Where "now" comes from: writes the moment now (its date and time of day)
// and returns true, or false when the clock gives no moment.
struct Clock {
  bool (*read)(const void* context, DayStamp* now);
  const void* context;
};

enum class MomentRead {
  kNone,       // no moment: a number, or a text of another kind
  kMoment,     // read into the moment
  kMalformed,  // written as a relative date, but not one of the forms
  kOutside,    // a relative date that leaves the years 1 to 9999
  kNoClock,    // needed the clock, which gave no moment
};

// Reads `text` as above into `moment` (has_time: whether the text gave a
// time of day; for the words of the clock, always).
//   "2026-01-31+1m" -> kMoment, "+3x" -> kMalformed, "9999-12-31+1d" -> kOutside,
//   "-5", "38590.5", "WEEKS" -> kNone
MomentRead ReadMoment(std::string_view text, const Clock& clock, IsoMoment* moment);

// What the command line says of a text that ReadMoment found kMalformed
// or kOutside (empty for another text), in one line:
//   "+3x" -> "'+3x' is no relative date: write [DATE]+N or [DATE]-N with the unit d, w, m or y
//            (+3d, 2026-01-31+1m, today-2w), tomorrow, yesterday, or next, last or this
//            with a weekday (next fri)"
std::string RelativeDateFault(std::string_view text, MomentRead read);

// The number of an English weekday's name or its first three letters, in
// any letter case: 1 = Monday to 7 = Sunday, as NTHDAY numbers weekdays;
// 0 for any other text.
//   "MON" -> 1, "sunday" -> 7, "Thurs" -> 0
int WeekdayOfName(std::string_view text);

// Whether the text is "next", "last" or "this", in any letter case.
bool IsDirectionWord(std::string_view text);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_RELATIVE_DATES_H_
