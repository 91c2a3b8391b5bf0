// The argument conventions: how a keyword's arguments are drawn, read and
// checked before its operation sees them. A keyword's record names one
// parameter type per value its operation takes, and the record's handler
// draws them in order (keywords/invoke.h).
//
// A parameter type P gives
//   P::Value       what the operation is handed
//   P::kArguments  the arguments it draws, for the record (none for the
//                  values the platform supplies)
//   P::Draw        draws them from the call: a Result<Value>
// and, where it applies, P::kEmpty (what its empty date arguments mean)
// and P::kWholeFields (its integer fields are taken as given).
//
// The conventions, by what they draw:
//
//   Date<kToday>       year month day    valid date; all three empty: today
//   DateFields         year month day    the fields as read, unchecked
//   WholeDate<kToday>  year month day    valid date of fields as given
//   DayOfMonth<kToday> year month day    the month valid, the day as given
//   MonthOf<kToday>    year month        valid month; both empty: today
//   Year<kEmpty, kCheck> year            empty: the current year (or 0)
//   Field<...>         one field         its low 16 bits, a range checked
//   WholeField<...>    one field         as given, in its range
//   Moment<n>          year ... second/millisecond: a valid moment
//                      (read as local time or, with kGmt, as GMT)
//   Integer<...>       a signed 32-bit integer, the empty text 0
//   UnixSeconds        a signed 64-bit integer; the empty text fails
//   Serial<...>        a serial as a float; the empty text fails
//                      (GmtSerial: a moment in GMT)
//   DayCount           a count of days as a float, its fraction dropped
//   Weekend            the days of no work of a week; empty: Saturday, Sunday
//   Holidays           a list of holidays, serials and ISO dates; empty: none
//   Option<...>        the one word of an option, as a two-valued enum
//   Unit<...>, DayName<...>  one of a list of words, as an enum
//   Form<...>          one of a list of words or the empty text; else fails
//   Text<...>          a text taken as it is
//   IsoText<...>       an ISO 8601 date or date and time, read
//   NamedZone<...>     a zone: a name of the catalog in any letter case, or
//                      a POSIX TZ rule text
//   ZoneRecord, LocalNow, System   what the platform supplies
//
// Every integer is read as IntArgument reads it. A field keeps its low 16
// bits, and a field that its 16 bits make another value is noted for a
// call taking notes ("the year 67560 is read as 2024, its low 16 bits",
// "the occurrence -1 is read as 65535, its low 16 bits"). A text
// that is not of its kind fails with the Fault of its kind, its text
// named; fields that make no date or time fail with the fields as given.
#ifndef KALENDRO_KEYWORDS_PARAMETERS_H_
#define KALENDRO_KEYWORDS_PARAMETERS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "arith/working_days.h"
#include "base/result.h"
#include "core/arithmetic_model.h"
#include "core/calendar.h"
#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "holidays/public_holidays.h"
#include "keywords/keyword_call.h"
#include "keywords/keyword_record.h"
#include "names/date_names.h"
#include "platform/records.h"
#include "text/float_reading.h"
#include "text/integer_reading.h"
#include "text/words.h"
#include "zone/zone_catalog.h"
#include "zone/zone_rules.h"

