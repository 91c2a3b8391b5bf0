// The zone name catalog against the tz database it was built from: every
// name of the system's tzdata.zi (the file the build read) is found in any
// letter case and leads to its Zone, whose embedded bytes are what zic
// writes for it (compiled again here, into a scratch folder of the
// test's own); the Windows names lead where CLDR says; unknown texts fail
// and get the nearest names; prefixes list the names in order.
#include "zone/zone_catalog.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

extern char** environ;

namespace kalendro {
namespace {

using testing::ScratchFolder;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

// The names of the tz database as the test reads tzdata.zi itself.
struct TzNames {
  std::string version;
  std::vector<std::string> zones;
  std::map<std::string, std::string> links;  // name -> the Zone it leads to
};

const TzNames& SystemTzNames() {
  static const TzNames names = [] {
    TzNames read;
    std::istringstream lines(ReadWhole(KALENDRO_TZDATA_ZI_PATH));
    std::string line;
    std::getline(lines, line);
    if (line.starts_with("# version ")) read.version = line.substr(10);
    std::map<std::string, std::string> targets;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string kind, first, second;
      fields >> kind >> first >> second;
      if (kind == "Z") read.zones.push_back(first);
      if (kind == "L") targets[second] = first;
    }
    const std::set<std::string> zones(read.zones.begin(), read.zones.end());
    for (const auto& [link, target] : targets) {
      std::string zone = target;
      while (zones.count(zone) == 0 && targets.count(zone) != 0) zone = targets.at(zone);
      read.links[link] = zone;
    }
    return read;
  }();
  return names;
}

TEST(ZoneCatalog, HoldsTheVersionAndEveryNameOfTheTzDatabase) {
  const TzNames& tz = SystemTzNames();
  ASSERT_FALSE(tz.zones.empty()) << "cannot read " << KALENDRO_TZDATA_ZI_PATH;
  EXPECT_EQ(ZoneDataVersion(), tz.version);
  EXPECT_EQ(CatalogZone::Count(), tz.zones.size());
  size_t windows = 0;
  for (size_t i = 0; i < ZoneName::Count(); ++i) {
    windows += ZoneName(static_cast<uint16_t>(i)).kind() == ZoneNameKind::kWindows ? 1 : 0;
  }
  EXPECT_GT(windows, 100u);
  EXPECT_EQ(ZoneName::Count(), tz.zones.size() + tz.links.size() + windows);
}

TEST(ZoneCatalog, FindsEveryZoneInThreeLetterCasesAsItself) {
  for (const std::string& zone : SystemTzNames().zones) {
    for (const std::string& text : {zone, Lower(zone), Upper(zone)}) {
      SCOPED_TRACE(text);
      const std::optional<ZoneName> found = FindZoneName(text);
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->spelling(), zone);
      EXPECT_EQ(found->kind(), ZoneNameKind::kZone);
      EXPECT_EQ(found->zone().name(), zone);
      EXPECT_EQ(found->target(), *found);
    }
  }
}

TEST(ZoneCatalog, FindsEveryLinkInThreeLetterCasesAsItsZone) {
  ASSERT_FALSE(SystemTzNames().links.empty());
  for (const auto& [link, zone] : SystemTzNames().links) {
    for (const std::string& text : {link, Lower(link), Upper(link)}) {
      SCOPED_TRACE(text);
      const std::optional<ZoneName> found = FindZoneName(text);
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->spelling(), link);
      EXPECT_EQ(found->kind(), ZoneNameKind::kLink);
      EXPECT_EQ(found->zone().name(), zone);
      EXPECT_EQ(found->target().spelling(), zone);
      EXPECT_EQ(found->zone(), FindZoneName(zone)->zone());
    }
  }
}

// Runs zic -b slim on tzdata.zi into `folder`, as the build did.
bool CompileTzData(const std::string& folder) {
  std::vector<std::string> words = {KALENDRO_ZIC_PATH,      "-b", "fat", "-d", folder,
                                    KALENDRO_TZDATA_ZI_PATH};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Where the second header of a TZif file begins: after the first header
// and the first (32-bit) data block its counts give.
size_t SecondHeaderAt(std::string_view bytes) {
  auto count = [&](size_t i) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + 20 + 4 * i;
    return size_t{at[0]} << 24 | size_t{at[1]} << 16 | size_t{at[2]} << 8 | size_t{at[3]};
  };
  return 44 + count(3) * 5 + count(4) * 6 + count(5) + count(2) * 8 + count(1) + count(0);
}

