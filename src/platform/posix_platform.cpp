#include "platform/posix_platform.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace kalendro {

LocalClockReading PosixPlatform::ReadLocalClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  LocalClockReading reading;
  // localtime_r uses the zone the C library loaded last; it does not stat
  // the zone file on every call, which keeps "today" cheap.
  if (localtime_r(&now.tv_sec, &local) == nullptr) return reading;
  reading.year = static_cast<uint16_t>(local.tm_year + 1900);
  reading.month = static_cast<uint16_t>(local.tm_mon + 1);
  reading.day = static_cast<uint16_t>(local.tm_mday);
  reading.hour = static_cast<uint16_t>(local.tm_hour);
  reading.minute = static_cast<uint16_t>(local.tm_min);
  // A leap second (tm_sec 60) is shown as the last second of its minute.
  reading.second = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  reading.millisecond = static_cast<uint16_t>(now.tv_nsec / 1000000);
  return reading;
}

TimeZoneRecord PosixPlatform::ReadTimeZone() {
  // Filled in with the zone data reader.
  return TimeZoneRecord{0, 0, 0, ZonePeriod::kInvalid};
}

uint32_t PosixPlatform::TickCount() {
  timespec since_boot{};
  clock_gettime(CLOCK_BOOTTIME, &since_boot);
  const uint64_t ms = static_cast<uint64_t>(since_boot.tv_sec) * 1000u +
                      static_cast<uint64_t>(since_boot.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);  // wraps like the Win32 tick count
}

void PosixPlatform::Pause(uint32_t milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

bool PosixPlatform::SetSystemClock(const SystemTime& time) {
  tm fields{};
  fields.tm_year = time.year - 1900;
  fields.tm_mon = time.month - 1;
  fields.tm_mday = time.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  const time_t seconds = timegm(&fields);
  if (seconds == static_cast<time_t>(-1)) return false;
  const timespec value{seconds, static_cast<long>(time.milliseconds) * 1000000L};
  return clock_settime(CLOCK_REALTIME, &value) == 0;
}

char DecimalSeparatorOfLocale(const char* name) {
  locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  char separator = '.';
  if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') separator = radix[0];
  freelocale(locale);
  return separator;
}

char PosixPlatform::LocaleDecimalSeparator() {
  return DecimalSeparatorOfLocale("");
}

FileLookup PosixPlatform::FindFileLastWrite(const char*, PackedFileTime*) {
  return FileLookup::kNoMatch;
}

int32_t PosixPlatform::SetFileLastWrite(const char*, PackedFileTime) {
  return ENOSYS;
}

Platform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace kalendro