namespace kalendro {
namespace parameter_detail {

// A field as its 16 bits keep it, noted for a call taking notes when
// that is another value: "the occurrence -1 is read as 65535".
inline uint16_t NarrowField(KeywordCall& call, std::string_view name, int32_t given) {
  const auto read = Low16(given);
  if (read != given && call.notes() != nullptr) [[unlikely]]
    call.notes()->ReducedField(name, given, read);
  return read;
}
inline uint16_t NarrowYear(KeywordCall& call, int32_t given) {
  return NarrowField(call, "year", given);
}

// The first `count` of the given date and time fields from a year on
// (year, month, day, hour, ...) noted where their 16 bits make another
// value; only a call taking notes asks.
[[gnu::cold, gnu::noinline]] inline void NoteNarrowedFields(KeywordCall& call, const int32_t* given,
                                                            size_t count) {
  static constexpr std::string_view kNames[7] = {"year",   "month",  "day",        "hour",
                                                 "minute", "second", "millisecond"};
  for (size_t i = 0; i < count && i < 7; ++i) NarrowField(call, kNames[i], given[i]);
}

// Today's date from one reading of the clock, or the failure of a
// reading that is no date.
[[gnu::always_inline]] inline Result<CalendarDate> Today(KeywordCall& call) {
  const LocalClockReading now = call.platform().ReadLocalClock();
  const CalendarDate date{now.year, now.month, now.day};
  if (!IsValidDate(date)) return call.FailDate(now.year, now.month, now.day);
  return date;
}

// The failure of an integer field that is none: the one the cursor
// stands at.
[[gnu::cold, gnu::noinline]] inline Fault NotAnInteger(KeywordCall& call) {
  return call.FailArgumentHere(Fault::kNotAnInteger);
}

// The failure of a year and month that make no month of the calendar
// (DateFieldsValid of their 15th fails): the field out of range is named,
// "the month 13 lies outside 1 to 12", not a made-up day of it.
[[gnu::cold, gnu::noinline]] inline Fault MonthOutside(KeywordCall& call, uint16_t year,
                                                       uint16_t month) {
  if (call.notes() != nullptr) {
    if (year < 1 || year > 9999) {
      call.notes()->FailedField("year", year, 1, 9999);
    } else {
      call.notes()->FailedField("month", month, 1, 12);
    }
  }
  return Fault::kInvalidDate;
}

// A field checked against its range, or its failure.
inline Fault CheckRange(KeywordCall& call, std::string_view name, int64_t value, int32_t low,
                        int32_t high) {
  if (value < low || value > high) [[unlikely]]
    return call.FailField(name, value, low, high);
  return Fault::kNone;
}

// `value`, unless `fault` is a failure.
template <typename T>
Result<T> Unless(Fault fault, T value) {
  if (Failed(fault)) return fault;
  return value;
}

}  // namespace parameter_detail

inline constexpr KeywordArgument kYearArgument{ArgumentKind::kYear, "year"};
inline constexpr KeywordArgument kMonthArgument{ArgumentKind::kMonth, "month"};
inline constexpr KeywordArgument kDayArgument{ArgumentKind::kDay, "day"};

// Year, month and day that must make a date; with kToday all three empty
// give today. The fields keep their low 16 bits.
template <EmptyDate kEmptyRule = EmptyDate::kNone>
struct Date {
  using Value = CalendarDate;
  static constexpr EmptyDate kEmpty = kEmptyRule;
  static constexpr std::array kArguments{kYearArgument, kMonthArgument, kDayArgument};

  // Inline, with the rare paths out of line: for the calendar queries it
  // is most of the call.
  [[gnu::always_inline]] static Result<CalendarDate> Draw(KeywordCall& call) {
    int32_t fields[3];
    const FieldScan scan = call.arguments().ScanIntegerFields(fields, 3);
    const CalendarDate date{Low16(fields[0]), Low16(fields[1]), Low16(fields[2])};
    if (scan != FieldScan::kRead || !IsValidDate(date) || call.notes() != nullptr) [[unlikely]] {
      return OffPath(call, scan, fields, date);
    }
    return date;
  }

  // All three empty, fields that fail or make no date, or a call taking
  // notes.
  [[gnu::cold, gnu::noinline]] static Result<CalendarDate> OffPath(KeywordCall& call,
                                                                   FieldScan scan,
                                                                   const int32_t (&fields)[3],
                                                                   CalendarDate date) {
    if (scan == FieldScan::kNotAnInteger) return parameter_detail::NotAnInteger(call);
    if (kEmptyRule == EmptyDate::kToday && scan == FieldScan::kAllEmpty) {
      return parameter_detail::Today(call);
    }
    if (call.notes() != nullptr) parameter_detail::NoteNarrowedFields(call, fields, 3);
    if (!IsValidDate(date)) return call.FailDate(date.year, date.month, date.day);
    return date;
  }
};

// Year, month and day as read, each its low 16 bits, with no check and
// no fallback to today.
struct DateFields {
  using Value = CalendarDate;
  static constexpr std::array kArguments{kYearArgument, kMonthArgument, kDayArgument};

