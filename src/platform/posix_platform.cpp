#include "platform/posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "civil/civil.h"

namespace kalendro {
namespace {

// ---------------------------------------------------------------------
// The zone the environment selects.
//
// glibc's localtime_r keeps the zone it loaded first and never looks at TZ
// or the zone file again; tzset() reloads, but with TZ unset it copies the
// zone file's name onto the heap and checks the file on every call. So the
// zone counts as "read afresh" when it is reloaded whenever its selection
// may have changed: TZ's text differs from the text seen at the last
// reload, or, with TZ unset, the system zone file has another identity,
// size or modification time. In between, the check costs a getenv and a
// compare (or a stat) and allocates nothing. A zone file replaced under an
// unchanged TZ is not seen, as glibc's own tzset does not see it.

constexpr char kSystemZoneFile[] = "/etc/localtime";

struct ZoneSelection {
  bool loaded = false;
  bool from_tz = false;  // TZ was set at the last reload
  bool tz_kept = false;  // and its text fitted into `tz`
  char tz[256] = {};
  bool file_present = false;  // with TZ unset: the zone file's state
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
};

// The periods of one local year of the loaded zone, as runs of moments
// with the same daylight flag and offset.
//
// Whether the zone has daylight time in a year, and the standard offset
// while daylight time is in effect, are facts of the whole year: the year
// is read from the C library a day apart (366 conversions), once per zone
// selection and year, and every later reading of that year only looks the
// moment up. A reload of the zone starts afresh. glibc's own daylight and
// timezone variables cannot stand in: they change with every conversion
// past the zone's last transition.
struct PeriodRun {
  time_t start = 0;  // the first probe of the run
  time_t end = 0;    // its last probe
  long seconds_east = 0;
  bool daylight = false;
};

struct YearPeriods {
  static constexpr int kMaxRuns = 32;
  bool valid = false;
  int year = 0;  // tm_year
  int count = 0;
  PeriodRun runs[kMaxRuns];
};

// The zone selection seen last and the periods read since, kept per
// thread: the C library's zone (tzset, localtime_r) is process-wide and
// locked inside the C library, but these records are not, and a thread
// that finds the selection changed reloads for itself.
thread_local YearPeriods loaded_year_periods;

YearPeriods& LoadedYearPeriods() {
  return loaded_year_periods;
}

// The C library locks its zone inside, but tzset and mktime (which reloads
// the zone as tzset does) free and allocate its copy of TZ; this lock
// orders them across threads for tools that cannot see the C library's
// own lock.
// A plain POSIX mutex: the C++ one reports a failure to lock by throwing,
// and nothing in the library may throw.
pthread_mutex_t zone_reload_lock = PTHREAD_MUTEX_INITIALIZER;

class ZoneReloadHold {
 public:
  ZoneReloadHold() { pthread_mutex_lock(&zone_reload_lock); }
  ~ZoneReloadHold() { pthread_mutex_unlock(&zone_reload_lock); }
  ZoneReloadHold(const ZoneReloadHold&) = delete;
  ZoneReloadHold& operator=(const ZoneReloadHold&) = delete;
};

void ReloadZone() {
  {
    const ZoneReloadHold hold;
    tzset();
  }
  LoadedYearPeriods().valid = false;
}

thread_local ZoneSelection last_selection;

void ReloadZoneIfChanged() {
  ZoneSelection& last = last_selection;
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    if (last.loaded && last.from_tz && last.tz_kept && std::strcmp(last.tz, tz) == 0) return;
    ReloadZone();
    const size_t length = std::strlen(tz);
    last.loaded = true;
    last.from_tz = true;
    last.tz_kept = length < sizeof(last.tz);
    if (last.tz_kept) std::memcpy(last.tz, tz, length + 1);
    return;
  }
  struct stat file {};
  const bool present = stat(kSystemZoneFile, &file) == 0;
  if (last.loaded && !last.from_tz && present == last.file_present &&
      (!present || (file.st_dev == last.device && file.st_ino == last.inode &&
                    file.st_size == last.size && file.st_mtim.tv_sec == last.modified.tv_sec &&
                    file.st_mtim.tv_nsec == last.modified.tv_nsec))) {
    return;
  }
  ReloadZone();
  last.loaded = true;
  last.from_tz = false;
  last.file_present = present;
  last.device = present ? file.st_dev : 0;
  last.inode = present ? file.st_ino : 0;
  last.size = present ? file.st_size : 0;
  last.modified = present ? file.st_mtim : timespec{};
}

constexpr time_t kSecondsPerDay = 24 * 60 * 60;

// The runs of the local year that holds `moment` (whose fields are
// `at_moment`). A run shorter than a day between two probes can be missed;
// current zone data has none. Runs past kMaxRuns are left out.
const YearPeriods& PeriodsOfYear(time_t moment, const tm& at_moment) {
  YearPeriods& periods = LoadedYearPeriods();
  if (periods.valid && periods.year == at_moment.tm_year) return periods;
  periods.valid = true;
  periods.year = at_moment.tm_year;
  periods.count = 0;
  // From a day before the year's first local midnight (offsets shift it
  // by hours at most) to a day after its last.
  const time_t into_year = static_cast<time_t>(at_moment.tm_yday) * kSecondsPerDay +
                           at_moment.tm_hour * 3600 + at_moment.tm_min * 60 + at_moment.tm_sec;
  for (time_t probe = moment - into_year - kSecondsPerDay;; probe += kSecondsPerDay) {
    tm fields{};
    if (localtime_r(&probe, &fields) == nullptr) break;
    if (fields.tm_year < at_moment.tm_year) continue;
    if (fields.tm_year > at_moment.tm_year) break;
    const bool daylight = fields.tm_isdst > 0;
    PeriodRun* last = periods.count > 0 ? &periods.runs[periods.count - 1] : nullptr;
    if (last != nullptr && last->daylight == daylight && last->seconds_east == fields.tm_gmtoff) {
      last->end = probe;
    } else if (periods.count < YearPeriods::kMaxRuns) {
      periods.runs[periods.count++] = PeriodRun{probe, probe, fields.tm_gmtoff, daylight};
    }
  }
  return periods;
}

// Of the runs of the other period than the one of `moment`, the offset
// (seconds east) of the one nearest to it; false when the year has none.
bool NearestOtherPeriod(const YearPeriods& periods, time_t moment, bool daylight_now,
                        long* seconds_east) {
  bool found = false;
  time_t nearest = 0;
  for (int i = 0; i < periods.count; ++i) {
    const PeriodRun& run = periods.runs[i];
    if (run.daylight == daylight_now) continue;
    const time_t distance = moment < run.start ? run.start - moment
                            : moment > run.end ? moment - run.end
                                               : 0;
    if (!found || distance < nearest) {
      found = true;
      nearest = distance;
      *seconds_east = run.seconds_east;
    }
  }
  return found;
}

// Minutes west of Greenwich for an offset in seconds east (tm_gmtoff).
// Current offsets are whole minutes; an old local mean time is cut to
// its whole minutes.
int32_t MinutesWest(long seconds_east) {
  return static_cast<int32_t>(-seconds_east / 60);
}

// ---------------------------------------------------------------------
// File times.

// True when the fields name a moment of the calendar (any year).
bool FieldsFormDateTime(const FatFields& f) {
  return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= MonthLength(f.year, f.month) &&
         f.hour >= 0 && f.hour < 24 && f.minute >= 0 && f.minute < 60 && f.second >= 0 &&
         f.second < 60;
}

// The local time of `moment` by the zone's rules for that moment, packed;
// false when its year lies outside 1980 to 2107. The packed form keeps even
// seconds: an odd second is brought down to the one below it and the part
// of a second dropped, as the FAT time stamp itself does.
bool PackLocalTime(time_t moment, PackedFileTime* packed) {
  ReloadZoneIfChanged();
  tm local{};
  if (localtime_r(&moment, &local) == nullptr) return false;
  const int year = local.tm_year + 1900;
  if (year < kFirstFatYear || year > kLastFatYear) return false;
  // A leap second (tm_sec 60) counts as the last second of its minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  *packed =
      PackFatDateTime({year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second});
  return true;
}

// The fields of a packed local time; false when they form no date and time
// (the packed value 0, which years outside 1980 to 2107 give, among them).
bool UnpackLocalTime(PackedFileTime packed, tm* local) {
  const FatFields fields = UnpackFatDateTime(packed);
  if (!FieldsFormDateTime(fields)) return false;
  *local = tm{};
  local->tm_year = fields.year - 1900;
  local->tm_mon = fields.month - 1;
  local->tm_mday = fields.day;
  local->tm_hour = fields.hour;
  local->tm_min = fields.minute;
  local->tm_sec = fields.second;
  local->tm_isdst = -1;  // by the zone's rules for that date
  return true;
}

// True when the `length` bytes at `text` match the star-free pattern
// bytes at `pattern`, where ? stands for any one byte.
bool SegmentMatches(const char* pattern, const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (pattern[i] != '?' && pattern[i] != text[i]) return false;
  }
  return true;
}

