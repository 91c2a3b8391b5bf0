/*
 * Checks the Win32 platform layer directly and the DLL's keywords through its FuncProc pointer,
 * against real files, threads, clock, locale and time zone. RunPlatformChecks makes a temporary
 * folder, lets the two file checks work in it one after the other, removes it, and then runs the
 * checks that need no files. Each file check deletes what it made, because the next one searches
 * the same folder with wildcards and the folder can be removed only when empty. Results go to one
 * shared tally, whose closing line and exit status end the run.
 */
#include "platform_checks.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "check_tally.h"
#include "platform/win32_platform.h"

namespace kalendro::winhost {
namespace {

// Has no lock, so it is used from the main thread alone; the threads of CheckThreads count their
// wrong answers in entries of their own.
CheckTally tally("platform");

void Check(bool ok, const char* what, long long found = 0, long long wanted = 0) {
  tally.Check(ok, what, found, wanted);
}

// Builds the DOS date and time words, date in the high half. For 2005-08-26 14:30:44 the date is
// 26 + 32 * 8 + 512 * 25 = 13082 and the time 22 + 32 * 30 + 2048 * 14 = 29654. Seconds are stored
// halved, so an odd second is lost: 45 packs as 44. The year must lie from 1980 to 2107 to fit its
// seven bits.
constexpr PackedFileTime Pack(int year, int month, int day, int hour, int minute, int second) {
  const auto date = static_cast<uint32_t>(day + 32 * month + 512 * (year - 1980));
  const auto time = static_cast<uint32_t>(second / 2 + 32 * minute + 2048 * hour);
  return date << 16 | time;
}

// Joins the two halves into one count of 100-nanosecond steps, so that times can be compared and
// printed as plain numbers.
uint64_t Ticks(const FILETIME& time) {
  return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// The last-access and last-write times of a file, GMT.
bool FileTimes(const std::string& path, FILETIME* accessed, FILETIME* written) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileTime(file, nullptr, accessed, written) != FALSE;
  CloseHandle(file);
  return ok;
}

// CREATE_NEW fails when the file already exists, so a leftover is reported and not overwritten.
// The text is written without its terminating NUL, and a short write counts as failure.
bool WriteText(const std::string& path, const char* text) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD wrote = 0;
  const bool ok = ::WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &wrote, nullptr);
  CloseHandle(file);
  return ok && wrote == std::strlen(text);
}

// Reads at most 63 bytes, enough for the short texts written here. A file that cannot be opened
// gives "(unreadable)", which equals none of the contents the checks expect.
std::string ReadText(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(unreadable)";
  char text[64] = {};
  DWORD got = 0;
  ::ReadFile(file, text, sizeof(text) - 1, &got, nullptr);
  CloseHandle(file);
  return std::string(text, got);
}

// Sets a file's last-write time directly, GMT, from a SYSTEMTIME.
bool SetWriteTime(const std::string& path, WORD year) {
  SYSTEMTIME when{};
  when.wYear = year;
  // The first of June lies months away from either end of the year, so converting to local time
  // cannot move the file into another year.
  when.wMonth = 6;
  when.wDay = 1;
  FILETIME time{};
  if (!SystemTimeToFileTime(&when, &time)) return false;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = SetFileTime(file, nullptr, nullptr, &time) != FALSE;
  CloseHandle(file);
  return ok;
}

