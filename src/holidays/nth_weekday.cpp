#include "holidays/nth_weekday.h"

#include <charconv>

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

  char quad[32];
  char* at = quad;
  const uint16_t values[4] = {year, month, occurrence, weekday};
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      *at++ = ',';
      *at++ = ' ';
    }
    at = std::to_chars(at, quad + sizeof(quad), values[k]).ptr;
  }
  throw ConversionError("(%s) is not a valid DayOfWeekInMonth quad",
                        std::string_view(quad, static_cast<size_t>(at - quad)));
}

SerialDateTime LastWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday) {
  if (weekday < 1 || weekday > 7) throw ConversionError("The weekday must lie in 1 to 7");
  const SerialDateTime last = ComposeDate(year, month, MonthLength(year, month));
  const int last_weekday = WeekdayMondayFirst(last);
  return last - (last_weekday - weekday + 7) % 7;  // back [0, 6] days
}

}  // namespace kalendro
