#include "holidays/nth_weekday.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "core/arithmetic_model.h"
#include "text/errors.h"

namespace kalendro {

SerialDateTime NthWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday,
                              uint16_t occurrence) {
  const SerialDateTime first = ComposeDate(year, month, 1);
  const auto first_weekday = static_cast<uint16_t>(WeekdayMondayFirst(first));
  // 16-bit arithmetic that wraps: a wrapped day is just an invalid one.
  const uint16_t weeks_on = Low16(7 * (int32_t{occurrence} - 1));
  const uint16_t day = weekday >= first_weekday
                           ? Low16(int32_t{weekday} - first_weekday + 1 + weeks_on)
                           : Low16(int32_t{weekday} - first_weekday + 8 + weeks_on);
  if (day >= 1 && day <= MonthLength(year, month)) return ComposeDate(year, month, day);

  // The fields in the order of the call.
  char text[96];
  char* at = text;
  const std::string_view names[4] = {"year ", ", month ", ", weekday ", ", occurrence "};
  const uint16_t values[4] = {year, month, weekday, occurrence};
  for (int k = 0; k < 4; ++k) {
    std::memcpy(at, names[k].data(), names[k].size());
    at = std::to_chars(at + names[k].size(), text + sizeof(text), values[k]).ptr;
  }
  throw ConversionError("%s is no day of that month",
                        std::string_view(text, static_cast<size_t>(at - text)));
}

SerialDateTime LastWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday) {
  if (weekday < 1 || weekday > 7) throw ConversionError("The weekday must lie in 1 to 7");
  const SerialDateTime last = ComposeDate(year, month, MonthLength(year, month));
  const int last_weekday = WeekdayMondayFirst(last);
  return last - (last_weekday - weekday + 7) % 7;  // back [0, 6] days
}

}  // namespace kalendro
