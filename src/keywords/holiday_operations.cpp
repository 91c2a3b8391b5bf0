#include "keywords/holiday_operations.h"

#include "formats/date_format.h"
#include "keywords/text_operations.h"

namespace kalendro {

Result<SerialDay> NextHolidayOf(SerialDateTime x, Region region, HolidayYears& years) {
  const Result<int32_t> day = DayNumberInYearRange(x);
  if (!day.ok()) return day.fault();
  const Result<int32_t> next = NextPublicHoliday(region, day.value(), years);
  if (!next.ok()) return next.fault();
  return SerialDayOf(next.value());
}

Result<std::string_view> HolidayNameOf(SerialDateTime x, Region region, HolidayLanguage language,
                                       HolidayYears& years, TextWork work) {
  const Result<int32_t> day = DayNumberInYearRange(x);
  if (!day.ok()) return day.fault();
  const Result<size_t> length =
      HolidayNames(region, day.value(), language, years, work.written.data(), kFormatTextMax);
  if (!length.ok()) return length.fault();
  return WrittenForHost(length.value(), work);
}

}  // namespace kalendro
