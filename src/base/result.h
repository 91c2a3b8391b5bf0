// Failures as values: the reasons a computation can fail, and the result
// that carries either a value or one of them.
//
// Nothing in Kalendro throws. A function that can fail returns a
// Result<T>, a function that only succeeds or fails returns a Fault
// (Fault::kNone for success), and the caller tests it. A Fault is one byte
// and a Result holds its value beside it, so a failure costs what an
// answer costs: no unwinding, no allocation, no text. The text that says
// why (for `kalendro --explain`) is formed by the keyword layer, and only
// when someone asked for it; the reasons below name what it says.
//
//   Result<double> r = ParseFloat("38590.5", '.');  -> r.ok(), r.value() 38590.5
//   Result<double> r = ParseFloat("4x", '.');       -> r.fault() Fault::kNotAFloat
//
// Every type here is trivially copyable; a Result of a double, an integer
// or a small struct travels in registers.
#ifndef KALENDRO_BASE_RESULT_H_
#define KALENDRO_BASE_RESULT_H_

#include <cstdint>
#include <type_traits>

namespace kalendro {

// Why a computation failed. Grouped by where the failure arises; each
// names what the failure text says.
enum class Fault : uint8_t {
  kNone = 0,  // no failure

  // An argument text that is not of the required form.
  kNotAnInteger,  // "'4x' is not a valid integer value"
  kNotAFloat,     // "'4x' is not a valid floating point value"
  kNotIsoText,    // "'2005-02-29' is not a valid ISO 8601 date and time"
  kNotAForm,      // "'ISO' is not an option of DT2ISO"
  kNoSeparator,   // "an empty decimal separator"
  kBadSeparator,  // "'5' cannot be the decimal separator"
  kFieldOutside,  // "the weekday 8 lies outside 1 to 7"

  // Fields that compose no date or time.
  kInvalidDate,      // "'2005-02-29' is not a valid date"
  kInvalidTime,      // "'24:00:00.000' is not a valid time of day"
  kInvalidDateTime,  // "'2005-02-29 10:00:00.000' is not a valid date and time"
  kNoSuchDay,        // "year 2005, month 8, weekday 4, occurrence 5 is no day of that month"

  // A computation that leaves the calendar of the years 1 to 9999.
  kOutsideYears,       // "the date lies outside the years 1 to 9999"
  kMonthStepOutside,   // "the month step leaves the calendar (years 1 to 9999)"
  kSpanOutside,        // "a date of the span lies outside the calendar (years 1 to 9999)"
  kDayReachedOutside,  // "the date reached lies outside the years 1 to 9999"

  // Arithmetic faults of the extended-precision model.
  kOverflow,          // a result beyond the largest double
  kInvalidOperation,  // an invalid operation (a NaN result)
  kOutOfRange,        // a value outside the range of the integer it becomes

  // What the operating system refused or did not have.
  kNoFileMatch,    // "no file matches 'report.txt'"
  kIsDirectory,    // "'docs' is a directory"
  kNotPackable,    // "the last-write time of 'old.txt' lies outside 1980 to 2107"
  kClockRefused,   // "the system refused to set the clock"
  kNoThreadState,  // "no memory or thread-local storage slot was left for the thread's state"

  // Time zones: the names and rules of zones and the local times they give.
  kUnknownZone,      // "'Europe/Berln' is no zone name and no POSIX TZ rule; did you mean ...?"
  kBadZoneRule,      // "'EST5EDT,M3' is not a valid POSIX time zone rule"
  kBadZoneData,      // "the zone data is damaged or of a kind not served"
  kWallTimeTwice,    // "the local time occurs twice in the zone"
  kWallTimeSkipped,  // "the local time never occurs in the zone"

  // Dates as people write them: patterns, languages and code pages.
  kUnknownLanguage,    // "'xx-YY' is no language of the data"
  kUnknownConversion,  // "'%Q' is no conversion of FORMATDT"
  kTextMismatch,       // "'31/12/2026' does not match %m/%d/%Y: 31 is no month"
  kTextTooLong,        // "the text would be longer than 511 bytes"
  kNotInCodePage,      // "'марта' cannot be written in the host's code page"

  // Public holidays.
  kUnknownRegion,  // "'DE-XX' is no region of the holiday tables; did you mean DE-BB or ...?"
  // Working weeks: the weekend and the holidays of a count of working days.
  kNotAWeekend,      // "'0000012' is no weekend (1 to 7 or 11 to 17, or seven 0s and 1s ...)"
  kNoWorkingDay,     // "'1111111' leaves no working day in the week"
  kNotAHoliday,      // "'Xmas' is no holiday (a serial, an ISO 8601 date or a region's code, ...)"
  kTooManyHolidays,  // "more than 256 holidays or 8 regions"
};

// A value of type T, or the Fault that kept it from being computed.
//
// Construct it from a value (success) or from a Fault other than kNone
// (failure). value() may be read only when ok().
template <typename T>
class [[nodiscard]] Result {
  static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>);

 public:
  constexpr Result(T value) noexcept : value_(value) {}      // NOLINT: a value is a success
  constexpr Result(Fault fault) noexcept : fault_(fault) {}  // NOLINT: a fault is a failure

  constexpr bool ok() const noexcept { return fault_ == Fault::kNone; }
  constexpr T value() const noexcept { return value_; }
  constexpr Fault fault() const noexcept { return fault_; }

 private:
  // The value first: {double, Fault} returns in a floating-point and an
  // integer register on x86-64.
  T value_{};
  Fault fault_ = Fault::kNone;
};

// True for a fault that is a failure (anything but kNone).
constexpr bool Failed(Fault fault) noexcept {
  return fault != Fault::kNone;
}

// The value type of T when it is a Result, else T: what an operation
// that may or may not fail gives when it succeeds.
template <typename T>
struct ResultValue {
  using Type = T;
};
template <typename T>
struct ResultValue<Result<T>> {
  using Type = T;
};

}  // namespace kalendro

#endif  // KALENDRO_BASE_RESULT_H_
