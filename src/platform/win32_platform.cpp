#include "platform/win32_platform.h"

#include "platform/host_error_state.h"
#include "platform/thread_pointer.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace kalendro {
namespace {

// The code answered for a failed file step that left no error code of its
// own (DosDateTimeToFileTime rejects month 0 without setting one): a
// failure must never read as success.
constexpr int32_t kUnreportedFailure = ERROR_INVALID_PARAMETER;

// 1 January 2108 as a file time (100 ns steps since 1601): the first
// moment the packed form cannot hold. Windows' FileTimeToDosDateTime
// refuses such times; Wine's wraps the year instead, so the limit is
// checked here as well.
constexpr uint64_t kFirstUnpackableFileTime = 159992928000000000ull;

int32_t LastErrorCode() {
  const DWORD code = GetLastError();
  return code == ERROR_SUCCESS ? kUnreportedFailure : static_cast<int32_t>(code);
}

}  // namespace

LocalClockReading Win32Platform::ReadLocalClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return LocalClockReading{now.wYear,   now.wMonth,  now.wDay,         now.wHour,
                           now.wMinute, now.wSecond, now.wMilliseconds};
}

TimeZoneRecord Win32Platform::ReadTimeZone() {
  TIME_ZONE_INFORMATION information{};
  const DWORD period = GetTimeZoneInformation(&information);
  TimeZoneRecord record;
  record.bias = information.Bias;
  record.standard_bias = information.StandardBias;
  record.daylight_bias = information.DaylightBias;
  switch (period) {
    case TIME_ZONE_ID_UNKNOWN:
      record.period = ZonePeriod::kUnknown;
      break;
    case TIME_ZONE_ID_STANDARD:
      record.period = ZonePeriod::kStandard;
      break;
    case TIME_ZONE_ID_DAYLIGHT:
      record.period = ZonePeriod::kDaylight;
      break;
    default:  // TIME_ZONE_ID_INVALID: the fields hold nothing
      record = TimeZoneRecord{0, 0, 0, ZonePeriod::kInvalid};
      break;
  }
  return record;
}

uint32_t Win32Platform::TickCount() {
  return GetTickCount();
}

void Win32Platform::Pause(uint32_t milliseconds) {
  // INFINITE (0xFFFFFFFF) would never return; no pause asked for is that
  // long, as WAIT passes at most 2^31 - 11.
  Sleep(milliseconds == INFINITE ? INFINITE - 1 : milliseconds);
}

bool Win32Platform::SetSystemClock(const SystemTime& time) {
  SYSTEMTIME record{};
  record.wYear = time.year;
  record.wMonth = time.month;
  record.wDayOfWeek = time.day_of_week;
  record.wDay = time.day;
  record.wHour = time.hour;
  record.wMinute = time.minute;
  record.wSecond = time.second;
  record.wMilliseconds = time.milliseconds;
  return SetSystemTime(&record) != FALSE;
}

char Win32Platform::LocaleDecimalSeparator() {
  // One character and its NUL: a longer separator does not fit, the call
  // fails, and "." is used.
  char separator[2] = {};
  if (GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, separator, sizeof(separator)) == 0) {
    return '.';
  }
  // A locale with an empty separator would leave NUL as the separator,
  // which no argument text can hold; "." serves instead.
  return separator[0] == '\0' ? '.' : separator[0];
}

FileLookup Win32Platform::FindFileLastWrite(const char* path, PackedFileTime* packed) {
  WIN32_FIND_DATAA entry{};
  const HANDLE search = FindFirstFileA(path, &entry);
  if (search == INVALID_HANDLE_VALUE) return FileLookup::kNoMatch;
  FindClose(search);  // only the first entry is looked at
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileLookup::kDirectory;
  FILETIME local{};
  WORD date = 0;
  WORD time = 0;
  if (FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local) == FALSE ||
      (static_cast<uint64_t>(local.dwHighDateTime) << 32 | local.dwLowDateTime) >=
          kFirstUnpackableFileTime ||
      FileTimeToDosDateTime(&local, &date, &time) == FALSE) {
    return FileLookup::kNotPackable;
  }
  *packed = (static_cast<PackedFileTime>(date) << 16) | time;
  return FileLookup::kFound;
}

int32_t Win32Platform::SetFileLastWrite(const char* path, PackedFileTime packed) {
  const HANDLE file =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastErrorCode();
  int32_t code = 0;
  FILETIME local{};
  FILETIME universal{};
  SetLastError(ERROR_SUCCESS);  // so a step that fails silently shows no stale code
  if (DosDateTimeToFileTime(static_cast<WORD>(packed >> 16), static_cast<WORD>(packed & 0xFFFFu),
                            &local) == FALSE ||
      LocalFileTimeToFileTime(&local, &universal) == FALSE ||
      SetFileTime(file, nullptr, nullptr, &universal) == FALSE) {
    code = LastErrorCode();  // read before CloseHandle can change it
  }
  CloseHandle(file);
  return code;
}

Platform& SystemPlatform() {
  static Win32Platform platform;
  return platform;
}

unsigned long ThreadLastError() {
  return GetLastError();
}

void SetThreadLastError(unsigned long error) {
  SetLastError(error);
}

extern const unsigned long kThreadPointerSlot = TlsAlloc();

void* ThreadPointerFromSystem() {
  const DWORD error = GetLastError();
  void* const pointer = TlsGetValue(kThreadPointerSlot);
  SetLastError(error);
  return pointer;
}

void SetThreadPointer(void* pointer) {
  const DWORD error = GetLastError();
  TlsSetValue(kThreadPointerSlot, pointer);
  SetLastError(error);
}

}  // namespace kalendro
