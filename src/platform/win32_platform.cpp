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

#include <cstdint>
#include <initializer_list>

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

ZoneFileRead Win32Platform::ReadZoneFile(const char*, unsigned char*, size_t) {
  return {};
}

size_t Win32Platform::LocalZoneName(char* out, size_t capacity) {
  DYNAMIC_TIME_ZONE_INFORMATION zone{};
  if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
  size_t length = 0;
  for (const WCHAR c : zone.TimeZoneKeyName) {
    if (c == 0) break;
    if (c > 127 || length == capacity) return 0;
    out[length++] = static_cast<char>(c);
  }
  return length;
}

namespace {

// The most UTF-16 units a host text may take: the answers are at most 511
// bytes, and so are the texts read.
constexpr int kHostTextUnits = 512;

UINT HostCodePage() {
  static const UINT code_page = GetACP();
  return code_page;
}

}  // namespace

bool Win32Platform::HostTextIsUtf8() {
  return HostCodePage() == CP_UTF8;
}

Result<size_t> Win32Platform::HostTextOfUtf8(std::string_view utf8, char* out, size_t capacity) {
  const UINT code_page = HostCodePage();
  if (code_page == CP_UTF8) return CopiedText(utf8, out, capacity);
  if (utf8.empty()) return size_t{0};
  if (utf8.size() > static_cast<size_t>(kHostTextUnits)) return Fault::kTextTooLong;
  WCHAR wide[kHostTextUnits];
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                        static_cast<int>(utf8.size()), wide, kHostTextUnits);
  if (units <= 0) return Fault::kNotInCodePage;
  const int room =
      capacity > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(capacity);
  BOOL defaulted = FALSE;
  // No best fit: a letter the code page lacks must fail, not become a
  // look-alike or "?". Some code pages refuse the flag; for them the text
  // is converted back, and any difference fails the same way.
  int bytes = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide, units, out, room, nullptr,
                                  &defaulted);
  bool checked = true;
  if (bytes == 0 && GetLastError() == ERROR_INVALID_FLAGS) {
    bytes = WideCharToMultiByte(code_page, 0, wide, units, out, room, nullptr, nullptr);
    checked = false;
  }
  if (bytes == 0) {
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? Fault::kTextTooLong
                                                       : Fault::kNotInCodePage;
  }
  if (defaulted != FALSE) return Fault::kNotInCodePage;
  if (!checked) {
    WCHAR back[kHostTextUnits];
    const int back_units =
        MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, out, bytes, back, kHostTextUnits);
    if (back_units != units) return Fault::kNotInCodePage;
    for (int i = 0; i < units; ++i) {
      if (back[i] != wide[i]) return Fault::kNotInCodePage;
    }
  }
  return static_cast<size_t>(bytes);
}

Result<size_t> Win32Platform::Utf8OfHostText(std::string_view text, char* out, size_t capacity) {
  const UINT code_page = HostCodePage();
  if (code_page == CP_UTF8) return CopiedText(text, out, capacity);
  if (text.empty()) return size_t{0};
  if (text.size() > static_cast<size_t>(kHostTextUnits)) return Fault::kTextTooLong;
  WCHAR wide[kHostTextUnits];
  const int units = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(),
                                        static_cast<int>(text.size()), wide, kHostTextUnits);
  if (units <= 0) return Fault::kNotInCodePage;
  const int room =
      capacity > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(capacity);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, units, out, room, nullptr, nullptr);
  if (bytes == 0) {
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? Fault::kTextTooLong
                                                       : Fault::kNotInCodePage;
  }
  return static_cast<size_t>(bytes);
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

namespace {

// What lies before each thread's block: its place on one of two lists, so
// that the library can free the blocks of threads still running when it
// is unloaded.
struct alignas(8) BlockHeader {
  BlockHeader* previous;
  BlockHeader* next;
  // For a block made after the thread's detach: a handle of the thread,
  // signaled once the thread has ended; null for a thread's first block.
  HANDLE late_thread;
};

struct BlockList {
  BlockHeader* first = nullptr;

