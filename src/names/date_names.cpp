#include "names/date_names.h"

namespace kalendro {
namespace {

// The C locale's English, the names of the empty tag.
constexpr std::string_view kMonthsWide[12] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
constexpr std::string_view kMonthsShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kWeekdaysWide[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};
constexpr std::string_view kWeekdaysShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

}  // namespace

std::string_view DateNames::Month(int month, NameWidth width, NameContext) const noexcept {
  if (month < 1 || month > 12) return {};
  return width == NameWidth::kWide ? kMonthsWide[month - 1] : kMonthsShort[month - 1];
}

std::string_view DateNames::Weekday(int weekday, NameWidth width, NameContext) const noexcept {
  if (weekday < 1 || weekday > 7) return {};
  return width == NameWidth::kWide ? kWeekdaysWide[weekday - 1] : kWeekdaysShort[weekday - 1];
}

std::string_view DateNames::DayPeriod(bool pm) const noexcept {
  return pm ? "PM" : "AM";
}

std::string_view DateNames::locale() const noexcept {
  return {};
}

Result<DateNames> DateNamesOf(std::string_view tag) noexcept {
  if (tag.empty()) return DateNames(0);
  return Fault::kUnknownLanguage;
}

}  // namespace kalendro
