// The rules of the proleptic Gregorian calendar as integer arithmetic, in
// one place for every layer: leap years, month lengths, the day count of a
// date and the date of a day count, and the packed FAT date and time that
// file times pass through. Everything here is constexpr and noexcept and
// needs nothing but the language, so the platform layer, the date-time
// core and the zone layer share it.
//
// Day counts are serial days: 0 is 30 December 1899, 1 January of year 1
// is -693593, 31 December 9999 is 2958465.
//
//   DaysFromCivil(2005, 8, 26)             -> 38590
//   CivilFromDayCount<uint16_t, uint64_t>(38590) -> 2005, 8, 26
//   PackFatDateTime({2005, 8, 26, 14, 32, 44}) -> 0x331A7416
#ifndef KALENDRO_CIVIL_CIVIL_H_
#define KALENDRO_CIVIL_CIVIL_H_

#include <cstdint>
#include <type_traits>

namespace kalendro {

// Divisible by 4, and not by 100 unless by 400. No range check: year 0
// is a leap year. Years are 16-bit fields everywhere (0 to 65535), and
// unsigned remainders are cheaper than signed ones on the path of every
// date.
constexpr bool IsGregorianLeapYear(uint16_t year) noexcept {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

namespace civil_detail {
// Days before the first of each month in a common year, and the month
// lengths; index 0 unused.
inline constexpr int kDaysBeforeMonth[13] = {0,   0,   31,  59,  90,  120, 151,
                                             181, 212, 243, 273, 304, 334};
inline constexpr int kMonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace civil_detail

// 28 to 31; months 1 to 12 only.
constexpr int MonthLength(uint16_t year, uint16_t month) noexcept {
  return month == 2 && IsGregorianLeapYear(year) ? 29 : civil_detail::kMonthLengths[month];
}

constexpr int YearLength(uint16_t year) noexcept {
  return IsGregorianLeapYear(year) ? 366 : 365;
}

// 30 December 1899 counted from 1 January of year 1 as day 1.
inline constexpr int32_t kEpochDayNumber = 693594;

// The days of the years 1 to year - 1, for the years 1 to 9999: whole
// years of 365 days and their leap days, the day number of 1 January of
// `year` less one.
constexpr int32_t DaysBeforeYear(uint16_t year) noexcept {
  // Unsigned, and the 400-year rule from the centuries: two products fewer
  // than signed divisions by 4, 100 and 400.
  const uint32_t n = year - 1u;  // [0, 9998]
  const uint32_t centuries = n / 100;
  return static_cast<int32_t>(365 * n + n / 4 - centuries + centuries / 4);
}

// The day of the year, 1 to 366, of a date with valid fields.
constexpr int32_t DayOfYear(uint16_t year, uint16_t month, uint16_t day) noexcept {
  return civil_detail::kDaysBeforeMonth[month] + day +
         (month > 2 && IsGregorianLeapYear(year) ? 1 : 0);
}

// The serial day of a date of the years 1 to 9999 (valid fields only; the
// caller checks them): the days of the years before it and its day of the
// year.
constexpr int32_t DaysFromCivil(uint16_t year, uint16_t month, uint16_t day) noexcept {
  return DaysBeforeYear(year) + DayOfYear(year, month, day) - kEpochDayNumber;
}

static_assert(DaysFromCivil(1899, 12, 30) == 0, "the epoch");
static_assert(DaysFromCivil(1900, 1, 1) == 2);
static_assert(DaysFromCivil(1900, 3, 1) == 61, "1900 has no 29 February");
static_assert(DaysFromCivil(2000, 3, 1) == 36586, "2000 has one");
static_assert(DaysFromCivil(2005, 8, 26) == 38590);
static_assert(DaysFromCivil(1, 1, 1) == -693593);
static_assert(DaysFromCivil(9999, 12, 31) == 2958465);

template <typename Field>
struct CivilFields {
  Field year;
  Field month;
  Field day;
};

// The date of serial day t by the March-based day-count method: from
// 1 March of year 0, whole 400-year cycles, then years of the cycle, then
// months of 153 days per five. Every division truncates toward zero.
//
// It wraps, by contract: the scaled count 4 (t + 693900) - 1 is kept to
// the width of Count, and every later value to the width of Field, as
// integers of those widths do. So
//   - CivilFromDayCount<uint16_t, uint64_t> is exact for every 32-bit day
//     number from 1 January of year 1 on (t >= -693593), the year kept to
//     its low 16 bits: the split of a serial;
//   - CivilFromDayCount<int32_t, int32_t> is the method in signed 32-bit
//     arithmetic (the age computation), meaningful from 1 March of year 0
//     to about the year 1.47 million;
//   - CivilFromDayCount<uint16_t, int32_t> is the same in 16-bit fields,
//     meaningful over the same range.
// Outside its meaningful range each gives fixed, defined fields that mean
// nothing, and never fails.
//
// With an unsigned Count nothing is negative or wraps, and the same steps
// are taken in fewer dependent operations: each division by a cycle length
// and its remainder come from one product (the Euclidean affine functions
// of Neri and Schneider, 2022). The split of every serial goes this way;
// the tests check both ways against each other and against a walk of the
// cycles over the whole range.
template <typename Field, typename Count>
constexpr CivilFields<Field> CivilFromDayCount(int64_t t) noexcept {
  if constexpr (std::is_unsigned_v<Count>) {
    // 4 x (days since 1 March of year 0) + 3; 1 January of year 1 is 306
    // days after that March.
    const uint64_t n1 = static_cast<uint64_t>(4 * (t + 693900) - 1);
    const auto centuries = static_cast<uint32_t>(n1 / 146097);  // [0, 58796] from day 1 on
    // 4 x (day of the century) + 3, [3, 146095]; its product with
    // 2^32 x 4 / 1461 (rounded) holds the year of the century above the
    // low 32 bits and the day of that year, from 1 March, in them.
    const uint32_t n2 = static_cast<uint32_t>(n1 % 146097) | 3;
    const uint64_t p2 = uint64_t{2939745} * n2;
    const auto year_of_century = static_cast<uint32_t>(p2 >> 32);          // [0, 99]
    const uint32_t day_of_year = static_cast<uint32_t>(p2) / 2939745 / 4;  // [0, 365]
    // Months from March as 65536ths: the month (3 to 14) above the low 16
    // bits, the day of the month in 2141ths below them.
    const uint32_t n3 = 2141 * day_of_year + 197913;
    const uint32_t month = n3 >> 16;                      // [3, 14]
    const uint32_t day = (n3 & 0xFFFF) / 2141 + 1;        // [1, 31]
    const bool january_or_february = day_of_year >= 306;  // of the next year
    return CivilFields<Field>{
        static_cast<Field>(100 * centuries + year_of_century + (january_or_february ? 1 : 0)),
        static_cast<Field>(january_or_february ? month - 12 : month), static_cast<Field>(day)};
  } else {
    const int64_t a = static_cast<Count>(4 * (t + 693900) - 1);
    const auto c = static_cast<Field>(a / 146097);                         // centuries
    auto d = static_cast<Field>((a - int64_t{146097} * c) / 4);            // day of the century
    const auto y = static_cast<Field>((4 * int64_t{d} + 3) / 1461);        // year of the century
    d = static_cast<Field>((4 * int64_t{d} + 7 - int64_t{1461} * y) / 4);  // day from 1 March
    const auto m = static_cast<Field>((5 * int64_t{d} - 3) / 153);         // months from March
    const auto day = static_cast<Field>((5 * int64_t{d} + 2 - int64_t{153} * m) / 5);
    auto year = static_cast<Field>(int64_t{100} * c + y);
    Field month;
    if (m < 10) {
      month = static_cast<Field>(int64_t{m} + 3);
    } else {
      month = static_cast<Field>(int64_t{m} - 9);
      year = static_cast<Field>(int64_t{year} + 1);
    }
    return CivilFields<Field>{year, month, day};
  }
}

static_assert(CivilFromDayCount<uint16_t, uint64_t>(0).year == 1899);
static_assert(CivilFromDayCount<uint16_t, uint64_t>(38590).month == 8);
static_assert(CivilFromDayCount<uint16_t, uint64_t>(38590).day == 26);
static_assert(CivilFromDayCount<uint16_t, uint64_t>(-693593).year == 1);
static_assert(CivilFromDayCount<uint16_t, int32_t>(38590).day == 26);
static_assert(CivilFromDayCount<int32_t, int32_t>(-693593).year == 1);
static_assert(CivilFromDayCount<uint16_t, int32_t>(2958465).day == 31);

// The year of a day of four Gregorian centuries that begin on 1 January of
// a year after a multiple of 400 (1, 401, ..., 2001): the year of the
// cycle (0 to 399), the day of that year (0 = 1 January, to 365) and
// whether it is a leap year (each fourth year, but of the centuries only
// the fourth). `day` is 0 to 146096. Three divisions by constants: the
// centuries of 36524 days (the last has one day more), the four-year runs
// of 1461 days (the last of a century one less, but for the cycle's last),
// the years of 365 days (the fourth of a run one more).
//
// Counted from 1 January 2001:
//   YearOfCycleDay(0)    -> year 0, day 0 (1 January 2001)
//   YearOfCycleDay(8765) -> year 23, day 365, leap (31 December 2024)
//   YearOfCycleDay(9131) -> year 25, day 0 (1 January 2026)
struct YearOfCycle {
  uint32_t year;
  uint32_t day_of_year;
  bool leap;
};

constexpr YearOfCycle YearOfCycleDay(uint32_t day) noexcept {
  uint32_t centuries = day / 36524;
  centuries -= centuries >> 2;  // 4 on the cycle's last day, which the fourth century holds
  day -= 36524 * centuries;
  // day / 1461 and then day / 365 as products: exact for day below 2^24
  // and below 1461 (2^32 / 1461 and 2^32 / 365 rounded up).
  const auto runs = static_cast<uint32_t>((uint64_t{day} * 2939745) >> 32);
  day -= 1461 * runs;
  auto years = static_cast<uint32_t>((uint64_t{day} * 11767034) >> 32);
  years -= years >> 2;  // 4 on the last day of a leap year
  day -= 365 * years;
  const bool leap = (years == 3) & ((runs != 24) | (centuries == 3));
  return {100 * centuries + 4 * runs + years, day, leap};
}

static_assert(YearOfCycleDay(0).year == 0 && YearOfCycleDay(0).day_of_year == 0);
static_assert(YearOfCycleDay(146096).year == 399 && YearOfCycleDay(146096).day_of_year == 365);
static_assert(YearOfCycleDay(8765).year == 23 && YearOfCycleDay(8765).day_of_year == 365 &&
              YearOfCycleDay(8765).leap);
static_assert(YearOfCycleDay(36523).year == 99 && YearOfCycleDay(36523).day_of_year == 364 &&
              !YearOfCycleDay(36523).leap);

// The packed FAT date and time of a file time: the date word in the high
// 16 bits (day 0-4, month 5-8, year - 1980 9-15), the time word in the low
// 16 bits (second / 2 0-4, minute 5-10, hour 11-15). It holds the years
// 1980 to 2107 and even seconds only.
inline constexpr int32_t kFirstFatYear = 1980;
inline constexpr int32_t kLastFatYear = 2107;

struct FatFields {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;  // always even when unpacked
};

// The fields packed; the caller keeps the year within 1980 to 2107. An odd
// second is brought down to the even one below it.
constexpr uint32_t PackFatDateTime(const FatFields& fields) noexcept {
  const auto date_word =
      static_cast<uint32_t>(fields.day + 32 * fields.month + 512 * (fields.year - kFirstFatYear));
  const auto time_word =
      static_cast<uint32_t>(fields.second / 2 + 32 * fields.minute + 2048 * fields.hour);
  return (date_word << 16) | time_word;
}

// The fields of a packed value, whether or not they form a date and time
// (the value 0 gives month 0 and day 0).
constexpr FatFields UnpackFatDateTime(uint32_t packed) noexcept {
  const uint32_t date_word = packed >> 16;
  const uint32_t time_word = packed & 0xFFFFu;
  return FatFields{kFirstFatYear + static_cast<int32_t>(date_word >> 9),
                   static_cast<int32_t>((date_word >> 5) & 0x0Fu),
                   static_cast<int32_t>(date_word & 0x1Fu),
                   static_cast<int32_t>(time_word >> 11),
                   static_cast<int32_t>((time_word >> 5) & 0x3Fu),
                   2 * static_cast<int32_t>(time_word & 0x1Fu)};
}

static_assert(PackFatDateTime({2005, 8, 26, 14, 32, 44}) == 0x331A7416);
static_assert(UnpackFatDateTime(0x331A7416).minute == 32);
static_assert(UnpackFatDateTime(PackFatDateTime({2005, 8, 26, 14, 32, 45})).second == 44);

}  // namespace kalendro

#endif  // KALENDRO_CIVIL_CIVIL_H_
