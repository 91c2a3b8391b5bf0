#include "zone/file_time.h"

#include "civil/civil.h"

namespace kalendro {

Result<PackedFileTime> PackFileDate(SerialDateTime moment) {
  const Result<DayStamp> stamp = ToDayStamp(moment);
  if (!stamp.ok()) return stamp.fault();
  const CalendarDate date = DateOfDayNumber(stamp.value().day_number);
  if (date.year < kFirstFatYear || date.year > kLastFatYear) return PackedFileTime{0};
  const TimeOfDay time = TimeOfMillisecond(stamp.value().millisecond_of_day);
  return PackFatDateTime({date.year, date.month, date.day, time.hour, time.minute, time.second});
}

Result<SerialDateTime> UnpackFileDate(PackedFileTime packed) {
  const FatFields fields = UnpackFatDateTime(packed);
  const CalendarDate date{static_cast<uint16_t>(fields.year), static_cast<uint16_t>(fields.month),
                          static_cast<uint16_t>(fields.day)};
  const TimeOfDay time{static_cast<uint16_t>(fields.hour), static_cast<uint16_t>(fields.minute),
                       static_cast<uint16_t>(fields.second), 0};
  if (!IsValidDate(date)) return Fault::kInvalidDate;
  if (!IsValidTime(time)) return Fault::kInvalidTime;
  return ComposeValidDateTime(date.year, date.month, date.day, time.hour, time.minute, time.second,
                              0);
}

}  // namespace kalendro