// The order matters: the moment set first is the one that the wildcard and refusal checks compare
// with, so the years 1970 and 2200, which replace it, come last.
void CheckFileTimes(Win32Platform& platform, const std::string& folder) {
  const std::string file = folder + "\\a.txt";
  const std::string sub = folder + "\\sub";
  Check(WriteText(file, "hello") && CreateDirectoryA(sub.c_str(), nullptr), "set up the folder");

  FILETIME accessed_before{};
  FILETIME written{};
  FileTimes(file, &accessed_before, &written);

  // Set and read back, in local time; the contents and the last-access
  // time stay as they were. (Wine keeps no creation time of its own.)
  const PackedFileTime moment = Pack(2005, 8, 26, 14, 30, 44);
  Check(platform.SetFileLastWrite(file.c_str(), moment) == 0, "SetFileLastWrite on a file");
  PackedFileTime packed = 0;
  Check(platform.FindFileLastWrite(file.c_str(), &packed) == FileLookup::kFound, "find the file");
  Check(packed == moment, "the time read back", packed, moment);
  FILETIME accessed_after{};
  Check(
      FileTimes(file, &accessed_after, &written) && Ticks(accessed_after) == Ticks(accessed_before),
      "the last-access time is untouched");
  Check(ReadText(file) == "hello", "the contents are untouched");

  // The time stored is GMT: the packed local time converted by the system.
  FILETIME local{};
  FILETIME universal{};
  // Takes the date word from the high half and the time word from the low half, the layout that
  // Pack builds.
  DosDateTimeToFileTime(static_cast<WORD>(moment >> 16), static_cast<WORD>(moment), &local);
  LocalFileTimeToFileTime(&local, &universal);
  Check(Ticks(written) == Ticks(universal), "the last-write time is stored as GMT",
        static_cast<long long>(Ticks(written)), static_cast<long long>(Ticks(universal)));

  // Wildcards match the first entry; a directory is told apart.
  packed = 0;
  Check(platform.FindFileLastWrite((folder + "\\*.txt").c_str(), &packed) == FileLookup::kFound &&
            packed == moment,
        "a wildcard path finds the file");
  packed = 0;
  Check(platform.FindFileLastWrite((folder + "\\?.t?t").c_str(), &packed) == FileLookup::kFound &&
            packed == moment,
        "? matches one character");
  Check(platform.FindFileLastWrite(sub.c_str(), &packed) == FileLookup::kDirectory,
        "a directory is no file");
  // The pattern can match only the directory, since a.txt does not begin with s.
  Check(platform.FindFileLastWrite((folder + "\\s*").c_str(), &packed) == FileLookup::kDirectory,
        "a wildcard matching a directory");
  Check(platform.FindFileLastWrite((folder + "\\missing.txt").c_str(), &packed) ==
            FileLookup::kNoMatch,
        "a missing file");
  Check(platform.FindFileLastWrite("", &packed) == FileLookup::kNoMatch, "the empty path");

  // The error codes of the open.
  const int32_t missing = platform.SetFileLastWrite((folder + "\\missing.txt").c_str(), moment);
  Check(missing == ERROR_FILE_NOT_FOUND, "SetFileLastWrite on a missing file", missing,
        ERROR_FILE_NOT_FOUND);
  const int32_t no_path = platform.SetFileLastWrite((folder + "\\none\\a.txt").c_str(), moment);
  Check(no_path == ERROR_PATH_NOT_FOUND, "SetFileLastWrite in a missing folder", no_path,
        ERROR_PATH_NOT_FOUND);
  const int32_t directory = platform.SetFileLastWrite(sub.c_str(), moment);
  Check(directory == ERROR_ACCESS_DENIED, "SetFileLastWrite on a directory", directory,
        ERROR_ACCESS_DENIED);

  // The file is opened with no sharing: a handle held elsewhere refuses it.
  const HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The time differs from moment, so if the call changed the file after all, the comparison after
  // the next refusal would show it.
  const int32_t shared = platform.SetFileLastWrite(file.c_str(), Pack(2010, 1, 1, 0, 0, 0));
  CloseHandle(held);
  Check(shared == ERROR_SHARING_VIOLATION, "a file held open elsewhere", shared,
        ERROR_SHARING_VIOLATION);

  // The packed value 0 (month 0, day 0) has no file time: a nonzero code,
  // and the file keeps its time.
  const int32_t zero = platform.SetFileLastWrite(file.c_str(), 0);
  // Any nonzero code passes; the wanted 1 is there just for the failure message.
  Check(zero != 0, "the packed value 0 is refused", zero, 1);
  packed = 0;
  platform.FindFileLastWrite(file.c_str(), &packed);
  Check(packed == moment, "a refused time leaves the file's time", packed, moment);

  // Times outside 1980 to 2107 have no packed form.
  Check(SetWriteTime(file, 1970) &&
            platform.FindFileLastWrite(file.c_str(), &packed) == FileLookup::kNotPackable,
        "a time before 1980");
  Check(SetWriteTime(file, 2200) &&
            platform.FindFileLastWrite(file.c_str(), &packed) == FileLookup::kNotPackable,
        "a time after 2107");

  // Besides emptying the folder, this keeps a.txt from being matched by the "*.txt" lookup in
  // CheckFileKeywords.
  DeleteFileA(file.c_str());
  RemoveDirectoryA(sub.c_str());
}

// One call through the DLL, its block padded as a host pads it.
std::string Call(FuncProcFunction func_proc, std::initializer_list<std::string> words) {
  std::string block;
  for (const std::string& word : words) block += word + '\0';
  block.append(9, '\0');
  return func_proc(block.data());
}