  static Result<CalendarDate> Draw(KeywordCall& call) {
    int32_t fields[3];
    if (call.arguments().ScanIntegerFields(fields, 3) == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    if (call.notes() != nullptr) [[unlikely]]
      parameter_detail::NoteNarrowedFields(call, fields, 3);
    return CalendarDate{Low16(fields[0]), Low16(fields[1]), Low16(fields[2])};
  }
};

// Year, month and day taken as given, never reduced to 16 bits: each in
// its range (1 to 9999, 1 to 12, 1 to 31), and together a date; with
// kToday all three empty give today.
template <EmptyDate kEmptyRule = EmptyDate::kNone>
struct WholeDate {
  using Value = CalendarDate;
  static constexpr EmptyDate kEmpty = kEmptyRule;
  static constexpr bool kWholeFields = true;
  static constexpr std::array kArguments{kYearArgument, kMonthArgument, kDayArgument};

  static Result<CalendarDate> Draw(KeywordCall& call) {
    int32_t fields[3];
    const FieldScan scan = call.arguments().ScanIntegerFields(fields, 3);
    if (scan == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    if (kEmptyRule == EmptyDate::kToday && scan == FieldScan::kAllEmpty) {
      return parameter_detail::Today(call);
    }
    static constexpr int32_t kHighest[3] = {9999, 12, 31};
    for (size_t i = 0; i < 3; ++i) {
      const Fault fault =
          parameter_detail::CheckRange(call, kArguments[i].name, fields[i], 1, kHighest[i]);
      if (Failed(fault)) return fault;
    }
    const CalendarDate date{Low16(fields[0]), Low16(fields[1]), Low16(fields[2])};
    if (!IsValidDate(date)) [[unlikely]]
      return call.FailDate(date.year, date.month, date.day);
    return date;
  }
};

// Year and month that must make a month, the day as given (never reduced
// or checked against the month); with kToday all three empty give today.
template <EmptyDate kEmptyRule = EmptyDate::kNone>
struct DayOfMonth {
  using Value = DayInMonth;
  static constexpr EmptyDate kEmpty = kEmptyRule;
  static constexpr std::array kArguments{kYearArgument, kMonthArgument, kDayArgument};

  static Result<DayInMonth> Draw(KeywordCall& call) {
    int32_t fields[3];
    const FieldScan scan = call.arguments().ScanIntegerFields(fields, 3);
    if (scan == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    if (kEmptyRule == EmptyDate::kToday && scan == FieldScan::kAllEmpty) {
      const Result<CalendarDate> today = parameter_detail::Today(call);
      if (!today.ok()) return today.fault();
      const CalendarDate date = today.value();
      return DayInMonth{YearMonth{date.year, date.month}, date.day};
    }
    if (call.notes() != nullptr) [[unlikely]]
      parameter_detail::NoteNarrowedFields(call, fields, 2);
    const YearMonth month{Low16(fields[0]), Low16(fields[1])};
    if (!DateFieldsValid(month.year, month.month, 15)) [[unlikely]]
      return parameter_detail::MonthOutside(call, month.year, month.month);
    return DayInMonth{month, fields[2]};
  }
};

// Year and month that must make a month of the calendar; with kToday both
// empty give today's month.
template <EmptyDate kEmptyRule = EmptyDate::kNone>
struct MonthOf {
  using Value = YearMonth;
  static constexpr EmptyDate kEmpty = kEmptyRule;
  static constexpr std::array kArguments{kYearArgument, kMonthArgument};