// The part before the first * must start the name and the part after the
// last * must end it, so a pattern with one star (the usual "*.txt" or
// "name*") costs time linear in the name. Each run between two stars is
// then found at its leftmost place after the one before, which is where a
// match is if there is one; searched naively, this costs at most the
// name's length times the run's length per run, and so at most the
// product of the name's and the pattern's lengths in all.
}  // namespace

bool WildcardMatches(const char* pattern, const char* name) {
  const size_t pattern_length = std::strlen(pattern);
  const size_t name_length = std::strlen(name);
  const auto* first_star = static_cast<const char*>(std::memchr(pattern, '*', pattern_length));
  if (first_star == nullptr) {
    return pattern_length == name_length && SegmentMatches(pattern, name, name_length);
  }
  const auto head = static_cast<size_t>(first_star - pattern);
  const char* last_star = pattern + pattern_length - 1;
  while (*last_star != '*') --last_star;
  const auto tail = static_cast<size_t>(pattern + pattern_length - (last_star + 1));
  if (name_length < head + tail || !SegmentMatches(pattern, name, head) ||
      !SegmentMatches(last_star + 1, name + name_length - tail, tail)) {
    return false;
  }
  const char* text = name + head;
  const char* const text_end = name + name_length - tail;
  for (const char* run = first_star + 1; run < last_star;) {
    if (*run == '*') {
      ++run;
      continue;
    }
    const char* run_end = run;
    while (*run_end != '*') ++run_end;  // last_star ends every run
    const auto length = static_cast<size_t>(run_end - run);
    for (;; ++text) {
      if (static_cast<size_t>(text_end - text) < length) return false;
      if (SegmentMatches(run, text, length)) break;
    }
    text += length;
    run = run_end;
  }
  return true;
}

