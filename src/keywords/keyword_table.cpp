#include "keywords/keyword_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "arith/increments.h"
#include "arith/spans.h"
#include "arith/working_days.h"
#include "core/calendar.h"
#include "core/epoch.h"
#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/nth_weekday.h"
#include "keywords/holiday_operations.h"
#include "keywords/invoke.h"
#include "keywords/keyword_lookup.h"
#include "keywords/parameters.h"
#include "keywords/system_operations.h"
#include "keywords/text_operations.h"
#include "text/words.h"
#include "zone/time_zone.h"
#include "zone/zoned_time.h"

namespace kalendro {
namespace {

// The words of the word arguments, each list in the order of the values
// its parameter gives (see the enums of the operations).
constexpr std::string_view kWeekdayOptionWords[] = {"SUN1"};   // WeekdayNumbering
constexpr std::string_view kJulianOptionWords[] = {"MODIF"};   // JulianReading
constexpr std::string_view kGmtLocalOptionWords[] = {"2GMT"};  // ZoneDirection
constexpr std::string_view kIncTimeUnitWords[] = {
    // IncrementUnit
    "MONTHS", "WEEKS", "DAYS", "HOURS", "MINS", "SECS", "MSECS",
};
constexpr std::string_view kDiffUnitWords[] = {
    // SpanUnit
    "YEARS", "MONTHS", "WEEKS", "DAYS", "HOURS", "MINS", "SECS", "MSECS",
};
constexpr std::string_view kDayNameWords[] = {
    // NamedDay
    "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY",
};
// How a wall time that occurs twice or never is read; the empty option is
// COMPATIBLE too (WallTimeChoice).
constexpr std::string_view kWallTimeOptionWords[] = {"COMPATIBLE", "EARLIER", "LATER", "REJECT"};
// The date alone, always to the millisecond, the ISO week date; the empty
// option is the shortest form (IsoTextForm).
constexpr std::string_view kDateTimeToIsoOptionWords[] = {"DATE", "FULL", "WEEK"};
constexpr std::string_view kHolidayNameOptionWords[] = {"LOCAL"};  // HolidayLanguage

static_assert(static_cast<int>(WeekdayNumbering::kSundayFirst) == 1 &&
              static_cast<int>(JulianReading::kModifiedJulianDate) == 1 &&
              static_cast<int>(HolidayLanguage::kLocal) == 1 &&
              static_cast<int>(ZoneDirection::kLocalToGmt) == 1);
static_assert(static_cast<int>(IsoTextForm::kShortest) == 0 &&
              static_cast<int>(IsoTextForm::kDate) == 1 &&
              static_cast<int>(IsoTextForm::kFull) == 2 &&
              static_cast<int>(IsoTextForm::kWeek) == 3);

// The option of the wall-time keywords as drawn: the empty text, then
// each word.
enum class WallTimeChoice : uint8_t { kEmpty, kCompatible, kEarlier, kLater, kReject };

constexpr Disambiguation DisambiguationOf(WallTimeChoice choice) {
  return choice == WallTimeChoice::kEmpty
             ? Disambiguation::kCompatible
             : static_cast<Disambiguation>(static_cast<uint8_t>(choice) - 1);
}
static_assert(DisambiguationOf(WallTimeChoice::kEmpty) == Disambiguation::kCompatible &&
              DisambiguationOf(WallTimeChoice::kEarlier) == Disambiguation::kEarlier &&
              DisambiguationOf(WallTimeChoice::kReject) == Disambiguation::kReject);

Result<SerialDateTime> GmtOfWallTimeBy(SerialDateTime wall, const ZoneRules& zone,
                                       WallTimeChoice choice) {
  return GmtOfWallTime(wall, zone, DisambiguationOf(choice));
}
Result<SerialDateTime> WallTimeInZoneBy(SerialDateTime wall, const ZoneRules& from,
                                        const ZoneRules& to, WallTimeChoice choice) {
  return WallTimeInZone(wall, from, to, DisambiguationOf(choice));
}

using WallTimeOption = Form<kWallTimeOptionWords, WallTimeChoice>;

using enum AnswerKind;
using enum EmptyDate;
using enum KeywordFamily;

// A year that must be a year of the calendar, the current one when empty.
using CalendarYear = Year<kCurrentYear, YearCheck::kCalendar>;

constexpr KeywordEntry kKeywords[] = {
    Keyword<kInteger, Uptime, System>(
        "UPTIME", kBoundary, kReadsTicks,
        "milliseconds since the system started, 0 to 4294967295 (wraps after 49.7 days)",
        {{"", "123456"}}),
    Keyword<kInteger, Wait, Integer<ArgumentKind::kMilliseconds, "milliseconds">, System>(
        "WAIT", kBoundary, kPauses, "\"1\", after a pause of milliseconds - 10 (none below 10)",
        {{"1010", "1"}, {"", "1"}, {"1.5", ""}}),
    Keyword<kSeparator, DecimalSeparatorOf, Text<ArgumentKind::kSeparator, "separator">>(
        "SETDECSEP", kBoundary, kSetsSeparator, "the decimal separator now in effect, e.g. \",\"",
        {{",", ","}, {";;", ";"}, {"", ""}}),
    Keyword<kInteger, IsoWeekOfDate, Date<kToday>>(
        "WEEKNO", kCalendar, 0, "the ISO 8601 week number, 1 to 53",
        {{"2005\t8\t26", "34"}, {"2008\t12\t29", "1"}, {"2010\t1\t3", "53"}, {"\t\t", "34"}}),
    Keyword<kSerial, IsoWeekOneStart, CalendarYear>(
        "WEEK1START", kCalendar, 0,
        "the serial of the Monday that begins ISO week 1, e.g. 38355 for 2005",
        {{"2005", "38355"}, {"2009", "39811"}, {"", "38355"}}),
    Keyword<kInteger, WeekdayOfDate, Date<kToday>,
            Option<kWeekdayOptionWords, WeekdayNumbering, "the weekday is counted from Monday">>(
        "WEEKDAY", kCalendar, 0, "the weekday, 1 = Monday to 7 = Sunday (1 = Sunday with SUN1)",
        {{"2005\t8\t26", "5"}, {"2005\t8\t26\tSUN1", "6"}, {"\t\t\tsun1", "6"}}),
    Keyword<kInteger, WeekdayOccurrence, Date<kToday>>(
        "WEEKDAYNO", kCalendar, 0,
        "which occurrence of its weekday in its month the day is, 1 to 5",
        {{"2005\t8\t26", "4"}, {"2005\t8\t29", "5"}}),
    Keyword<kInteger, DayOfYearOf, Date<kToday>>("DAYOFYEAR", kCalendar, 0,
                                                 "the day of the year, 1 to 366",
                                                 {{"2004\t12\t31", "366"}, {"\t\t", "238"}}),
    Keyword<kInteger, MonthLengthOf, MonthOf<kToday>>(
        "MONTHDAYS", kCalendar, 0, "the length of the month in days, 28 to 31",
        {{"2004\t2", "29"}, {"2005\t2", "28"}, {"\t", "31"}}),
    // No range check: year 0 has 366 days here, though it makes no date.
    Keyword<kInteger, YearLength, Year<kCurrentYear, YearCheck::kNone>>(
        "YEARDAYS", kCalendar, 0, "the length of the year in days, 365 or 366",
        {{"2004", "366"}, {"", "365"}}),
    // Unlike YEARDAYS, the year must make a date: year 0 fails.
    Keyword<kTruth, IsGregorianLeapYear, CalendarYear>(
        "LEAPYEAR", kCalendar, 0, "\"1\" for a leap year, the empty text otherwise",
        {{"2004", "1"}, {"1900", ""}, {"2000", "1"}}),
    Keyword<kTruth, IsEndOfMonth, DayOfMonth<kToday>>(
        "ISENDOFMONTH", kCalendar, 0,
        "\"1\" for the last day of its month, the empty text otherwise",
        {{"2004\t2\t29", "1"}, {"2005\t2\t45", ""}, {"\t\t", ""}}),
    Keyword<kTruth, IsValidDate, DateFields>(
        "VALIDDATE", kComposing, 0,
        "\"1\" when the fields make a date from 1 January 1 to 31 December 9999",
        {{"2004\t2\t29", "1"}, {"2005\t2\t29", ""}}),
    Keyword<kSerial, AsDrawn<SerialDateTime>, Moment<7>>(
        "ENCODEDT", kComposing, 0, "the serial of the date and time, e.g. 38590.5732667824",
        {{"2005\t8\t26\t13\t45\t30\t250", "38590.5732667824"},
         {"1899\t12\t30\t0\t0\t0\t0", "0"},
         {"2005\t8\t26\t24\t0\t0\t0", ""}}),
    Keyword<kSerial, SerialDayOfDate, Date<kNone>>(
        "ENCODEDATE", kComposing, 0, "the serial of the date, e.g. 38590 for 26 August 2005",
        {{"2005\t8\t26", "38590"}, {"1\t1\t1", "-693593"}, {"1900\t2\t29", ""}}),
    Keyword<kCompound, SplitTime, Serial<>>(
        "DECODETIME", kComposing, 0,
        "hour|minute|second|millisecond of the time of day, e.g. 13|45|30|250",
        {{"38590.5732667824", "13|45|30|250"}, {"-1.25", "6|0|0|0"}}),
    // The Julian Date counts days of Universal Time: the moment is GMT's.
    Keyword<kNumber, JulianDateOf, Moment<7, MomentReading::kGmt>,
            Option<kJulianOptionWords, JulianReading, "the Julian Date is answered">>(
        "JULIAN", kComposing, 0,
        "the Julian Date, e.g. 2453609 (the Modified Julian Date with MODIF)",
        {{"2005\t8\t26\t12\t0\t0\t0", "2453609"}, {"2005\t8\t26\t12\t0\t0\t0\tMODIF", "53608.5"}}),
    Keyword<kInteger, ToUnixSeconds, Moment<7, MomentReading::kGmt>>(
        "UNIX", kComposing, 0, "the Unix time in whole seconds, e.g. 1125066644",
        {{"2005\t8\t26\t14\t30\t44\t0", "1125066644"}, {"1970\t1\t1\t0\t0\t0\t0", "0"}}),
    Keyword<kSerial, FromUnixSeconds, UnixSeconds>(
        "UNIX2DT", kComposing, 0, "the serial of the Unix time, e.g. 38590.6046759259",
        {{"1125066644", "38590.6046759259"}, {"0", "25569"}, {"", ""}}),
    Keyword<kSerial, EasterSunday, CalendarYear>(
        "EASTERSUNDAY", kHolidays, 0, "the serial of Easter Sunday, e.g. 38438 (27 March 2005)",
        {{"2005", "38438"}, {"", "38438"}}),
    Keyword<kSerial, GoodFriday, CalendarYear>(
        "GOODFRIDAY", kHolidays, 0, "the serial of Good Friday, two days before Easter Sunday",
        {{"2005", "38436"}}),
    Keyword<kSerial, AshWednesday, CalendarYear>(
        "ASHWDAY", kHolidays, 0, "the serial of Ash Wednesday, 46 days before Easter Sunday",
        {{"2005", "38392"}}),
    Keyword<kSerial, PalmSunday, CalendarYear>(
        "PALMSUNDAY", kHolidays, 0, "the serial of Palm Sunday, a week before Easter Sunday",
        {{"2005", "38431"}}),
    Keyword<kSerial, Ascension, CalendarYear>(
        "ASCENSION", kHolidays, 0, "the serial of Ascension Day, 39 days after Easter Sunday",
        {{"2005", "38477"}}),
    Keyword<kSerial, WhitSunday, CalendarYear>(
        "WHITSUNDAY", kHolidays, 0, "the serial of Whit Sunday, 49 days after Easter Sunday",
        {{"2005", "38487"}}),
    Keyword<kSerial, Thanksgiving, CalendarYear>("THANKSGIVING", kHolidays, 0,
                                                 "the serial of the fourth Thursday of November",
                                                 {{"2005", "38680"}}),
    Keyword<kSerial, LaborDay, CalendarYear>("LABORDAY", kHolidays, 0,
                                             "the serial of the first Monday of September",
                                             {{"2005", "38600"}}),
    // An empty argument is 0, so an empty year fails (there is no
    // current-year fallback here).
    Keyword<kSerial, NthWeekdayDate, Field<ArgumentKind::kYear, "year", 1, 9999>,
            Field<ArgumentKind::kMonth, "month", 1, 12>, Field<ArgumentKind::kWeekday, "weekday">,
            Field<ArgumentKind::kOccurrence, "occurrence">>(
        "NTHDAY", kHolidays, 0, "the serial of the occurrence-th weekday (1 = Monday) of the month",
        {{"2005\t11\t4\t4", "38680"}, {"2005\t8\t3\t5", "38595"}, {"2005\t8\t4\t5", ""}}),
    Keyword<kSerial, IncrementMoment,
            Unit<kIncTimeUnitWords, IncrementUnit, "the date is answered unchanged">,
            Integer<ArgumentKind::kCount, "count">, Moment<7>>(
        "INCTIME", kArithmetic, 0,
        "the serial of the moment count units later (earlier when negative)",
        {{"MONTHS\t1\t2005\t1\t31\t12\t0\t0\t0", "38411.5"},
         {"HOURS\t-36\t2005\t8\t26\t0\t0\t0\t0", "38588.5"},
         {"YEARS\t1\t2005\t8\t26\t0\t0\t0\t0", "38590"}}),
    Keyword<kNumber, SpanIn, Unit<kDiffUnitWords, SpanUnit, "the answer is 0">, Serial<"serial1">,
            Serial<"serial2">>(
        "DIFF", kArithmetic, 0,
        "the span between the serials in the unit, never negative, e.g. 590.25 days",
        {{"DAYS\t38000.25\t38590.5", "590.25"},
         {"HOURS\t38590.5\t38590", "12"},
         {"YEARS\t36585\t38590", "5.48939082819986"},
         {"FORTNIGHTS\t38000\t38590", "0"}}),
    // It is the moment now that moves, toward the given one.
    Keyword<kCompound, DifferenceBreakdown, Moment<7>, LocalNow>(
        "DIFFALL", kArithmetic, 0,
        "years|months|days|hours|minutes|seconds|milliseconds between the moment and now",
        {{"2005\t1\t1\t0\t0\t0\t0", "0|7|25|14|30|44|250"},
         {"2006\t1\t1\t0\t0\t0\t0", "0|4|5|9|29|15|750"}}),
    Keyword<kCompound, DifferenceBreakdown, Serial<"serial1">, Serial<"serial2">>(
        "DIFFVDS", kArithmetic, 0,
        "years|months|days|hours|minutes|seconds|milliseconds between the serials",
        {{"38590.75\t38000", "1|7|12|18|0|0|0"}, {"38000\t38590.75", "1|7|12|18|0|0|0"}}),
    Keyword<kInteger, BiasWithDaylight, ZoneRecord>(
        "GMTBIAS", kZone, 0,
        "minutes to add to local time for GMT, daylight saving time included: -120 in Paris in "
        "summer",
        {{"", "-120"}}),
    Keyword<kOffsetText, BaseBias, ZoneRecord>(
        "GMTDIFF", kZone, 0,
        "the standard offset from GMT in hours: GMT+1 in Paris all year, GMT+5.75 in Kathmandu",
        {{"", "GMT+1"}}),
    // The zone first: on a system whose zone changed, reading it brings the
    // clock's local time up to date as well.
    Keyword<kSerial, GmtNow, ZoneRecord, LocalNow>("GMTCURRENT", kZone, 0,
                                                   "the serial of the current moment in GMT",
                                                   {{"", "38590.5213454861"}}),
    Keyword<kSerial, ConvertWithZone, Serial<"serial", MomentReading::kGmtUnlessOption>,
            Option<kGmtLocalOptionWords, ZoneDirection, "the serial is read as GMT and made local">,
            ZoneRecord>("GMT-LOCAL", kZone, 0,
                        "the GMT serial converted to local time (local time to GMT with 2GMT)",
                        {{"38590.5", "38590.5833333333"}, {"38590.5\t2GMT", "38590.4166666667"}}),
    Keyword<kInteger, AgeInYears, Serial<"birth">, Serial<"date">>(
        "AGEATDATE", kArithmetic, 0, "the completed years of age at the date, -1 before the birth",
        {{"36585\t36950", "0"}, {"36585\t36951", "1"}, {"38590\t38000", "-1"}}),
    Keyword<kTruth, IsDayOfWeek, Serial<>, DayName<kDayNameWords, NamedDay, "the answer is false">>(
        "ISDAYOFWEEK", kCalendar, 0,
        "\"1\" when the serial falls on the named day, the empty text otherwise",
        {{"38590\tFRIDAY", "1"}, {"38590\tmonday", ""}, {"38590\tFRI", ""}}),
    Keyword<kTruth, SetClockToLocal, Moment<7>, ZoneRecord, System>(
        "SETNEWDT", kZone, kSetsClock,
        "\"1\" when the system clock now shows the local time given, the empty text when the "
        "system refused",
        {{"2005\t8\t26\t14\t30\t0\t0", "1"}}),
    Keyword<kSerial, FileLastWriteSerial, Text<ArgumentKind::kPath, "path">, System>(
        "GETFILEDT", kZone, kReadsFiles | kReadsZone,
        "the serial of the file's last-write time, to the even second",
        {{"report.txt", "38590.6060648148"}, {"missing.txt", ""}}),
    Keyword<kErrorCode, SetFileLastWriteTime, Text<ArgumentKind::kPath, "path">, Moment<6>, System>(
        "SETFILEDT", kZone, kWritesFiles | kReadsZone,
        "\"0\" when the file's last-write time was set, else the system's error number",
        {{"report.txt\t2005\t8\t26\t14\t30\t44", "0"},
         {"missing.txt\t2005\t8\t26\t14\t30\t44", "2"}}),
    Keyword<kCompound, SplitDateInYearRange, Serial<>>(
        "DECODEDATE", kReadable, 0,
        "year|month|day of the serial's date, e.g. 2005|8|26; years 1 to 9999 only",
        {{"38590.75", "2005|8|26"}, {"-1.25", "1899|12|29"}, {"2958466", ""}}),
    Keyword<kCompound, ToDayStampInYearRange, Serial<>>(
        "DECODEDT", kReadable, 0,
        "year|month|day|hour|minute|second|millisecond of the serial, to the millisecond",
        {{"38590.5732667824", "2005|8|26|13|45|30|250"},
         {"38590.99999999999", "2005|8|27|0|0|0|0"},
         {"-1.25", "1899|12|29|6|0|0|0"}}),
    // The serial is read before the option is drawn.
    Keyword<kIsoText, IsoDateTimeOf, Serial<>, Form<kDateTimeToIsoOptionWords, IsoTextForm>>(
        "DT2ISO", kReadable, 0,
        "the serial as ISO 8601 text, e.g. 2005-08-26T13:45:30.250 (DATE: the date, FULL: "
        "always to the millisecond, WEEK: the week date)",
        {{"38590.5732667824", "2005-08-26T13:45:30.250"},
         {"38590", "2005-08-26"},
         {"38590.5\tFULL", "2005-08-26T12:00:00.000"},
         {"38590\tWEEK", "2005-W34-5"}}),
    Keyword<kText, FormatDt, Serial<>, HostText<ArgumentKind::kPattern, "pattern", 0>, Language,
            TextRoom>(
        "FORMATDT", kReadable, 0,
        "the moment as text written by a pattern of % conversions, as GNU date writes them, with "
        "the month and weekday names of the language (empty: English)",
        {{"38590.5732667824\t%Y-%m-%d %H:%M:%S", "2005-08-26 13:45:30"},
         {"38590.5\t%A, %-d %B %Y, %-I %p", "Friday, 26 August 2005, 12 PM"},
         {"46383\t%a %d.%m.%y, week %V", "Sun 27.12.26, week 52"},
         {"38590.5\t%A, %-d. %B %Y\tde", "Freitag, 26. August 2005"},
         {"38432\t%-d %B (%OB)\tru", "21 марта (март)"},
         {"38353\t%^B\tde-AT", "JÄNNER"}}),
    Keyword<kSerial, ParseDt, HostText<ArgumentKind::kDateText, "text", 0>,
            HostText<ArgumentKind::kPattern, "pattern", 1>, Language, TextRoom>(
        "PARSEDT", kReadable, 0,
        "the serial of a text written by a pattern of % conversions (FORMATDT's), with the names "
        "of the language in any letter case",
        {{"26.08.2005\t%d.%m.%Y", "38590"},
         {"12/31/2026 1:45 PM\t%m/%d/%Y %I:%M %p", "46387.5729166667"},
         {"Friday, 26 August 2005\t%A, %d %B %Y", "38590"},
         {"26. März 2005\t%d. %B %Y\tde", "38437"},
         {"31/12/2026\t%m/%d/%Y", ""}}),
    Keyword<kSerial, SerialOfIsoMoment, IsoText>(
        "ISO2DT", kReadable, 0,
        "the serial of an ISO 8601 date or date and time; with a zone, the moment in GMT",
        {{"2005-08-26T13:45:30.250", "38590.5732667824"},
         {"2005-W34-5", "38590"},
         {"1899-12-29T06:00", "-1.25"},
         {"2005-02-29", ""}}),
    Keyword<kInteger, IsoWeekYear, WholeDate<kToday>>(
        "ISOYEAR", kReadable, 0,
        "the ISO 8601 week-numbering year of the date, e.g. 2020 for 3 January 2021",
        {{"2021\t1\t3", "2020"}, {"2024\t12\t30", "2025"}, {"\t\t", "2005"}}),
    // Each integer as it is, with no reduction to 16 bits and no fallback
    // to the current year.
    Keyword<kSerial, LastWeekdayDate, WholeField<ArgumentKind::kYear, "year", 1, 9999>,
            WholeField<ArgumentKind::kMonth, "month", 1, 12>,
            WholeField<ArgumentKind::kWeekday, "weekday", 1, 7>>(
        "LASTWEEKDAY", kHolidays, 0,
        "the serial of the last given weekday (1 = Monday) of the month",
        {{"2027\t5\t1", "46538"}, {"2005\t8\t5", "38590"}, {"2005\t8\t8", ""}}),
    Keyword<kText, HolidayNameOf, Serial<>, HolidayRegion,
            Option<kHolidayNameOptionWords, HolidayLanguage, "the English name is answered">,
            HolidayMemo, TextRoom>(
        "HOLIDAY", kHolidays, 0,
        "the name of the region's public holiday on the serial's day, e.g. Assumption Day (with "
        "LOCAL in the region's language); the empty text on any other day",
        {{"38579\tDE-SL", "Assumption Day"},
         {"38358\tde-by\tLOCAL", "Heilige Drei Könige"},
         {"38590\tDE", ""},
         {"46745\tUS", "Christmas Day (observed)"},
         {"45505\tCH-GE\tLOCAL", "Fête nationale"},
         {"38590\tDE-XX", ""}}),
    Keyword<kTruth, IsHolidayOf, Serial<>, HolidayRegion, HolidayMemo>(
        "ISHOLIDAY", kHolidays, 0,
        "\"1\" when the serial's day is a public holiday of the region, the empty text otherwise",
        {{"38579\tDE-SL", "1"}, {"38579\tDE-BE", ""}, {"38579.75\tde-sl", "1"}, {"38579\tXX", ""}}),
    Keyword<kSerial, NextHolidayOf, Serial<>, HolidayRegion, HolidayMemo>(
        "NEXTHOLIDAY", kHolidays, 0,
        "the serial of the region's first public holiday after the serial's day, e.g. 38628 (3 "
        "October 2005)",
        {{"38590.5\tDE", "38628"}, {"38628\tDE", "38711"}, {"46300\tGB-SCT", "46356"}}),
    Keyword<kInteger, WorkingDaysBetween, Serial<"serial1">, Serial<"serial2">>(
        "WORKDAYS", kArithmetic, 0,
        "the working days (Monday to Friday) from the earlier date, counted, to the later",
        {{"38590\t38593", "1"}, {"38593\t38590", "1"}, {"38590\t38597", "5"}}),
    Keyword<kSerial, AddWorkingDays, Serial<>, Integer<ArgumentKind::kCount, "count">>(
        "ADDWORKDAYS", kArithmetic, 0,
        "the serial moved by count working days onto a working day, its time of day kept",
        {{"38591.5\t1", "38593.5"}, {"38591\t-1", "38590"}, {"38591\t0", "38591"}}),
    Keyword<kInteger, NetworkDaysOf, Serial<"start">, Serial<"end">, Weekend, Holidays>(
        "NETWORKDAYS", kArithmetic, 0,
        "the working days from start to end, both counted; negative when start is the later day",
        {{"38590\t38597", "6"},
         {"38597\t38590", "-6"},
         {"38590\t38604\t0000011\t38600 38600.5 38591", "10"},
         {"38719\t39080\t\tDE-BY", "249"},
         {"46378\t46391\t\tus 2026-12-24", "7"},
         {"38590\t38597\t1111111", ""}}),
    Keyword<kSerial, WorkdayOf, Serial<"start">, DayCount, Weekend, Holidays>(
        "WORKDAY", kArithmetic, 0,
        "the serial of the day that lies days working days after start (before it when negative)",
        {{"38590\t1", "38593"},
         {"38590.75\t-1", "38589"},
         {"38590\t1\t7", "38592"},
         {"46380\t1\t\t2026-12-25 46384", "46385"},
         {"46384\t-1\t\tDE-BY 2026-12-24", "46379"},
         {"38590\t1\t\tDE-BX", ""}}),
    Keyword<kInteger, ZoneOffsetAt, GmtSerial, NamedZone<>>(
        "ZONEOFFSET", kZone, 0,
        "the zone's offset from GMT at the GMT moment in seconds east, e.g. 3600 for "
        "Europe/Berlin in winter",
        {{"46018.5\tEurope/Berlin", "3600"},
         {"46018.5\tamerica/new_york", "-18000"},
         {"46018.5\tAsia/Kolkata", "19800"},
         {"-3000\tEurope/Berlin", "3208"},
         {"46018.5\tEurope/Berln", ""}}),
    Keyword<kSerial, ZoneWallTime, GmtSerial, NamedZone<>>(
        "GMT2ZONE", kZone, 0, "the zone's wall time at the GMT moment",
        {{"46018.5\tEurope/Berlin", "46018.5416666667"},
         {"46018.5\tW. Europe Standard Time", "46018.5416666667"},
         {"46018.5\tEST5EDT,M3.2.0,M11.1.0", "46018.2916666667"}}),
    Keyword<kSerial, GmtOfWallTimeBy, Serial<"serial", MomentReading::kZoneWall>, NamedZone<>,
            WallTimeOption>(
        "ZONE2GMT", kZone, 0,
        "the GMT moment of the zone's wall time; a wall time that occurs twice or never is read "
        "as the option says: COMPATIBLE (also when empty), EARLIER, LATER or REJECT",
        {{"46018.5416666667\tEurope/Berlin", "46018.5"},
         {"46110.1041666667\tEurope/Berlin", "46110.0625"},
         {"46110.1041666667\tEurope/Berlin\tEARLIER", "46110.0208333333"},
         {"46110.1041666667\tEurope/Berlin\treject", ""},
         {"46320.1041666667\tEurope/Berlin", "46320.0208333333"},
         {"46320.1041666667\tEurope/Berlin\tLATER", "46320.0625"}}),
    Keyword<kSerial, WallTimeInZoneBy, Serial<"serial", MomentReading::kZoneWall>,
            NamedZone<"fromzone", 0>, NamedZone<"tozone", 1>, WallTimeOption>(
        "ZONE2ZONE", kZone, 0,
        "the wall time in tozone of the wall time in fromzone (the option as "
        "ZONE2GMT takes it)",
        {{"46018.375\tAsia/Tokyo\tEurope/Berlin", "46018.0416666667"},
         {"46018.375\tUTC\tAsia/Kolkata", "46018.6041666667"}}),
    Keyword<kText, ZoneAbbreviationAt, GmtSerial, NamedZone<>>(
        "ZONEABBR", kZone, 0, "the zone's abbreviation at the GMT moment, as the data writes it",
        {{"46018.5\tEurope/Berlin", "CET"},
         {"46203.5\tEurope/Berlin", "CEST"},
         {"46018.5\t<+0530>-5:30", "+0530"}}),
    Keyword<kTruth, ZoneDaylightAt, GmtSerial, NamedZone<>>(
        "ZONEDST", kZone, 0,
        "\"1\" when daylight saving time is in effect in the zone at the GMT moment",
        {{"46203.5\tEurope/Berlin", "1"}, {"46018.5\tEurope/Berlin", ""}}),
    Keyword<kIsoText, ZonedWallTimeAt, GmtSerial, NamedZone<>>(
        "ZONEISO", kZone, 0,
        "the zone's wall time at the GMT moment as ISO 8601 with its offset, e.g. "
        "2026-12-25T08:00:00+01:00",
        {{"46381.2916666667\tEurope/Berlin", "2026-12-25T08:00:00+01:00"},
         {"46018.5\tAmerica/New_York", "2025-12-27T07:00:00-05:00"},
         {"-3000\tEurope/Berlin", "1891-10-13T00:53:28+00:53:28"}}),
    Keyword<kText, ZoneFormatDt, GmtSerial, NamedZone<>,
            HostText<ArgumentKind::kPattern, "pattern", 0>, Language, TextRoom>(
        "ZONEFORMAT", kZone, 0,
        "the zone's wall time at the GMT moment written by a pattern as FORMATDT writes it, and "
        "%z (+0100), %:z (+01:00) and %Z (the abbreviation)",
        {{"46381.2916666667\tEurope/Berlin\t%Y-%m-%d %H:%M %Z (%:z)",
          "2026-12-25 08:00 CET (+01:00)"},
         {"46018.5\tAmerica/New_York\t%a %-I:%M %p %z", "Sat 7:00 AM -0500"}}),
    Keyword<kText, ZoneDataVersionOf, ZoneData, System>(
        "ZONEVERSION", kZone, 0, "the version of the zone data that answers, e.g. 2026f",
        {{"", "2026f"}}),
    Keyword<kText, LocalZoneOf, System>(
        "LOCALZONE", kZone, kReadsZone,
        "the host's zone by name (TZ, the link of /etc/localtime, the Windows zone), else the "
        "empty text",
        {{"", "Europe/Berlin"}}),
};

constexpr size_t kLongestKeyword = 12;
static_assert(
    [] {
      for (const KeywordEntry& entry : kKeywords) {
        if (entry.keyword.size() > kLongestKeyword) return false;
      }
      return true;
    }(),
    "no keyword is longer than kLongestKeyword");

using keyword_lookup::KeywordPattern;
using keyword_lookup::KeywordSlot;

static_assert(std::size(kKeywords) <= keyword_lookup::kMaxKeywords);
static_assert(std::size(kKeywords) < 255, "slot entries fit a byte");

// The search starts where it last ended, with the keywords of today's
// table, so that the compilers' limits on the steps of constant evaluation
// are far off; a keyword added makes it go on from there.
constexpr uint32_t FindHashMultiplier() {
  std::array<std::string_view, std::size(kKeywords)> keywords{};
  for (size_t k = 0; k < keywords.size(); ++k) keywords[k] = kKeywords[k].keyword;
  return keyword_lookup::PerfectMultiplier(keywords, 0x665A0525);
}

constexpr keyword_lookup::Tables MakeLookupTables() {
  keyword_lookup::Tables tables{};
  tables.multiplier = FindHashMultiplier();
  for (size_t k = 0; k < std::size(kKeywords); ++k) {
    const std::string_view keyword = kKeywords[k].keyword;
    KeywordPattern& pattern = tables.patterns[k];
    for (size_t i = 0; i < keyword.size(); ++i) {
      const char c = keyword[i];
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) {
        invoke_detail::RecordError("a keyword is upper-case letters, digits and '-'");
      }
      const unsigned char letter = c >= 'A' && c <= 'Z' ? 0x20 : 0;
      pattern.letters[i] = letter;
      pattern.pattern[i] = static_cast<unsigned char>(c) | letter;
    }
    pattern.entry = &kKeywords[k];
    tables.slots[KeywordSlot(keyword, tables.multiplier)] = static_cast<unsigned char>(k + 1);
  }
  return tables;
}

}  // namespace