  static Result<YearMonth> Draw(KeywordCall& call) {
    int32_t fields[2];
    const FieldScan scan = call.arguments().ScanIntegerFields(fields, 2);
    if (scan == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    if (kEmptyRule == EmptyDate::kToday && scan == FieldScan::kAllEmpty) {
      const Result<CalendarDate> today = parameter_detail::Today(call);
      if (!today.ok()) return today.fault();
      return YearMonth{today.value().year, today.value().month};
    }
    if (call.notes() != nullptr) [[unlikely]]
      parameter_detail::NoteNarrowedFields(call, fields, 2);
    const YearMonth month{Low16(fields[0]), Low16(fields[1])};
    if (!DateFieldsValid(month.year, month.month, 15)) [[unlikely]]
      return parameter_detail::MonthOutside(call, month.year, month.month);
    return month;
  }
};

// Whether a year must be a year of the calendar.
enum class YearCheck : uint8_t {
  kCalendar,  // 1 to 9999
  kNone,      // any 16-bit year: 0 has 366 days
};

// A year, its low 16 bits; with kCurrentYear the empty text is the
// current year.
template <EmptyDate kEmptyRule = EmptyDate::kCurrentYear, YearCheck kCheck = YearCheck::kCalendar>
struct Year {
  using Value = uint16_t;
  static constexpr EmptyDate kEmpty = kEmptyRule;
  static constexpr std::array kArguments{kYearArgument};

  static Result<uint16_t> Draw(KeywordCall& call) {
    int32_t given;
    const FieldScan scan = call.arguments().ScanIntegerFields(&given, 1);
    if (scan == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    const uint16_t year = kEmptyRule == EmptyDate::kCurrentYear && scan == FieldScan::kAllEmpty
                              ? call.platform().ReadLocalClock().year
                              : parameter_detail::NarrowYear(call, given);
    if constexpr (kCheck == YearCheck::kCalendar) {
      return parameter_detail::Unless(parameter_detail::CheckRange(call, "year", year, 1, 9999),
                                      year);
    }
    return year;
  }
};

// One integer field kept to its low 16 bits, then checked to lie in
// [kLow, kHigh] (the whole 16 bits: no check).
template <ArgumentKind kKind, FixedString kName, int32_t kLow = 0, int32_t kHigh = 65535>
struct Field {
  using Value = uint16_t;
  static constexpr std::array kArguments{KeywordArgument{kKind, kName.view()}};

  static Result<uint16_t> Draw(KeywordCall& call) {
    int32_t given;
    if (call.arguments().ScanIntegerFields(&given, 1) == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    const uint16_t field = parameter_detail::NarrowField(call, kName.view(), given);
    if constexpr (kLow > 0 || kHigh < 65535) {
      return parameter_detail::Unless(
          parameter_detail::CheckRange(call, kName.view(), field, kLow, kHigh), field);
    }
    return field;
  }
};

// One integer field taken as given, which must lie in [kLow, kHigh]
// (within 0 to 65535).
template <ArgumentKind kKind, FixedString kName, int32_t kLow, int32_t kHigh>
struct WholeField {
  static_assert(kLow >= 0 && kHigh <= 65535);
  using Value = uint16_t;
  static constexpr bool kWholeFields = true;
  static constexpr std::array kArguments{KeywordArgument{kKind, kName.view()}};

  static Result<uint16_t> Draw(KeywordCall& call) {
    int32_t given;
    if (call.arguments().ScanIntegerFields(&given, 1) == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    return parameter_detail::Unless(
        parameter_detail::CheckRange(call, kName.view(), given, kLow, kHigh), Low16(given));
  }
};

// The first kFields of year, month, day, hour, minute, second,
// millisecond (the others 0), each its low 16 bits, which must make a
// moment: its serial. No fallback to the clock.
template <size_t kFields = 7, MomentReading kReading = MomentReading::kLocal>
struct Moment {
  static_assert(kFields == 6 || kFields == 7);
  using Value = SerialDateTime;
  static constexpr MomentReading kMoments = kReading;
  static constexpr auto kArguments = [] {
    constexpr KeywordArgument kAll[7] = {
        kYearArgument,
        kMonthArgument,
        kDayArgument,
        {ArgumentKind::kHour, "hour"},
        {ArgumentKind::kMinute, "minute"},
        {ArgumentKind::kSecond, "second"},
        {ArgumentKind::kMillisecond, "millisecond"},
    };
    std::array<KeywordArgument, kFields> arguments{};
    for (size_t i = 0; i < kFields; ++i) arguments[i] = kAll[i];
    return arguments;
  }();