namespace {

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

constexpr size_t kNameBufferSize = NAME_MAX + 1;

// Of the entries of the open directory that match `pattern` and whose
// status can be read, the first in byte order of their names, with its
// status. "." and ".." never match: they are the directory itself and its
// parent, not entries a search is after. An entry whose status cannot be
// read (a dangling link, a link loop, an entry removed since the directory
// was read) is passed over and the search goes on with the next match.
// One pass reads the directory; only a match that comes before the best
// one so far costs a stat.
bool FirstMatchingEntry(int directory, const char* pattern, struct stat* found_status) {
  alignas(8) char entries[8192];
  char first[kNameBufferSize];
  bool found = false;
  for (;;) {
    const ssize_t filled = getdents64(directory, entries, sizeof(entries));
    if (filled == 0) return found;
    if (filled < 0) return false;  // an unreadable directory matches nothing
    for (ssize_t at = 0; at < filled;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (IsDotOrDotDot(name) || !WildcardMatches(pattern, name)) continue;
      if (found && std::strcmp(name, first) >= 0) continue;  // strcmp orders by unsigned byte
      const size_t length = std::strlen(name);
      if (length >= sizeof(first)) continue;
      struct stat status {};
      if (fstatat(directory, name, &status, 0) != 0) continue;
      std::memcpy(first, name, length + 1);
      *found_status = status;
      found = true;
    }
  }
}

}  // namespace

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