constinit const keyword_lookup::Tables keyword_lookup::kTables = MakeLookupTables();

std::string_view ArgumentKindName(ArgumentKind kind) {
  switch (kind) {
    using enum ArgumentKind;
    case kYear:
      return "year";
    case kMonth:
      return "month";
    case kDay:
      return "day";
    case kHour:
      return "hour";
    case kMinute:
      return "minute";
    case kSecond:
      return "second";
    case kMillisecond:
      return "millisecond";
    case kWeekday:
      return "weekday";
    case kOccurrence:
      return "occurrence";
    case kCount:
      return "count";
    case kMilliseconds:
      return "milliseconds";
    case kUnixSeconds:
      return "unix-seconds";
    case kSerial:
      return "serial";
    case kUnitWord:
      return "unit";
    case kOptionWord:
      return "option";
    case kDayName:
      return "day-name";
    case kPath:
      return "path";
    case kSeparator:
      return "separator";
    case kIsoText:
      return "iso-text";
    case kFormWord:
      return "form";
    case kZone:
      return "zone";
    case kPattern:
      return "pattern";
    case kLanguage:
      return "language";
    case kDateText:
      return "date-text";
    case kRegion:
      return "region";
    case kWeekend:
      return "weekend";
    case kHolidays:
      return "holidays";
    case kDayCount:
      return "day-count";
  }
  return "?";
}