  // The fields are tested before they are composed, so that fields that
  // make no moment fail once, with their texts as given.
  [[gnu::always_inline]] static Result<SerialDateTime> Draw(KeywordCall& call) {
    int32_t read[7] = {};
    if (call.arguments().ScanIntegerFields(read, kFields) == FieldScan::kNotAnInteger)
        [[unlikely]] {
      return parameter_detail::NotAnInteger(call);
    }
    if (call.notes() != nullptr) [[unlikely]]
      parameter_detail::NoteNarrowedFields(call, read, kFields);
    const uint16_t year = Low16(read[0]);
    const uint16_t month = Low16(read[1]);
    const uint16_t day = Low16(read[2]);
    const uint16_t hour = Low16(read[3]);
    const uint16_t minute = Low16(read[4]);
    const uint16_t second = Low16(read[5]);
    const uint16_t millisecond = Low16(read[6]);
    if (!DateFieldsValid(year, month, day) || !TimeFieldsValid(hour, minute, second, millisecond))
        [[unlikely]] {
      return call.FailDateTime(read);
    }
    return ComposeValidDateTime(year, month, day, hour, minute, second, millisecond);
  }
};

// A signed 32-bit integer as given; the empty text is 0.
template <ArgumentKind kKind, FixedString kName>
struct Integer {
  using Value = int32_t;
  static constexpr std::array kArguments{KeywordArgument{kKind, kName.view()}};

  static Result<int32_t> Draw(KeywordCall& call) {
    int32_t value;
    if (call.arguments().ScanIntegerFields(&value, 1) == FieldScan::kNotAnInteger) [[unlikely]]
      return parameter_detail::NotAnInteger(call);
    return value;
  }
};

// A signed 64-bit integer (ParseInt64); unlike the fields, the empty
// text fails.
struct UnixSeconds {
  using Value = int64_t;
  static constexpr std::array kArguments{
      KeywordArgument{ArgumentKind::kUnixSeconds, "unix-seconds"}};

  static Result<int64_t> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    const Result<int64_t> read = ParseInt64(text);
    if (!read.ok()) [[unlikely]]
      return call.FailArgument(Fault::kNotAnInteger, text);
    return read;
  }
};

// A serial, read by ParseFloat with the separator in effect; the empty
// text fails.
template <FixedString kName = "serial", MomentReading kReading = MomentReading::kLocal>
struct Serial {
  using Value = SerialDateTime;
  static constexpr MomentReading kMoments = kReading;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kSerial, kName.view()}};

  [[gnu::always_inline]] static Result<SerialDateTime> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    const Result<double> read = ParseFloat(text, call.decimal_point());
    // (Its one fault, named as a constant: nothing of the Result need be
    // kept for the failure.)
    if (!read.ok()) [[unlikely]]
      return call.FailSerial(text);
    return read;
  }
};

// A serial that is a moment in GMT.
using GmtSerial = Serial<"serial", MomentReading::kGmt>;
// A count of days, read as a float by ParseFloat with the separator in
// effect, its fraction dropped toward zero: "2.9" is 2 and "-2.9" -2.
// Beyond the signed 32-bit range it is held at the range's end, from
// where no count reaches a day of the calendar either. The empty text
// fails.
struct DayCount {
  using Value = int32_t;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kDayCount, "days"}};

  static Result<int32_t> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    const Result<double> read = ParseFloat(text, call.decimal_point());
    if (!read.ok()) [[unlikely]]
      return call.FailArgument(Fault::kNotAFloat, text);
    const double days = read.value();
    if (days >= 2147483647.0) return INT32_MAX;
    if (days <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(days);  // toward zero
  }
};

namespace parameters_detail {

// The weekend of a text that is not empty, or the failure, its text named.
[[gnu::noinline]] Result<WorkingWeek> WeekendOfText(KeywordCall& call, std::string_view text);

// The holidays of a text that is not empty, sorted into the call's
// holiday room, or the failure, its item named.
[[gnu::noinline]] Result<HolidayList> HolidaysOfText(KeywordCall& call, std::string_view text);

}  // namespace parameters_detail

// The days of no work of a week: the empty text for Saturday and Sunday;
// a weekend code in decimal digits, "1" to "7" or "11" to "17" (see
// WeekendOfCode: "7" is Friday and Saturday, "11" Sunday alone); or seven
// characters 0 and 1, Monday first, 1 for a day of no work ("0000011" is
// Saturday and Sunday, "1000001" Monday and Sunday). Nothing is trimmed:
// " 1" and "01" fail with Fault::kNotAWeekend, as any other text does, and
// "1111111", which leaves no working day, with Fault::kNoWorkingDay.
struct Weekend {
  using Value = WorkingWeek;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kWeekend, "weekend"}};

