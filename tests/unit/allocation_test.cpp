// No keyword call allocates on the heap, on its way to an answer or to a
// failure.
//
// This file counts every heap allocation of the test binary: it replaces
// malloc and its relatives (operator new ends in malloc), or, in a
// sanitizer build where the sanitizer owns malloc, installs the
// sanitizer's allocation hook. Counting is switched on only around the
// calls under test.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "boundary/extension.h"
#include "keywords/keyword_table.h"
#include "names/date_names.h"
#include "names/name_case.h"
#include "platform/fake_platform.h"
#include "result_support.h"
#include "test_support.h"
#include "zone/zone_catalog.h"

#if defined(__SANITIZE_ADDRESS__)
#define KALENDRO_HEAP_OWNED_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALENDRO_HEAP_OWNED_BY_SANITIZER 1
#endif
#endif

namespace {

// Plain globals: the counting must itself allocate nothing.
bool counting = false;
size_t allocations = 0;

void CountOne() {
  if (counting) ++allocations;
}

}  // namespace

#ifdef KALENDRO_HEAP_OWNED_BY_SANITIZER
#include <sanitizer/allocator_interface.h>

namespace {
void MallocHook(const volatile void*, size_t) {
  CountOne();
}
void FreeHook(const volatile void*) {}
const bool kHookInstalled = __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook) != 0;
}  // namespace

#else
// glibc's allocator under its own names; the definitions below take the
// public names for the whole test binary.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size) {
  CountOne();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  CountOne();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
  CountOne();
  return __libc_realloc(pointer, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  CountOne();
  return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
  CountOne();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** result, size_t alignment, size_t size) {
  CountOne();
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) return 12;  // ENOMEM
  *result = pointer;
  return 0;
}
void free(void* pointer) {
  __libc_free(pointer);
}
}  // extern "C"

namespace {
const bool kHookInstalled = true;
}  // namespace
#endif