// SETFILEDT and GETFILEDT of the DLL on a real file: the local time set is
// the local time read, the odd second brought down.
void CheckFileKeywords(FuncProcFunction func_proc, const std::string& folder) {
  const std::string file = folder + "\\report.txt";
  Check(WriteText(file, "report"), "set up the file");
  Check(Call(func_proc, {"SETFILEDT", file, "2005", "8", "26", "14", "30", "45"}) == "0",
        "SETFILEDT on a file");
  // 14:30:45 is kept as 14:30:44, which is 52244 of the day's 86400 seconds, or 0.6046759259.
  Check(Call(func_proc, {"GETFILEDT", file}) == "38590.6046759259", "GETFILEDT reads it back");
  Check(Call(func_proc, {"GETFILEDT", folder + "\\*.txt"}) == "38590.6046759259",
        "GETFILEDT with a wildcard");
  // The keyword in small letters must be understood too; a folder has no file time to give, so the
  // answer is empty.
  Check(Call(func_proc, {"getfiledt", folder}) == "", "GETFILEDT of a folder");
  Check(Call(func_proc, {"SETFILEDT", file, "1979", "12", "31", "0", "0", "0"}) != "0",
        "SETFILEDT with a year that has no packed form");
  Check(Call(func_proc, {"GETFILEDT", file}) == "38590.6046759259",
        "a refused SETFILEDT leaves the time");
  // 2107 is 1980 + 127, the highest year that seven bits hold. Second 59 comes down to 58, so the
  // time read back is 86398 of 86400 seconds into the day.
  Check(Call(func_proc, {"SETFILEDT", file, "2107", "12", "31", "23", "59", "59"}) == "0" &&
            Call(func_proc, {"GETFILEDT", file}) == "75971.9999768518",
        "the last packed moment");
  Check(Call(func_proc, {"SETFILEDT", folder + "\\missing.txt", "2005", "8", "26"}) == "2",
        "SETFILEDT on a missing file answers ERROR_FILE_NOT_FOUND");
  Check(ReadText(file) == "report", "the contents are untouched");

  // Failed file calls leave the host's last error and errno as they were.
  SetLastError(4242);
  // Two unlikely and different values, so that a change to either, or one copied over the other,
  // is noticed.
  errno = 4343;
  // Three ways to fail: a lookup without a match, an open of a missing file, and a wildcard in a
  // missing folder.
  Call(func_proc, {"GETFILEDT", folder + "\\missing.txt"});
  Call(func_proc, {"SETFILEDT", folder + "\\missing.txt", "2005", "8", "26"});
  Call(func_proc, {"GETFILEDT", folder + "\\missing\\*.txt"});
  // Both values are read before the first Check, since printing a failure may change them.
  const DWORD last_error = GetLastError();
  const int error_number = errno;
  Check(last_error == 4242, "the host's last error is kept", last_error, 4242);
  Check(error_number == 4343, "the host's errno is kept", error_number, 4343);
  DeleteFileA(file.c_str());
}

// Calls on several threads at once each get their own answer.
struct ThreadCalls {
  FuncProcFunction func_proc;
  int index;
  int wrong;
};

DWORD WINAPI CallOnThread(void* argument) {
  auto* calls = static_cast<ThreadCalls*>(argument);
  const FuncProcFunction func_proc = calls->func_proc;
  for (int i = 0; i < 4000; ++i) {
    bool right = true;
    // The index shifts the threads against each other, so that different calls tend to overlap: at
    // i = 0 thread 0 asks for WEEKNO and thread 3 for JULIAN. In 4,000 turns a thread makes each
    // of the five calls 800 times.
    switch ((i + calls->index) % 5) {
      case 0:
        right = Call(func_proc, {"WEEKNO", "2005", "8", "26"}) == "34";
        break;
      case 1:
        right = Call(func_proc, {"ENCODEDT", "2005", "8", "26", "13", "45", "30", "250"}) ==
                "38590.5732667824";
        break;
      case 2:
        // The reverse of the ENCODEDT call: 0.5732667824 of a day is 49530.24999936 seconds, which
        // must round to 13:45:30 and 250 milliseconds.
        right = Call(func_proc, {"DECODETIME", "38590.5732667824"}) == "13|45|30|250";
        break;
      case 3:
        right = Call(func_proc, {"JULIAN", "2005", "8", "26", "12", "0", "0", "0", "MODIF"}) ==
                "53608.5";
        break;
      default:
        // The difference, 2e308, is beyond the largest double, so the call fails with an empty
        // answer. A text left over from another call would show up here.
        right = Call(func_proc, {"DIFF", "DAYS", "1e308", "-1e308"}).empty();
        break;
    }
    if (!right) ++calls->wrong;
  }
  return 0;
}

void CheckThreads(FuncProcFunction func_proc) {
  ThreadCalls calls[6];
  HANDLE threads[6];
  int started = 0;
  for (int t = 0; t < 6; ++t) {
    calls[t] = {func_proc, t, 0};
    threads[t] = CreateThread(nullptr, 0, CallOnThread, &calls[t], 0, nullptr);
    if (threads[t] != nullptr) ++started;
  }
  Check(started == 6, "six threads started", started, 6);
  WaitForMultipleObjects(static_cast<DWORD>(started), threads, TRUE, INFINITE);
  int wrong = 0;
  for (int t = 0; t < started; ++t) {
    wrong += calls[t].wrong;
    CloseHandle(threads[t]);
  }
  Check(wrong == 0, "every answer on six threads at once is its own", wrong, 0);
}