TimeZoneRecord ZoneRecordAt(time_t moment) {
  ReloadZoneIfChanged();
  tm at_moment{};
  if (localtime_r(&moment, &at_moment) == nullptr) {
    return TimeZoneRecord{0, 0, 0, ZonePeriod::kInvalid};
  }
  const bool daylight_now = at_moment.tm_isdst > 0;
  long other_offset = 0;
  const bool other_found =
      NearestOtherPeriod(PeriodsOfYear(moment, at_moment), moment, daylight_now, &other_offset);
  TimeZoneRecord record;
  record.standard_bias = 0;
  if (daylight_now) {
    // In daylight time the standard offset is that of the nearest standard
    // time of the same local year. A year all in daylight time has none:
    // its daylight offset then counts as standard (DaylightBias 0).
    const long standard_east = other_found ? other_offset : at_moment.tm_gmtoff;
    record.bias = MinutesWest(standard_east);
    record.daylight_bias = MinutesWest(at_moment.tm_gmtoff) - record.bias;
    record.period = ZonePeriod::kDaylight;
  } else {
    record.bias = MinutesWest(at_moment.tm_gmtoff);
    record.daylight_bias = other_found ? MinutesWest(other_offset) - record.bias : 0;
    record.period = other_found ? ZonePeriod::kStandard : ZonePeriod::kUnknown;
  }
  return record;
}

TimeZoneRecord PosixPlatform::ReadTimeZone() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return ZoneRecordAt(now.tv_sec);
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
  // Fields that form no moment are refused, never normalised into another
  // one (timegm would read 0 January as 31 December).
  if (!FieldsFormDateTime({time.year, time.month, time.day, time.hour, time.minute, time.second}) ||
      time.milliseconds > 999) {
    return false;
  }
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

namespace {

// The name of the numeric locale the environment selects, as the C
// library picks it: LC_ALL, then LC_NUMERIC, then LANG, the first that is
// set and not empty; "C" when none is.
const char* NumericLocaleOfEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "C";
}

// The C locale under its names, whose separator is "." by definition.
// Loading it would read the locale alias file, which costs more than the
// rest of a single call from the command line.
bool IsCLocale(const char* name) {
  for (const char* c_name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) {
    if (std::strcmp(name, c_name) == 0) return true;
  }
  return false;
}

}  // namespace