  static Result<WorkingWeek> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    if (text.empty()) return kSaturdaySunday;
    return parameters_detail::WeekendOfText(call, text);
  }
};

// A list of holidays: items separated by blanks (spaces or tabs), each
//   a serial, read by ParseFloat with the separator in effect, which
//     stands for its day as DECODEDATE reads it ("38590.75" is 26 August
//     2005, "-1.25" 29 December 1899); a text of digits alone is a
//     serial, so "20261225" lies outside the years and fails;
//   an ISO 8601 date in one of ISO2DT's date forms, with no time
//     ("2026-12-25", "2026-359", "2026-W52-5");
//   or a region's ISO 3166 code in any letter case ("DE-BY", "us"), which
//     stands for its public holidays as ISHOLIDAY marks them.
// The same day may come more than once, from the dates or the regions;
// the days are sorted into the call's holiday room (keyword_call.h), each
// once, and the regions kept beside them (RegionList), each once, with
// the thread's memo that counts their years (holidays/holiday_counts.h).
// The empty text, or blanks alone, are no holidays. Fails: an item that is
// none of these (Fault::kNotAHoliday), but for one written as a code is
// (two letters, perhaps '-' and one to three letters or digits: "DE-XX",
// "XY"), which is an unknown region (Fault::kUnknownRegion, the notes
// naming the nearest codes); a serial whose day lies outside the years 1
// to 9999 (Fault::kOutsideYears), each with the item named; more than
// CallRoom::kMaxHolidays (256) dates, counted as given, or more than
// kMaxListRegions (8) distinct regions (Fault::kTooManyHolidays).
struct Holidays {
  using Value = HolidayList;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kHolidays, "holidays"}};

  static Result<HolidayList> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    if (text.empty()) return HolidayList{};
    return parameters_detail::HolidaysOfText(call, text);
  }
};

// The word argument of an option: kWords holds its one word, which
// selects Choice's second value; the empty text and any other word the
// first, the other word noted with `kOutcome`, what the keyword does
// instead.
template <const auto& kWords, typename Choice, FixedString kOutcome>
struct Option {
  static_assert(std::size(kWords) == 1);
  using Value = Choice;
  static constexpr std::array kArguments{
      KeywordArgument{ArgumentKind::kOptionWord, "option", kWords}};

  static Result<Choice> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    const bool chosen = FindWord(text, kWords) == 0;
    if (!chosen && !text.empty()) call.NoteUnknownWord("an option", text, kWords, kOutcome.view());
    return static_cast<Choice>(chosen ? 1 : 0);
  }
};

// One of kWords, as the Choice of the same place; any other text,
// the empty one included, is Choice's last value (kNone), noted with
// `kOutcome` as `kRole` ("a unit", "a day name").
template <ArgumentKind kKind, const auto& kWords, typename Choice, FixedString kRole,
          FixedString kOutcome>
struct WordOf {
  static_assert(static_cast<size_t>(Choice::kNone) == std::size(kWords),
                "the choices follow the words, then kNone");
  using Value = Choice;
  static constexpr std::array kArguments{
      KeywordArgument{kKind, kKind == ArgumentKind::kUnitWord ? "unit" : "day-name", kWords}};

  static Result<Choice> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    const size_t index = FindWord(text, kWords);
    if (index == std::size(kWords)) {
      call.NoteUnknownWord(kRole.view(), text, kWords, kOutcome.view());
    }
    return static_cast<Choice>(index);
  }
};
template <const auto& kWords, typename Choice, FixedString kOutcome>
using Unit = WordOf<ArgumentKind::kUnitWord, kWords, Choice, "a unit", kOutcome>;
template <const auto& kWords, typename Choice, FixedString kOutcome>
using DayName = WordOf<ArgumentKind::kDayName, kWords, Choice, "a day name", kOutcome>;