// Each zone is zic's fat file with its first block emptied: the 64-bit
// data and the footer byte for byte, behind the 51 bytes of an empty first
// header and block.
TEST(ZoneCatalog, EmbedsWhatZicWritesForEachZone) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  ASSERT_TRUE(CompileTzData(scratch.Path("compiled")));
  std::set<const unsigned char*> distinct;
  for (size_t i = 0; i < CatalogZone::Count(); ++i) {
    const CatalogZone zone(static_cast<uint16_t>(i));
    SCOPED_TRACE(zone.name());
    EXPECT_EQ(zone.index(), i);
    EXPECT_EQ(FindZoneName(zone.name())->zone(), zone);
    const std::span<const unsigned char> bytes = zone.tzif();
    ASSERT_GE(bytes.size(), 44u);  // the header of a TZif file
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()), 4), "TZif");
    const std::string fat = ReadWhole(scratch.Path("compiled/" + std::string(zone.name())));
    const std::string embedded(bytes.begin(), bytes.end());
    ASSERT_EQ(SecondHeaderAt(embedded), 51u);
    EXPECT_EQ(embedded.substr(51), fat.substr(SecondHeaderAt(fat)));
    EXPECT_EQ(embedded.substr(0, 5), fat.substr(0, 5)) << "the magic and the version";
    distinct.insert(bytes.data());
  }
  // Each distinct file once: two zones share bytes only when zic wrote the
  // same file for both.
  std::set<std::string> contents;
  for (size_t i = 0; i < CatalogZone::Count(); ++i) {
    const std::span<const unsigned char> bytes = CatalogZone(static_cast<uint16_t>(i)).tzif();
    contents.emplace(bytes.begin(), bytes.end());
  }
  EXPECT_EQ(distinct.size(), contents.size());
}

struct WindowsCase {
  const char* windows;
  const char* zone;                         // the Zone it stands for
  std::vector<std::string> cldr_spellings;  // what CLDR may name it
};

TEST(ZoneCatalog, WindowsNamesLeadWhereCldrMapsThem) {
  const WindowsCase cases[] = {
      {"W. Europe Standard Time", "Europe/Berlin", {"Europe/Berlin"}},
      {"Eastern Standard Time", "America/New_York", {"America/New_York"}},
      {"India Standard Time", "Asia/Kolkata", {"Asia/Calcutta", "Asia/Kolkata"}},
      {"Pacific Standard Time", "America/Los_Angeles", {"America/Los_Angeles"}},
      {"GMT Standard Time", "Europe/London", {"Europe/London"}},
      {"Tokyo Standard Time", "Asia/Tokyo", {"Asia/Tokyo"}},
      {"AUS Eastern Standard Time", "Australia/Sydney", {"Australia/Sydney"}},
      {"Dateline Standard Time", "Etc/GMT+12", {"Etc/GMT+12"}},
      {"UTC-11", "Etc/GMT+11", {"Etc/GMT+11"}},
      {"UTC+12", "Etc/GMT-12", {"Etc/GMT-12"}},
      {"Nepal Standard Time", "Asia/Kathmandu", {"Asia/Katmandu", "Asia/Kathmandu"}},
  };
  for (const WindowsCase& c : cases) {
    for (const std::string& text : {std::string(c.windows), Lower(c.windows), Upper(c.windows)}) {
      SCOPED_TRACE(text);
      const std::optional<ZoneName> found = FindZoneName(text);
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->spelling(), c.windows);
      EXPECT_EQ(found->kind(), ZoneNameKind::kWindows);
      EXPECT_EQ(found->zone().name(), c.zone);
      const std::string target(found->target().spelling());
      EXPECT_NE(std::find(c.cldr_spellings.begin(), c.cldr_spellings.end(), target),
                c.cldr_spellings.end())
          << target;
    }
  }
  // "UTC" is a Windows id too, and the tz Link of the same zone: one name.
  const std::optional<ZoneName> utc = FindZoneName("utc");
  ASSERT_TRUE(utc.has_value());
  EXPECT_EQ(utc->kind(), ZoneNameKind::kLink);
  EXPECT_EQ(utc->zone().name(), "Etc/UTC");
}