char DecimalSeparatorOfLocale(const char* name) {
  if (IsCLocale(name[0] == '\0' ? NumericLocaleOfEnvironment() : name)) return '.';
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

// A path whose last component holds * or ? is a search of the directory
// before it (literal, "." when there is none); any other path names one
// entry. Symbolic links are followed, so the time read is the one
// SetFileLastWrite sets; a dangling link matches nothing, and a search
// passes over it to the next match.
FileLookup PosixPlatform::FindFileLastWrite(const char* path, PackedFileTime* packed) {
  if (path == nullptr || path[0] == '\0') return FileLookup::kNoMatch;
  const char* slash = std::strrchr(path, '/');
  const char* pattern = slash != nullptr ? slash + 1 : path;
  struct stat entry {};
  if (std::strpbrk(pattern, "*?") == nullptr) {
    if (stat(path, &entry) != 0) return FileLookup::kNoMatch;
  } else {
    char directory[PATH_MAX];
    if (slash == nullptr) {
      std::memcpy(directory, ".", 2);
    } else {
      // The root keeps its slash: "/x*" searches "/".
      const auto length = static_cast<size_t>(slash == path ? 1 : slash - path);
      if (length >= sizeof(directory)) return FileLookup::kNoMatch;
      std::memcpy(directory, path, length);
      directory[length] = '\0';
    }
    const int searched = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (searched < 0) return FileLookup::kNoMatch;
    const bool found = FirstMatchingEntry(searched, pattern, &entry);
    close(searched);
    if (!found) return FileLookup::kNoMatch;
  }
  if (S_ISDIR(entry.st_mode)) return FileLookup::kDirectory;
  return PackLocalTime(entry.st_mtim.tv_sec, packed) ? FileLookup::kFound
                                                     : FileLookup::kNotPackable;
}

namespace {

// "/proc/self/fd/N" for descriptor `file`, in `name`.
void DescriptorLinkName(int file, char (&name)[32]) {
  static constexpr char kPrefix[] = "/proc/self/fd/";
  std::memcpy(name, kPrefix, sizeof(kPrefix) - 1);
  char digits[12];
  int count = 0;
  auto value = static_cast<unsigned>(file);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  size_t at = sizeof(kPrefix) - 1;
  while (count > 0) name[at++] = digits[--count];
  name[at] = '\0';
}

// `at(directory, name, flags)`, one of the *at calls, applied to the file
// that `file` (an O_PATH descriptor) is open on: 0 or the call's errno.
//
// faccessat (through faccessat2) and utimensat take the descriptor itself
// with AT_EMPTY_PATH since Linux 5.8. An older kernel, or a C library
// without faccessat2, refuses the flag with EINVAL; there the file is
// named by its /proc/self/fd link, which the kernel resolves to the
// descriptor's file, never to whatever the path names now. That fallback
// needs /proc mounted (without it the answer is ENOENT).
template <typename AtCall>
int32_t OnDescriptor(int file, int flags, AtCall at) {
  if (at(file, "", flags | AT_EMPTY_PATH) == 0) return 0;
  if (errno != EINVAL) return errno;
  char name[32];
  DescriptorLinkName(file, name);
  return at(AT_FDCWD, name, flags) == 0 ? 0 : errno;
}

int32_t NotRegularFileCode(const struct stat& status) {
  return S_ISDIR(status.st_mode) ? EISDIR : ENXIO;
}

// SetFileLastWrite on the file that `file` (an O_PATH descriptor) is open
// on.
int32_t SetLastWriteThrough(int file, PackedFileTime packed) {
  struct stat status {};
  if (fstat(file, &status) != 0) return errno;  // O_PATH descriptors since Linux 3.6
  if (!S_ISREG(status.st_mode)) return NotRegularFileCode(status);
  // The caller must be allowed to write the file, as an open for writing
  // would require (before the time itself is looked at).
  const int32_t refused = OnDescriptor(file, AT_EACCESS, [](int at, const char* name, int flags) {
    return faccessat(at, name, W_OK, flags);
  });
  if (refused != 0) return refused;
  tm local{};
  if (!UnpackLocalTime(packed, &local)) return EINVAL;
  errno = 0;
  time_t moment = 0;
  {
    const ZoneReloadHold hold;
    moment = mktime(&local);
  }
  if (moment == static_cast<time_t>(-1)) return errno != 0 ? errno : EOVERFLOW;
  const timespec times[2] = {{0, UTIME_OMIT}, {moment, 0}};
  return OnDescriptor(file, 0, [&times](int at, const char* name, int flags) {
    return utimensat(at, name, times, flags);
  });
}

}  // namespace

// Only a regular file has its time set: a directory answers EISDIR and
// anything else (a FIFO, a socket, a device) ENXIO, and nothing, not even
// the regular file, is opened for reading or writing. The path is resolved
// once, links followed, into an O_PATH descriptor, which reaches the inode
// without running its open: no FIFO reader or writer is woken or sees an
// end of file, no device driver is called (a read-only open would make the
// call a FIFO's reader for a moment and run a device's open). Everything
// after goes through that descriptor, so a name swapped or replaced
// meanwhile changes nothing: the file examined is the file whose time is
// set. The caller must be allowed to write it, and the system then lets
// only its owner (or a privileged process) set an explicit time. The
// packed local time becomes a moment by the zone's rules for that date
// (mktime, tm_isdst -1: glibc reads a time the clock skips forward with
// the offset before the change, a time that occurs twice as its later,
// standard-time occurrence). Only the last-write time changes; the access
// time is left as it is.
int32_t PosixPlatform::SetFileLastWrite(const char* path, PackedFileTime packed) {
  const int file = open(path, O_PATH | O_CLOEXEC);
  if (file < 0) return errno;
  const int32_t code = SetLastWriteThrough(file, packed);
  close(file);
  return code;
}

Platform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}