std::string_view MomentReadingName(MomentReading reading) {
  switch (reading) {
    case MomentReading::kLocal:
      return "local";
    case MomentReading::kGmt:
      return "gmt";
    case MomentReading::kGmtUnlessOption:
      return "gmt-unless-option";
    case MomentReading::kZoneWall:
      return "zone-wall";
  }
  return "?";
}

std::string_view AnswerKindName(AnswerKind kind) {
  switch (kind) {
    case kInteger:
      return "integer";
    case kSerial:
      return "serial";
    case kNumber:
      return "number";
    case kTruth:
      return "truth";
    case kCompound:
      return "compound";
    case kOffsetText:
      return "offset";
    case kErrorCode:
      return "error-code";
    case kSeparator:
      return "separator";
    case kIsoText:
      return "iso-text";
    case kText:
      return "text";
  }
  return "?";
}

std::span<const KeywordEntry> KeywordTable() {
  return kKeywords;
}

const KeywordEntry* FindKeyword(std::string_view text) {
  const size_t n = text.size();
  if (n > kLongestKeyword) return nullptr;
#if defined(KALENDRO_BLOCK_BYTES)
  alignas(16) char bytes[16] = {};
  std::memcpy(bytes, text.data(), n);
  const KeywordEntry* entry =
      keyword_lookup::FindSixteen(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)), n);
  // A text that a NUL ends early compares as its part before the NUL.
  return entry != nullptr && entry->keyword.size() == n ? entry : nullptr;