  void Add(BlockHeader* header) {
    header->previous = nullptr;
    header->next = first;
    if (first != nullptr) first->previous = header;
    first = header;
  }
  void Remove(BlockHeader* header) {
    if (header->previous != nullptr) {
      header->previous->next = header->next;
    } else {
      first = header->next;
    }
    if (header->next != nullptr) header->next->previous = header->previous;
  }
};

// The lock is taken at a thread's first call and in the loader's
// notifications; what it guards asks for no other lock but the heap's.
SRWLOCK blocks_lock = SRWLOCK_INIT;
BlockList first_blocks;  // every thread's first block, under blocks_lock
BlockList late_blocks;   // blocks made after their thread's detach, likewise

class BlocksHold {
 public:
  BlocksHold() { AcquireSRWLockExclusive(&blocks_lock); }
  ~BlocksHold() { ReleaseSRWLockExclusive(&blocks_lock); }
  BlocksHold(const BlocksHold&) = delete;
  BlocksHold& operator=(const BlocksHold&) = delete;
};

BlockHeader* HeaderOf(void* block) {
  return static_cast<BlockHeader*>(block) - 1;
}

void FreeBlock(BlockHeader* header) {
  if (header->late_thread != nullptr) CloseHandle(header->late_thread);
  HeapFree(GetProcessHeap(), 0, header);
}

bool SlotAllocated() {
  return kThreadPointerSlot != TLS_OUT_OF_INDEXES;
}

}  // namespace

void* ThreadPointerFromSystem() {
  const DWORD error = GetLastError();
  void* const pointer = TlsGetValue(kThreadPointerSlot);
  SetLastError(error);
  return pointer;
}

void* MakeThreadBlock(size_t size) {
  if (!SlotAllocated()) return nullptr;
  const DWORD error = GetLastError();
  const bool let_go = reinterpret_cast<uintptr_t>(TlsGetValue(kThreadPointerSlot)) == kThreadLetGo;
  // A block made in the thread's exit, after its detach: the handle tells
  // a later detach when the thread has ended and its block may go.
  HANDLE late_thread = nullptr;
  if (let_go && DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                                &late_thread, SYNCHRONIZE, FALSE, 0) == FALSE) {
    SetLastError(error);
    return nullptr;
  }
  auto* const header = static_cast<BlockHeader*>(
      HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BlockHeader) + size));
  void* block = nullptr;
  if (header != nullptr) {
    header->late_thread = late_thread;
    block = header + 1;
    const BlocksHold hold;
    if (TlsSetValue(kThreadPointerSlot, block) != FALSE) {
      (let_go ? late_blocks : first_blocks).Add(header);
    } else {  // the slot's storage for this thread could not be made
      block = nullptr;
    }
  }
  if (block == nullptr) {
    if (header != nullptr) HeapFree(GetProcessHeap(), 0, header);
    if (late_thread != nullptr) CloseHandle(late_thread);
  }
  SetLastError(error);
  return block;
}

void LetThreadGo() {
  if (!SlotAllocated()) return;
  const DWORD error = GetLastError();  // for the detaches notified after this one
  void* const block = TlsGetValue(kThreadPointerSlot);
  const BlocksHold hold;
  if (HoldsThreadBlock(block)) {
    BlockHeader* const header = HeaderOf(block);
    (header->late_thread != nullptr ? late_blocks : first_blocks).Remove(header);
    FreeBlock(header);
  }
  TlsSetValue(kThreadPointerSlot, reinterpret_cast<void*>(kThreadLetGo));
  // The late blocks of threads that have ended since; a thread still
  // ending keeps its block until a later detach.
  for (BlockHeader* header = late_blocks.first; header != nullptr;) {
    BlockHeader* const next = header->next;
    if (WaitForSingleObject(header->late_thread, 0) == WAIT_OBJECT_0) {
      late_blocks.Remove(header);
      FreeBlock(header);
    }
    header = next;
  }
  SetLastError(error);
}

void ReleaseThreadBlocks() {
  if (!SlotAllocated()) return;
  {
    const BlocksHold hold;
    for (BlockList* list : {&first_blocks, &late_blocks}) {
      while (BlockHeader* const header = list->first) {
        list->Remove(header);
        FreeBlock(header);
      }
    }
  }
  TlsFree(kThreadPointerSlot);
}

}  // namespace kalendro