namespace {

// string_view::starts_with, whose libstdc++ form goes through substr and
// so may call what throws where the compiler does not fold it away.
bool BeginsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && std::memcmp(text.data(), start.data(), start.size()) == 0;
}

}  // namespace

std::string_view ZoneNameOfSetting(std::string_view setting) {
  if (!setting.empty() && setting.front() == ':') setting.remove_prefix(1);
  constexpr std::string_view kDirectory = "zoneinfo/";
  if (const size_t at = setting.rfind(kDirectory); at != std::string_view::npos) {
    setting.remove_prefix(at + kDirectory.size());
    for (const std::string_view variant : {"posix/", "right/"}) {
      if (BeginsWith(setting, variant)) setting.remove_prefix(variant.size());
    }
    return setting;
  }
  // A path outside any zoneinfo folder names no zone we could tell.
  if (!setting.empty() && (setting.front() == '/' || setting.front() == '.')) return {};
  return setting;
}

ZoneFileRead PosixPlatform::ReadZoneFile(const char* name, unsigned char* out, size_t capacity) {
  ZoneFileRead result;
  if (!IsZoneFileName(name)) return result;
  if (const char* choice = std::getenv("KALENDRO_TZDATA");
      choice != nullptr && std::strcmp(choice, "embedded") == 0) {
    return result;
  }
  const char* directory = std::getenv("TZDIR");
  if (directory == nullptr || directory[0] == '\0') directory = "/usr/share/zoneinfo";
  char path[PATH_MAX];
  const size_t directory_length = std::strlen(directory);
  const size_t name_length = std::strlen(name);
  if (directory_length + 1 + name_length >= sizeof(path)) return result;
  std::memcpy(path, directory, directory_length);
  path[directory_length] = '/';
  std::memcpy(path + directory_length + 1, name, name_length + 1);

  // Non-blocking, so that a FIFO put in the directory cannot hold the call.
  const int file = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0) return result;
  struct stat status {};
  if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0) {
    result.found = true;
    result.size = static_cast<size_t>(status.st_size);
    while (result.read < capacity && result.read < result.size) {
      const ssize_t got = read(file, out + result.read, capacity - result.read);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      result.read += static_cast<size_t>(got);
    }
  }
  close(file);
  return result;
}

size_t PosixPlatform::LocalZoneName(char* out, size_t capacity) {
  std::string_view name;
  char link[PATH_MAX];
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    name = ZoneNameOfSetting(tz);
  } else {
    const ssize_t length = readlink(kSystemZoneFile, link, sizeof(link));
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(link)) return 0;
    name = ZoneNameOfSetting(std::string_view(link, static_cast<size_t>(length)));
  }
  if (name.empty() || name.size() > capacity) return 0;
  std::memcpy(out, name.data(), name.size());
  return name.size();
}

}  // namespace kalendro
