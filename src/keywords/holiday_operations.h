// The operations of the public-holiday keywords: HOLIDAY, ISHOLIDAY and
// NEXTHOLIDAY. The value code (holidays/public_holidays.h) works on day
// numbers and writes names in UTF-8; what these add is the serial's day
// (rounded as DT2ISO rounds it; years 1 to 9999) and the host's code page
// for the names.
//
//   IsHolidayOf(38579, DE-SL)               -> true   (15 August 2005)
//   IsHolidayOf(38579.75, DE-BE)            -> false
//   HolidayNameOf(38358, DE-BY, kLocal)     -> "Heilige Drei Könige" (6 January 2005)
//   HolidayNameOf(38590, DE, kEnglish)      -> ""     (no holiday)
//   NextHolidayOf(38590.5, DE)              -> 38628  (3 October 2005)
//   code page 1252: HolidayNameOf(a day of Japan's, JP, kLocal) -> Fault::kNotInCodePage
#ifndef KALENDRO_KEYWORDS_HOLIDAY_OPERATIONS_H_
#define KALENDRO_KEYWORDS_HOLIDAY_OPERATIONS_H_

#include <string_view>

#include "base/result.h"
#include "core/serial_date_time.h"
#include "holidays/public_holidays.h"
#include "keywords/parameters.h"

namespace kalendro {

inline Result<bool> IsHolidayOf(SerialDateTime x, Region region, HolidayYears& years) {
  const Result<int32_t> day = DayNumberInYearRange(x);
  if (!day.ok()) [[unlikely]]
    return day.fault();
  return IsPublicHoliday(region, day.value(), years);
}

Result<SerialDay> NextHolidayOf(SerialDateTime x, Region region, HolidayYears& years);

Result<std::string_view> HolidayNameOf(SerialDateTime x, Region region, HolidayLanguage language,
                                       HolidayYears& years, TextWork work);

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_HOLIDAY_OPERATIONS_H_
