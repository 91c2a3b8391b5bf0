#include "boundary/extension.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <new>
#include <span>

#include "core/arithmetic_model.h"
#include "kalendro/kalendro.h"
#include "keywords/keyword_call.h"
#include "keywords/keyword_lookup.h"
#include "keywords/keyword_table.h"
#include "platform/arithmetic_mode.h"
#include "platform/host_error_state.h"
#include "platform/thread_pointer.h"
#include "text/integer_reading.h"

namespace kalendro {
namespace {

// The text answered after a failure; it never changes.
constexpr char kEmptyAnswer[1] = "";

// The arguments left in the block after the handler's last draw.
void NoteUnusedArguments(const char* block, ArgumentCursor& rest, CallNotes& notes) {
  if (rest.at_end()) return;
  // Each string drawn, the keyword's included, ended in its NUL.
  const size_t strings = static_cast<size_t>(std::count(block, rest.position(), '\0'));
  std::string_view unused[16];
  size_t count = 0;
  while (!rest.at_end() && count < std::size(unused)) unused[count++] = rest.NextArgument();
  notes.UnusedArguments(strings - 1, std::span(unused, count));
}

void NoteUnknownKeyword(std::string_view text, CallNotes& notes) {
  std::string_view nearest[4];
  notes.UnknownKeyword(text, std::span(nearest, SuggestKeywords(text, nearest)));
}

// The failure text of a call whose operation failed, where drawing its
// arguments did not already say why: the fault's own words, with the
// arguments it concerns. `arguments` stands at the keyword's first
// argument.
[[gnu::cold, gnu::noinline]] void NoteOperationFailure(CallNotes& notes, const KeywordEntry& entry,
                                                       ArgumentCursor arguments, Fault fault) {
  if (notes.failure() != nullptr) return;
  switch (fault) {
    case Fault::kNoSuchDay: {
      // The fields with their names, as the operation read them.
      std::string_view names[kMaxArguments];
      int64_t values[kMaxArguments];
      size_t count = 0;
      for (const KeywordArgument& argument : entry.arguments()) {
        const std::string_view text = arguments.NextArgument();
        if (!IsDateTimeField(argument.kind) && argument.kind != ArgumentKind::kWeekday &&
            argument.kind != ArgumentKind::kOccurrence) {
          continue;
        }
        names[count] = argument.name;
        values[count++] = Low16(IntArgument(text).value());
      }
      notes.FailedFields(fault, std::span(names, count), std::span(values, count));
      return;
    }
    case Fault::kNoFileMatch:
    case Fault::kIsDirectory:
    case Fault::kNotPackable:
    case Fault::kNoSeparator:
    case Fault::kBadSeparator:
      // The text argument they concern.
      for (const KeywordArgument& argument : entry.arguments()) {
        const std::string_view text = arguments.NextArgument();
        if (argument.kind == ArgumentKind::kPath || argument.kind == ArgumentKind::kSeparator) {
          if (fault == Fault::kNoSeparator) break;
          notes.FailedArgument(fault, text);
          return;
        }
      }
      break;
    default:
      break;
  }
  notes.Failed(fault);
}

// For a failed call whose block ends before the keyword's last argument:
// how many it was given, which CallNotes weighs as a cause. An unbounded
// block has no end to tell.
[[gnu::cold, gnu::noinline]] void NoteMissingArguments(CallNotes& notes, const KeywordEntry& entry,
                                                       ArgumentCursor arguments) {
  if (!arguments.bounded()) return;
  size_t given = 0;
  while (given < entry.argument_count && !arguments.at_end()) {
    arguments.NextArgument();
    ++given;
  }
  if (given < entry.argument_count) notes.MissingArguments(entry.arguments(), given);
}

// A thread's state with its holiday counts, which the README gives as
// about 70 KB.
static_assert(sizeof(CallState) + sizeof(HolidayTallies) < 72 * 1024);

// Every call finds its thread's state through the thread pointer, which
// costs a few instructions where the runtime's own lookup of a library's
// thread-local data costs tens. The state is made at the thread's first
// call, once.
//
// On Linux it is a thread-local variable, which the C library frees only
// when the thread has ended, after every thread-exit destructor (a
// pthread key's, a thread_local object's, another library's) has run: a
// call from one of those still finds it whole.
//
// On Windows it is a block of the library's own (MakeThreadBlock), freed
// at the thread's detach. A library loaded before this one may still call
// from its own detach, later in the same thread's exit; the thread pointer
// then tells that the block is gone, and the call makes a second one,
// which lasts as long as the thread and is freed once it has ended (at
// another thread's detach after that, or when the library is unloaded).
// A state on the call's stack would not do: the answer must stay valid
// until the thread's next call, which in a thread's exit may come from
// another library's detach or never, so it outlives the call that gave
// it.
#if defined(_WIN32)
// The block holds the state and, after it, the counts of its holiday
// lists' years.
constexpr size_t kTalliesAt = (sizeof(CallState) + alignof(HolidayTallies) - 1) /
                              alignof(HolidayTallies) * alignof(HolidayTallies);
static_assert(alignof(CallState) <= 8 && alignof(HolidayTallies) <= 8,
              "MakeThreadBlock aligns to 8 bytes");
[[gnu::noinline, gnu::cold]] CallState* MakeThreadCallState() {
  void* const block = MakeThreadBlock(kTalliesAt + sizeof(HolidayTallies));
  if (block == nullptr) return nullptr;
  CallState* const state = ::new (block) CallState{};
  state->room.holiday_tallies = ::new (static_cast<char*>(block) + kTalliesAt) HolidayTallies{};
  state->error_number = &errno;
  return state;
}
#else
[[gnu::noinline, gnu::returns_nonnull]] CallState* MakeThreadCallState() {
  static thread_local CallState state{};
  // Zeros as it starts, so the C library gives each thread zeroed pages
  // for it, where a first value would make it an image copied into
  // every thread it starts, calling or not.
  static thread_local HolidayTallies tallies;
  state.room.holiday_tallies = &tallies;
  state.error_number = &errno;
  SetThreadPointer(&state);
  return &state;
}
#endif

inline CallState* ThisThreadState() {
  void* const state = ThreadPointer();
  if (HoldsThreadBlock(state)) [[likely]] {
    return static_cast<CallState*>(state);
  }
  return MakeThreadCallState();
}

}  // namespace

namespace {

// The room for the system's compiled zone files, read once per zone and
// kept while the library is loaded: every zone of the tz database takes
// about 475 KB in Debian's files, and a zone that does not fit answers
// from the embedded copy. Windows has no such files.
std::span<unsigned char> ZoneFileRoom() {
#if defined(_WIN32)
  return {};
#else
  alignas(16) static unsigned char room[size_t{1} << 20];
  return room;
#endif
}

}  // namespace

Extension& ProcessExtension() {
  static Extension extension(SystemPlatform(), ZoneFileRoom());
  return extension;
}

namespace {

// Reads the locale's separator when the library loads, not at the first
// call.
[[maybe_unused]] const Extension& kLoadedExtension = ProcessExtension();

}  // namespace

// The host gets back its floating-point mode and flags and its error
// state as it had them: a file keyword's failed system call leaves no
// trace.
const char* FuncProcBounded(const char* block, size_t size) {
  CallState* const state = ThisThreadState();
  if (state == nullptr) [[unlikely]] {
    return kEmptyAnswer;  // on Windows: no slot, or no memory for the state
  }
  const HostErrorState errors(*state->error_number);
  const ArithmeticModeGuard mode;
  return ProcessExtension().CallWithState(block, size, *state);
}

CallState* ThreadCallState() {
  return ThisThreadState();
}

const char* Extension::Call(const char* block, size_t size) {
  CallState* const state = ThisThreadState();
  if (state == nullptr) [[unlikely]] {
    return kEmptyAnswer;  // on Windows: no slot, or no memory for the state
  }
  return CallWithState(block, size, *state);
}

Extension::Extension(Platform& platform, std::span<unsigned char> zone_file_room)
    : platform_(platform),
      decimal_point_(platform.LocaleDecimalSeparator()),
      zone_sources_(zone_file_room) {}

// The call works on a copy of the separator and publishes a change only
// when it answers, so a failed call changes nothing and no thread sees a
// separator half-way through another thread's call.
inline const char* Extension::CallWithState(const char* block, size_t size, CallState& state) {
  // Two instances of one path: a host never takes notes, and its calls
  // then pay one test for the possibility.
  return state.notes == nullptr ? CallWith<false>(block, size, state)
                                : CallWith<true>(block, size, state);
}

// Inlined in CallWithState, so that a call without notes costs what it
// did before notes existed, but for the test that chooses this path.
template <bool kTakingNotes>
[[gnu::always_inline]] inline const char* Extension::CallWith(const char* block, size_t size,
                                                              CallState& state) {
  state.fault = Fault::kNone;
  if (block == nullptr) return kEmptyAnswer;
  const char separator_before = decimal_point_.load(std::memory_order_relaxed);
  CallNotes* const notes = kTakingNotes ? state.notes : nullptr;
  KeywordCall call(block, size, state.room, separator_before, platform_, zone_sources_, notes);
  if constexpr (kTakingNotes) notes->Begin();
  const ArgumentCursor at_keyword = call.arguments();
  const KeywordEntry* entry = DrawKeyword(call.arguments());
  if (entry != nullptr) {
    if constexpr (kTakingNotes) notes->set_keyword(entry->keyword);
    [[maybe_unused]] const ArgumentCursor at_arguments = call.arguments();
    const Fault fault = entry->handler(call);
    if (Failed(fault)) [[unlikely]] {
      // The answer so far is dropped, and so is a separator the call set.
      state.fault = fault;
      if constexpr (kTakingNotes) {
        NoteOperationFailure(*notes, *entry, at_arguments, fault);
        NoteMissingArguments(*notes, *entry, at_arguments);
      }
      return kEmptyAnswer;
    }
    if constexpr (kTakingNotes) NoteUnusedArguments(block, call.arguments(), *notes);
  } else if constexpr (kTakingNotes) {
    NoteUnknownKeyword(ArgumentCursor(at_keyword).NextArgument(), *notes);
  }
  if (call.decimal_point() != separator_before) {
    decimal_point_.store(call.decimal_point(), std::memory_order_relaxed);
  }
  return call.answer().Finish();
}

}  // namespace kalendro

// FuncProc here, beside the call path, so that the compiler makes one
// function of the whole call; the other entry points are in
// entry_points.cpp.
extern "C" KALENDRO_API const char* KALENDRO_CALL FuncProc(const char* block) {
  return kalendro::FuncProcBounded(block, kalendro::ArgumentCursor::kUnbounded);
}