// The empty text (Choice's first value, the default) or one of kWords
// (the values after it, in order); any other text fails.
template <const auto& kWords, typename Choice>
struct Form {
  using Value = Choice;
  static constexpr std::array kArguments{
      KeywordArgument{ArgumentKind::kFormWord, "option", kWords}};

  static Result<Choice> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    if (text.empty()) return static_cast<Choice>(0);
    const size_t index = FindWord(text, kWords);
    if (index == std::size(kWords)) [[unlikely]]
      return call.FailArgument(Fault::kNotAForm, text);
    return static_cast<Choice>(index + 1);
  }
};

// A text taken as it is (a path, a separator).
template <ArgumentKind kKind, FixedString kName>
struct Text {
  using Value = std::string_view;
  static constexpr std::array kArguments{KeywordArgument{kKind, kName.view()}};

  static Result<std::string_view> Draw(KeywordCall& call) {
    return call.arguments().NextArgument();
  }
};

// An ISO 8601 date or date and time, read by ParseIsoDateTime.
struct IsoText {
  using Value = IsoMoment;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kIsoText, "text"}};

  static Result<IsoMoment> Draw(KeywordCall& call) {
    IsoMoment moment;
    const std::string_view text = call.arguments().NextArgument();
    if (!ParseIsoDateTime(text, &moment)) [[unlikely]]
      return call.FailArgument(Fault::kNotIsoText, text);
    return moment;
  }
};

// A named zone: a name of the catalog (a tz name, a Link, a Windows name)
// in any letter case, whose rules the call's zone sources keep, or else a
// POSIX TZ rule text ("EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30"), whose
// rules are made in the call's scratch slot kSlot and point into its text.
// Anything else fails with Fault::kUnknownZone, and the notes name the
// nearest names. The operation is handed the rules, not a copy.
namespace parameters_detail {

// The rules of a zone text that names no zone of the catalog: a POSIX TZ
// rule's, made in `slot`, or the failure. Out of line, so that a zone of
// the catalog takes a short path.
[[gnu::noinline]] Result<const ZoneRules*> PosixZoneRules(KeywordCall& call, std::string_view text,
                                                          size_t slot);

}  // namespace parameters_detail

template <FixedString kName = "zone", size_t kSlot = 0>
struct NamedZone {
  static_assert(kSlot < CallRoom::kZoneSlots);
  using Value = const ZoneRules*;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kZone, kName.view()}};
  static constexpr uint16_t kReads = kReadsZoneData;

  [[gnu::always_inline]] static Result<const ZoneRules*> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    const std::optional<ZoneName> name = FindZoneName(text);
    if (!name.has_value()) [[unlikely]]
      return parameters_detail::PosixZoneRules(call, text, kSlot);
    return call.zones().RulesOf(name->zone(), call.platform());
  }
};

// A text of the host's (a pattern, a date to read) in UTF-8: as it is
// where the host speaks UTF-8, else converted from the host's code page
// into the call's text slot kSlot. A text that is no text of the code
// page, or longer than an answer, fails.
namespace parameters_detail {

[[gnu::noinline]] Result<std::string_view> Utf8OfHostArgument(KeywordCall& call,
                                                              std::string_view text, size_t slot);

}  // namespace parameters_detail

template <ArgumentKind kKind, FixedString kName, size_t kSlot>
struct HostText {
  static_assert(kSlot < CallRoom::kTextSlots);
  using Value = std::string_view;
  static constexpr std::array kArguments{KeywordArgument{kKind, kName.view()}};

  [[gnu::always_inline]] static Result<std::string_view> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    if (call.platform().HostTextIsUtf8()) [[likely]]
      return text;
    return parameters_detail::Utf8OfHostArgument(call, text, kSlot);
  }
};