void CheckReadings(Win32Platform& platform) {
  const LocalClockReading now = platform.ReadLocalClock();
  Check(now.year >= 2000 && now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31 &&
            now.hour <= 23 && now.minute <= 59 && now.second <= 59 && now.millisecond <= 999,
        "the local clock's fields lie in range");

  // The zone record matches GetTimeZoneInformation's own.
  TIME_ZONE_INFORMATION information{};
  // The answer tells which part of the year is in force, and is compared with the record's period
  // along with the three biases.
  const DWORD period = GetTimeZoneInformation(&information);
  const TimeZoneRecord zone = platform.ReadTimeZone();
  Check(period != TIME_ZONE_ID_INVALID && zone.bias == information.Bias &&
            zone.daylight_bias == information.DaylightBias &&
            zone.standard_bias == information.StandardBias &&
            static_cast<DWORD>(zone.period) == period,
        "the zone record", zone.bias, information.Bias);

  // The separator is the locale's one character, or "." when it has none.
  char expected[8] = {};
  // The length counts the terminating NUL, so 2 means a separator of exactly one character; a
  // longer one, or a failure with length 0, makes "." the expected answer.
  const int length = GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, expected, sizeof(expected));
  const char separator = platform.LocaleDecimalSeparator();
  Check(separator == (length == 2 ? expected[0] : '.'), "the locale's decimal separator", separator,
        expected[0]);

  const uint32_t before = platform.TickCount();
  platform.Pause(0);
  // Unsigned subtraction stays right when the count wraps: from 0xFFFFFFF0 to 0x10 gives 32. A
  // count that ran backwards by 1 would give 4294967295 and fail.
  Check(platform.TickCount() - before < 60000u, "the tick count runs on");
}

}  // namespace

// The host's zone by name: the Windows zone the system is set to (Wine
// picks one with the rules of TZ, Europe/Berlin here, and may name it
// "Central Europe Standard Time" rather than "W. Europe Standard Time"),
// mapped to a tz zone whose offsets are the host's; and the built-in data's
// version, since the DLL has no other.
void CheckLocalZone(FuncProcFunction func_proc) {
  const std::string local = Call(func_proc, {"LOCALZONE"});
  Check(!local.empty(), "LOCALZONE names the host's zone");
  // Passes just on a system set to a zone one hour east of GMT with summer time. In the day count
  // that ENCODEDT answers, 46037.5 is noon on 15 January 2026 and 46204.5 noon on 1 July 2026; the
  // offsets are in seconds.
  Check(Call(func_proc, {"ZONEOFFSET", "46037.5", local}) == "3600",
        "the host's zone is an hour east of GMT in winter");
  Check(Call(func_proc, {"ZONEOFFSET", "46204.5", local}) == "7200", "and two hours in summer");
  // Only the length is tested, so newer built-in data does not break the check.
  Check(Call(func_proc, {"ZONEVERSION"}).size() >= 5, "ZONEVERSION names the built-in data");
}

// Returns 0 when every check passed, and 1 when one failed or the folder could not be made.
int RunPlatformChecks(FuncProcFunction func_proc) {
  Win32Platform platform;
  char temp[MAX_PATH] = {};
  const DWORD length = GetTempPathA(sizeof(temp), temp);
  // GetTempPathA answers 0 on failure and the size it needs when the buffer is too small, so both
  // ends are tested. The path it gives ends in a backslash, which is why the name is appended
  // directly.
  if (length == 0 || length >= sizeof(temp)) {
    std::fprintf(stderr, "kalendro-host: no temporary folder\n");
    return 1;
  }
  char name[64];
  // The process id and tick count keep runs apart; should the name exist all the same,
  // CreateDirectoryA fails and the run stops before touching that folder.
  std::snprintf(name, sizeof(name), "kalendro-checks-%lu-%lu", GetCurrentProcessId(),
                GetTickCount());
  const std::string folder = std::string(temp) + name;
  if (!CreateDirectoryA(folder.c_str(), nullptr)) {
    std::fprintf(stderr, "kalendro-host: cannot create %s\n", folder.c_str());
    return 1;
  }
  CheckFileTimes(platform, folder);
  CheckFileKeywords(func_proc, folder);
  RemoveDirectoryA(folder.c_str());
  CheckThreads(func_proc);
  CheckReadings(platform);
  CheckLocalZone(func_proc);
  return tally.Finish();
}

}  // namespace kalendro::winhost