TEST(ZoneCatalog, EveryWindowsNameLeadsToATzNameOfItsZone) {
  for (size_t i = 0; i < ZoneName::Count(); ++i) {
    const ZoneName name(static_cast<uint16_t>(i));
    if (name.kind() != ZoneNameKind::kWindows) continue;
    SCOPED_TRACE(name.spelling());
    EXPECT_NE(name.target().kind(), ZoneNameKind::kWindows);
    EXPECT_EQ(name.target().zone(), name.zone());
    EXPECT_EQ(FindZoneName(name.spelling()), name);
  }
}

TEST(ZoneCatalog, UnknownTextsAreNoName) {
  const std::string_view texts[] = {
      "",
      "Mars/Olympus",
      "Europe/Berlin ",  // nothing is trimmed
      " Europe/Berlin",
      std::string_view("Europe/Berlin\0", 14),
      "Europe\\Berlin",
      "Europe_Berlin",
      "Europe/Berli",
      "Europe/Berlinn",
      "Europe/Berlin/",
      "Europe",
      "America/New York",      // a blank is no '_'
      "Europe/Berl\xC4\xB0n",  // no letter case beyond ASCII
      // Bytes that a fold by clearing or setting bit 5 alone would take for
      // '_', '+', '/' and '-': only letters change case.
      "America/New\x7FYork",
      "Etc/GMT\x0B"
      "1",
      "Europe\x0F"
      "Berlin",
      "Etc/GMT\x0D"
      "1",
      "W\x0E Europe Standard Time",
      "W. Europe Standard\0Time",
      "UTC\x80",
      "Standard Time",
      "Etc/GMT+15",
      "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
  };
  for (const std::string_view text : texts) {
    EXPECT_FALSE(FindZoneName(text).has_value()) << text;
  }
  // Longer than any name, with a name at its start.
  EXPECT_FALSE(
      FindZoneName(std::string("America/Argentina/ComodRivadavia") + std::string(40, 'x')));
}

// Found exactly when the text is a name but for the case of its letters,
// over every name's neighbours: cut by a byte, grown by a byte, and each
// byte with its case bit flipped.
TEST(ZoneCatalog, FindsATextExactlyWhenItIsANameInSomeLetterCase) {
  std::map<std::string, std::string> by_folded;
  for (size_t i = 0; i < ZoneName::Count(); ++i) {
    const std::string_view spelling = ZoneName(static_cast<uint16_t>(i)).spelling();
    by_folded.emplace(Upper(spelling), spelling);
  }
  const auto check = [&](const std::string& text) {
    const std::optional<ZoneName> found = FindZoneName(text);
    const auto expected = by_folded.find(Upper(text));
    if (expected == by_folded.end()) {
      EXPECT_FALSE(found.has_value()) << text << " found as " << found->spelling();
    } else {
      ASSERT_TRUE(found.has_value()) << text;
      EXPECT_EQ(found->spelling(), expected->second);
    }
  };
  for (const auto& [folded, spelling] : by_folded) {
    check(spelling.substr(0, spelling.size() - 1));
    check(spelling.substr(1));
    check(spelling + "x");
    check(spelling + '\0');
    for (size_t i = 0; i < spelling.size(); ++i) {
      std::string changed = spelling;
      changed[i] = static_cast<char>(changed[i] ^ 0x20);
      check(changed);
    }
  }
}

std::vector<std::string> Spellings(const ZoneNameSuggestions& suggestions) {
  std::vector<std::string> out;
  for (const ZoneName name : suggestions.found()) out.emplace_back(name.spelling());
  return out;
}

struct SuggestionCase {
  const char* text;
  std::vector<std::string> expected;  // exactly these, in this order
};