// The names of a language: a BCP 47 tag of the data's locales in any
// letter case, with '-' or '_' ("de-AT", "pt_br"), or the empty text for
// the C locale's English. Any other text fails with Fault::kUnknownLanguage.
struct Language {
  using Value = DateNames;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kLanguage, "language"}};

  static Result<DateNames> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    if (text.empty()) [[likely]]
      return DateNames();
    const Result<DateNames> names = DateNamesOf(text);
    if (!names.ok()) [[unlikely]]
      return call.FailArgument(names.fault(), text);
    return names;
  }
};

// Where a keyword that writes or reads people's texts works: the room for
// the UTF-8 text it writes, the platform that converts it for the host,
// and the notes, which its failures explain when someone asked.
struct TextWork {
  std::span<char> written;  // the UTF-8 text
  std::span<char> host;     // the text in the host's code page, where it is not UTF-8
  Platform* platform;
  CallNotes* notes;
};

struct TextRoom {
  using Value = TextWork;
  static constexpr std::array<KeywordArgument, 0> kArguments{};

  static Result<TextWork> Draw(KeywordCall& call) {
    // The second text slot: the keywords that write take one text only.
    return TextWork{call.written_scratch(), call.text_scratch(1), &call.platform(), call.notes()};
  }
};

// A region of the holiday tables: an ISO 3166 code of a country or of a
// subdivision ("DE", "DE-BY", "GB-SCT") in any letter case. Any other
// text fails with Fault::kUnknownRegion, and the notes name the nearest
// codes.
struct HolidayRegion {
  using Value = Region;
  static constexpr std::array kArguments{KeywordArgument{ArgumentKind::kRegion, "region"}};

  [[gnu::always_inline]] static Result<Region> Draw(KeywordCall& call) {
    const std::string_view text = call.arguments().NextArgument();
    const Result<Region> region = call.holiday_years().FindRegion(text);
    if (!region.ok()) [[unlikely]]
      return call.FailRegion(text);
    return region;
  }
};

// The years of public holidays that the thread's calls computed last: the
// memo of the holiday keywords.
struct HolidayMemo {
  using Value = HolidayYears*;
  static constexpr std::array<KeywordArgument, 0> kArguments{};

  static Result<HolidayYears*> Draw(KeywordCall& call) { return &call.holiday_years(); }
};

// The time zone record, read afresh.
struct ZoneRecord {
  using Value = TimeZoneRecord;
  static constexpr std::array<KeywordArgument, 0> kArguments{};
  static constexpr uint16_t kReads = kReadsZone;

  static Result<TimeZoneRecord> Draw(KeywordCall& call) { return call.platform().ReadTimeZone(); }
};

// The local moment now, from one reading of the clock.
struct LocalNow {
  using Value = SerialDateTime;
  static constexpr std::array<KeywordArgument, 0> kArguments{};
  static constexpr uint16_t kReads = kReadsClock;

  static Result<SerialDateTime> Draw(KeywordCall& call) {
    const LocalClockReading r = call.platform().ReadLocalClock();
    if (!DateFieldsValid(r.year, r.month, r.day)) [[unlikely]]
      return call.FailDate(r.year, r.month, r.day);
    if (!TimeFieldsValid(r.hour, r.minute, r.second, r.millisecond)) [[unlikely]]
      return call.FailTime(r.hour, r.minute, r.second, r.millisecond);
    return ComposeValidDateTime(r.year, r.month, r.day, r.hour, r.minute, r.second, r.millisecond);
  }
};

// The rules of the named zones that the calls keep, for the keywords that
// speak of the zone data itself.
struct ZoneData {
  using Value = ZoneSources*;
  static constexpr std::array<KeywordArgument, 0> kArguments{};
  static constexpr uint16_t kReads = kReadsZoneData;

  static Result<ZoneSources*> Draw(KeywordCall& call) { return &call.zones(); }
};

// The platform itself, for the keywords that act on the system: the
// pause, the clock setting, the file times, the tick count.
struct System {
  using Value = Platform*;
  static constexpr std::array<KeywordArgument, 0> kArguments{};

  static Result<Platform*> Draw(KeywordCall& call) { return &call.platform(); }
};

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_PARAMETERS_H_