#else
  for (const KeywordEntry& entry : kKeywords) {
    if (MatchesWord(text, entry.keyword)) return &entry;
  }
  return nullptr;
#endif
}

const KeywordEntry* keyword_lookup::DrawKeywordByBytes(ArgumentCursor& arguments) {
  return FindKeyword(arguments.NextArgument());
}

size_t NearestKeywords(std::string_view text, std::span<std::string_view> nearest) {
  if (text.empty() || text.size() > kMaxEditText) return 0;
  // One edit in a text of up to four bytes, two from five bytes on: in a
  // short text two edits leave too little of it to suggest anything.
  const size_t allowed = text.size() < 5 ? 1 : 2;
  size_t best = allowed + 1;
  size_t count = 0;
  for (const KeywordEntry& entry : kKeywords) {
    const size_t distance = EditDistance(text, entry.keyword);
    if (distance > allowed || distance > best) continue;
    if (distance < best) {
      best = distance;
      count = 0;
    }
    if (count < nearest.size()) nearest[count++] = entry.keyword;
  }
  return count;
}

namespace {

// Names that other date libraries, spreadsheets and languages give to
// what a keyword does, and the keyword.
struct KeywordAlias {
  std::string_view name;
  std::string_view keyword;
};
constexpr KeywordAlias kKeywordAliases[] = {
    {"ADDDAYS", "INCTIME"},
    {"ADDMONTHS", "INCTIME"},
    {"ADDYEARS", "INCTIME"},
    {"ADDHOURS", "INCTIME"},
    {"ADDMINUTES", "INCTIME"},
    {"ADDSECONDS", "INCTIME"},
    {"ADDWEEKS", "INCTIME"},
    {"DATEADD", "INCTIME"},
    {"EDATE", "INCTIME"},
    {"DATEDIFF", "DIFF"},
    {"DAYSBETWEEN", "DIFF"},
    {"DAYS", "DIFF"},
    {"EASTER", "EASTERSUNDAY"},
    {"ISLEAP", "LEAPYEAR"},
    {"ISLEAPYEAR", "LEAPYEAR"},
    {"WEEKNUM", "WEEKNO"},
    {"WEEKNUMBER", "WEEKNO"},
    {"ISOWEEK", "WEEKNO"},
    {"WEEKOFYEAR", "WEEKNO"},
    {"DAYOFWEEK", "WEEKDAY"},
    {"DOW", "WEEKDAY"},
    {"DAYSINMONTH", "MONTHDAYS"},
    {"DAYSINYEAR", "YEARDAYS"},
    {"ISOWEEKYEAR", "ISOYEAR"},
    {"DATE", "ENCODEDATE"},
    {"MAKEDATE", "ENCODEDATE"},
    {"DATETIME", "ENCODEDT"},
    {"MAKEDATETIME", "ENCODEDT"},
    {"TIMESTAMP", "UNIX"},
    {"EPOCH", "UNIX"},
    {"UNIXTIME", "UNIX"},
    {"FROMUNIX", "UNIX2DT"},
    {"STRFTIME", "FORMATDT"},
    {"FORMAT", "FORMATDT"},
    {"FORMATDATE", "FORMATDT"},
    {"STRPTIME", "PARSEDT"},
    {"PARSE", "PARSEDT"},
    {"PARSEDATE", "PARSEDT"},
    {"DATEVALUE", "PARSEDT"},
    {"TOISO", "DT2ISO"},
    {"ISOFORMAT", "DT2ISO"},
    {"FROMISO", "ISO2DT"},
    {"NETWORKDAYS", "WORKDAYS"},
    {"BUSINESSDAYS", "WORKDAYS"},
    {"WORKDAY", "ADDWORKDAYS"},
    {"AGE", "AGEATDATE"},
    {"NOW", "GMTCURRENT"},
    {"UTCNOW", "GMTCURRENT"},
    {"GMTNOW", "GMTCURRENT"},
    {"TZOFFSET", "ZONEOFFSET"},
    {"UTCOFFSET", "ZONEOFFSET"},
    {"TIMEZONE", "LOCALZONE"},
    {"SLEEP", "WAIT"},
    {"JULIANDAY", "JULIAN"},
    {"MJD", "JULIAN"},
    {"EOMONTH", "ISENDOFMONTH"},
    {"ISWEEKDAY", "ISDAYOFWEEK"},
};

// The `length` bytes of `text` from `at`, which lie within it (no check,
// and so nothing that could throw).
std::string_view PartOf(std::string_view text, size_t at, size_t length) {
  return std::string_view(text.data() + at, length);
}

// Whether `part` in any letter case occurs in `keyword` (upper case).
bool HoldsInAnyCase(std::string_view keyword, std::string_view part) {
  if (part.empty() || part.size() > keyword.size()) return false;
  for (size_t at = 0; at + part.size() <= keyword.size(); ++at) {
    if (MatchesWord(part, PartOf(keyword, at, part.size()))) return true;
  }
  return false;
}

}  // namespace