namespace kalendro {
namespace {

// Counts the allocations made while `call` runs.
template <typename Call>
size_t AllocationsDuring(Call&& call) {
  allocations = 0;
  counting = true;
  call();
  counting = false;
  return allocations;
}

TEST(AllocationTest, TheCounterSeesAllocations) {
  ASSERT_TRUE(kHookInstalled);
  // Stored in a volatile so that the compiler cannot elide the pair.
  static void* volatile kept = nullptr;
  const size_t seen = AllocationsDuring([] {
    kept = std::malloc(100);
    std::free(kept);
    std::string* text = new std::string(100, 'x');
    kept = text;
    delete text;
  });
  EXPECT_GE(seen, 2u);
}

// Further successful calls beside the records' examples, several with
// their date arguments empty (today, the current year).
const std::vector<std::vector<std::string_view>>& Calls() {
  static const std::vector<std::vector<std::string_view>> calls = {
      {"UPTIME"},
      {"WAIT", "1010"},
      {"WEEKNO", "2005", "8", "26"},
      {"WEEKNO", "", "", ""},
      {"WEEK1START", "2005"},
      {"WEEK1START", ""},
      {"WEEKDAY", "2005", "8", "26", "sun1"},
      {"WEEKDAYNO", "2005", "8", "26"},
      {"DAYOFYEAR", "", "", ""},
      {"MONTHDAYS", "2004", "2"},
      {"YEARDAYS", ""},
      {"LEAPYEAR", "2004"},
      {"ISENDOFMONTH", "2005", "2", "28"},
      {"VALIDDATE", "2005", "2", "29"},
      {"ENCODEDT", "2005", "8", "26", "14", "30", "44", "250"},
      {"ENCODEDATE", "2005", "8", "26"},
      {"DECODETIME", "38590.6046788194"},
      {"JULIAN", "2005", "8", "26", "12", "0", "0", "0", "MODIF"},
      {"UNIX", "2005", "8", "26", "14", "30", "44", "0"},
      {"UNIX2DT", "1125066644"},
      {"EASTERSUNDAY", "2005"},
      {"GOODFRIDAY", ""},
      {"ASHWDAY", "2005"},
      {"PALMSUNDAY", "2005"},
      {"ASCENSION", "2005"},
      {"WHITSUNDAY", "2005"},
      {"THANKSGIVING", "2005"},
      {"LABORDAY", ""},
      {"NTHDAY", "2005", "11", "5", "4"},
      {"INCTIME", "MONTHS", "1", "2005", "1", "31", "12", "0", "0", "0"},
      {"DIFF", "DAYS", "38590.5", "38000.25"},
      {"DIFF", "YEARS", "30000", "38590.5"},
      {"DIFFALL", "2010", "1", "1", "0", "0", "0", "0"},
      {"DIFFVDS", "30000.5", "38590.75"},
      {"GMTBIAS"},
      {"GMTDIFF"},
      {"GMTCURRENT"},
      {"GMT-LOCAL", "38590.5", "2GMT"},
      {"AGEATDATE", "25000", "38590"},
      {"ISDAYOFWEEK", "38590", "friday"},
      {"SETNEWDT", "2005", "8", "26", "14", "30", "0", "0"},
      {"GETFILEDT", "a.txt"},
      {"SETFILEDT", "a.txt", "2005", "8", "26", "14", "30", "44"},
      {"DECODEDATE", "38590.6046788194"},
      {"DECODEDT", "-1.25"},
      {"DT2ISO", "38590.6046788194"},
      {"DT2ISO", "38590", "week"},
      {"ISO2DT", "2005-08-26T14:30:44.250+02:00"},
      {"ISO2DT", "2005-W34-5"},
      {"ISOYEAR", "2021", "1", "3"},
      {"ISOYEAR", "", "", ""},
      {"LASTWEEKDAY", "2027", "5", "1"},
      {"WORKDAYS", "38590.5", "30000"},
      {"ADDWORKDAYS", "38591.5", "-1000"},
      {"SETDECSEP", ","},  // last: the texts above are written with "."
  };
  return calls;
}

// Every worked example of every record, each on the fake platform its
// examples describe: none allocates, whether it answers or fails (a
// failure is a returned value), and every keyword has at least one that
// answers, so a new keyword is covered by its record alone.
TEST(AllocationTest, NoRecordExampleAllocates) {
  ASSERT_TRUE(kHookInstalled);
  for (const KeywordEntry& entry : KeywordTable()) {
    size_t answered = 0;
    for (const KeywordExample& example : entry.examples()) {
      const std::string block = testing::ExampleBlock(entry, example);
      testing::FakeHost host;
      testing::PrepareExamplePlatform(host.platform);
      host.platform.pauses.reserve(1);
      host.platform.clock_settings.reserve(1);
      const size_t seen =
          AllocationsDuring([&] { host.extension().Call(block.data(), block.size()); });
      EXPECT_EQ(seen, 0u) << entry.keyword << " [" << example.arguments << "]";
      if (host.last_fault() == Fault::kNone) ++answered;
    }
    EXPECT_GT(answered, 0u) << entry.keyword << " has no example that answers";
  }
}

TEST(AllocationTest, NoKeywordCallAllocatesOnTheFakePlatform) {
  ASSERT_TRUE(kHookInstalled);
  FakePlatform platform;
  platform.files["a.txt"] = {false, 0x331A7416, {}};  // 26 August 2005 14:32:44
  // The fake records the outside effects it is asked for; room for them
  // is made beforehand, since that recording is the test's, not the call's.
  platform.pauses.reserve(Calls().size());
  platform.clock_settings.reserve(Calls().size());
  Extension extension(platform);
  for (const auto& words : Calls()) {
    std::string block;
    for (const std::string_view word : words) block.append(word).push_back('\0');
    const char* answer = nullptr;
    const size_t seen =
        AllocationsDuring([&] { answer = extension.Call(block.data(), block.size()); });
    EXPECT_EQ(seen, 0u) << words.front();
    EXPECT_EQ(extension.last_fault(), Fault::kNone) << words.front();
    (void)answer;
  }
}

// Taking notes allocates nothing either: each kind of note and failure
// text, with every keyword's calls as well.
TEST(AllocationTest, CallsWithNotesDoNotAllocate) {
  ASSERT_TRUE(kHookInstalled);
  FakePlatform platform;
  platform.files["a.txt"] = {false, 0x331A7416, {}};
  platform.pauses.reserve(Calls().size());
  platform.clock_settings.reserve(Calls().size());
  Extension extension(platform);
  const testing::NotesTaken taken(extension);
  const CallNotes& notes = taken.notes();
  std::vector<std::vector<std::string_view>> calls = Calls();
  // Failures, each with its text.
  calls.push_back({"ENCODEDATE", "1900", "2", "29"});
  calls.push_back({"ENCODEDT", "2005", "8", "26", "24", "0", "0", "0"});
  calls.push_back({"NTHDAY", "2005", "8", "4", "5"});
  calls.push_back({"EASTERSUNDAY", "10000"});
  calls.push_back({"WAIT", "x"});
  calls.push_back({"GETFILEDT", "missing.txt"});
  calls.push_back({"LEAPYAER", "2024"});
  calls.push_back({"INCTIME", "DAY", "5", "2025", "1", "1", "0", "0", "0"});
  calls.push_back({"LEAPYEAR", "67560", "unused"});
  for (const auto& words : calls) {
    std::string block;
    for (const std::string_view word : words) block.append(word).push_back('\0');
    const size_t seen = AllocationsDuring([&] { extension.Call(block.data(), block.size()); });
    EXPECT_EQ(seen, 0u) << words.front();
  }
  EXPECT_EQ(notes.size(), 2u);  // the last call's two notes
}

// The clock and zone keywords through the operating system's platform, as
// the exported FuncProc runs them. The first round may let the C library
// load its zone data once for the process; the second must allocate
// nothing. Nothing here sets the clock, pauses or touches a file.
TEST(AllocationTest, ClockAndZoneKeywordsDoNotAllocateOnTheSystemPlatform) {
  ASSERT_TRUE(kHookInstalled);
  const std::vector<std::vector<std::string_view>> calls = {
      {"UPTIME"},           {"WEEKNO", "", "", ""},
      {"WEEK1START", ""},   {"MONTHDAYS", "", ""},
      {"EASTERSUNDAY", ""}, {"DIFFALL", "2010", "1", "1", "0", "0", "0", "0"},
      {"GMTBIAS"},          {"GMTDIFF"},
      {"GMTCURRENT"},       {"GMT-LOCAL", "38590.5", ""},
  };
  std::vector<std::string> blocks;
  for (const auto& words : calls) {
    std::string block;
    for (const std::string_view word : words) block.append(word).push_back('\0');
    blocks.push_back(block);
  }
  for (const std::string& block : blocks) FuncProcBounded(block.data(), block.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    const size_t seen =
        AllocationsDuring([&] { FuncProcBounded(blocks[i].data(), blocks[i].size()); });
    // These keywords answer on a working system, so a failure here is a
    // fault of its own.
    EXPECT_EQ(ProcessExtension().last_fault(), Fault::kNone) << calls[i].front();
    EXPECT_EQ(seen, 0u) << calls[i].front();
  }
}

// The zone catalog, which keyword calls will consult: lookups found and
// not, the way to a zone's bytes, suggestions and the listing of a prefix.
TEST(AllocationTest, TheZoneCatalogDoesNotAllocate) {
  ASSERT_TRUE(kHookInstalled);
  size_t bytes_seen = 0;
  const size_t seen = AllocationsDuring([&] {
    for (const std::string_view text :
         {"Europe/Berlin", "us/eastern", "W. Europe Standard Time", "Mars/Olympus", ""}) {
      if (const std::optional<ZoneName> name = FindZoneName(text)) {
        bytes_seen += name->zone().tzif().size() + name->zone().name().size() +
                      name->target().spelling().size();
      }
    }
    bytes_seen += SuggestZoneNames("Europe/Berln").count + SuggestZoneNames("new york").count;
    for (const ZoneName name : ZoneNamesWithPrefix("europe/")) bytes_seen += name.spelling().size();
    bytes_seen += ZoneDataVersion().size();
  });
  EXPECT_EQ(seen, 0u);
  EXPECT_GT(bytes_seen, 0u);
}

// The names of dates, which FORMATDT and PARSEDT consult: tags found and
// not, names up a locale's chain, the list of languages and letter case.
TEST(AllocationTest, TheDateNamesDoNotAllocate) {
  ASSERT_TRUE(kHookInstalled);
  size_t bytes_seen = 0;
  const size_t seen = AllocationsDuring([&] {
    for (const std::string_view tag : {"de-AT", "ZH_hant", "", "xx-YY", "root"}) {
      if (const Result<DateNames> names = DateNamesOf(tag); names.ok()) {
        bytes_seen +=
            names.value().Month(1, NameWidth::kWide, NameContext::kFormat).size() +
            names.value().Weekday(7, NameWidth::kAbbreviated, NameContext::kStandalone).size() +
            names.value().DayPeriod(true).size() + names.value().locale().size();
      }
    }
    bytes_seen += LanguageTag(LanguageCount() / 2).size();
    bytes_seen += UpperCaseOf(U'\u00E9') + CaseFoldOf(U'\u212A');
  });
  EXPECT_EQ(seen, 0u);
  EXPECT_GT(bytes_seen, 0u);
}

}  // namespace
}  // namespace kalendro