TEST(ZoneCatalog, SuggestsTheNearestNames) {
  const SuggestionCase cases[] = {
      {"Europe/Berln", {"Europe/Berlin"}},
      {"europe/berlim", {"Europe/Berlin"}},
      {"Amercia/Chicago", {"America/Chicago"}},  // a transposition is one edit
      {"berlin", {"Europe/Berlin"}},             // the last component
      {"new york", {"America/New_York"}},        // a blank for '_'
      {"Kolkatta", {"Asia/Kolkata"}},
      {"calcutta", {"Asia/Calcutta"}},
      {"eastern", {"Canada/Eastern", "US/Eastern", "Pacific/Easter"}},
      {"Buenos Aires", {"America/Argentina/Buenos_Aires", "America/Buenos_Aires"}},
      {"W Europe Standard Time", {"W. Europe Standard Time", "E. Europe Standard Time"}},
      // "Pacific SA Standard Time" is four edits away: too far beside one.
      {"pacific standard tme", {"Pacific Standard Time"}},
      {"UT", {"UCT", "UTC", "Etc/UTC"}},
      {"Xyzzy/Nowhere", {}},
      {"x", {}},
      {"", {}},
      {"Europe/Berlin and a lot more text after it, more than sixty-four bytes", {}},
  };
  for (const SuggestionCase& c : cases) {
    EXPECT_EQ(Spellings(SuggestZoneNames(c.text)), c.expected) << c.text;
  }
}

TEST(ZoneCatalog, SuggestsAtMostThreeNearNames) {
  // Etc/GMT+1, +10, +11 and +12 are one edit away, and a dozen more two:
  // the first three of the nearest.
  EXPECT_EQ(Spellings(SuggestZoneNames("Etc/GMT+1x")),
            (std::vector<std::string>{"Etc/GMT+1", "Etc/GMT+10", "Etc/GMT+11"}));
}

std::vector<std::string> Listed(ZoneNameRange range) {
  std::vector<std::string> out;
  for (const ZoneName name : range) out.emplace_back(name.spelling());
  return out;
}

TEST(ZoneCatalog, ListsEveryNameInTheOrderOfItsFoldedBytes) {
  const ZoneNameRange all = ZoneNamesWithPrefix("");
  ASSERT_EQ(all.size(), ZoneName::Count());
  std::string before;
  size_t index = 0;
  for (const ZoneName name : all) {
    EXPECT_EQ(name.index(), index++);
    const std::string folded = Upper(name.spelling());
    EXPECT_LT(before, folded);
    before = folded;
  }
  const std::vector<std::string> listed = Listed(all);
  const auto at = [&](std::string_view name) {
    return std::find(listed.begin(), listed.end(), name) - listed.begin();
  };
  EXPECT_LT(at("America/Porto_Velho"), at("America/Port_of_Spain"));
  EXPECT_LT(at("Etc/GMT+1"), at("Etc/GMT-1"));
}

TEST(ZoneCatalog, ListsTheNamesOfAPrefixInAnyLetterCase) {
  const std::string_view prefixes[] = {
      "europe/b",
      "EUROPE/B",
      "Europe/Berlin",
      "Europe/Berlin/",
      "us/",
      "America/Argentina/",
      "pacific",
      "W. ",
      "Etc/GMT+1",
      "zzz",
      "A",
      "\xC4",
  };
  for (const std::string_view prefix : prefixes) {
    SCOPED_TRACE(prefix);
    std::vector<std::string> expected;
    for (size_t i = 0; i < ZoneName::Count(); ++i) {
      const std::string_view spelling = ZoneName(static_cast<uint16_t>(i)).spelling();
      if (Upper(spelling).starts_with(Upper(prefix))) expected.emplace_back(spelling);
    }
    EXPECT_EQ(Listed(ZoneNamesWithPrefix(prefix)), expected);
  }
  const std::vector<std::string> b = Listed(ZoneNamesWithPrefix("europe/b"));
  EXPECT_NE(std::find(b.begin(), b.end(), "Europe/Berlin"), b.end());
  EXPECT_EQ(Listed(ZoneNamesWithPrefix("Europe/Berlin")),
            std::vector<std::string>{"Europe/Berlin"});
  // tz names and Windows names together.
  const std::vector<std::string> pacific = Listed(ZoneNamesWithPrefix("pacific"));
  EXPECT_NE(std::find(pacific.begin(), pacific.end(), "Pacific/Auckland"), pacific.end());
  EXPECT_NE(std::find(pacific.begin(), pacific.end(), "Pacific Standard Time"), pacific.end());
  EXPECT_TRUE(ZoneNamesWithPrefix("zzz").empty());
}

}  // namespace
}  // namespace kalendro