size_t SuggestKeywords(std::string_view text, std::span<std::string_view> suggested) {
  size_t count = 0;
  const auto add = [&](std::string_view keyword) {
    if (count == suggested.size()) return;
    for (size_t i = 0; i < count; ++i) {
      if (suggested[i] == keyword) return;
    }
    suggested[count++] = keyword;
  };
  for (const KeywordAlias& alias : kKeywordAliases) {
    if (MatchesWord(text, alias.name)) add(alias.keyword);
  }
  // A part of four letters or more says something; a shorter one (DAY,
  // GMT) is in too many keywords.
  constexpr size_t kShortestPart = 4;
  if (text.size() >= kShortestPart) {
    for (const KeywordEntry& entry : kKeywords) {
      if (entry.keyword.size() >= text.size() &&
          MatchesWord(text, PartOf(entry.keyword, 0, text.size()))) {
        add(entry.keyword);
      }
    }
    for (const KeywordEntry& entry : kKeywords) {
      if (HoldsInAnyCase(entry.keyword, text)) add(entry.keyword);
    }
  }
  for (const KeywordEntry& entry : kKeywords) {
    if (entry.keyword.size() >= kShortestPart && text.size() > entry.keyword.size()) {
      for (size_t at = 0; at + entry.keyword.size() <= text.size(); ++at) {
        if (MatchesWord(PartOf(text, at, entry.keyword.size()), entry.keyword)) {
          add(entry.keyword);
          break;
        }
      }
    }
  }
  std::string_view nearest[4];
  const size_t near = NearestKeywords(text, nearest);
  for (size_t i = 0; i < near; ++i) add(nearest[i]);
  return count;
}

}  // namespace kalendro
