// Writes the embedded time zone data of the library (src/zone/zone_data.h
// describes the tables) from the tz database as Debian ships it and the
// Windows zone names of CLDR as ICU gives them:
//
//   generate_zone_data TZDATA_ZI COMPILED_DIR OUTPUT_CPP
//
// TZDATA_ZI is the tz database in zic's input form
// (/usr/share/zoneinfo/tzdata.zi, first line "# version 2026f");
// COMPILED_DIR is where `zic -b slim -d COMPILED_DIR TZDATA_ZI` wrote it.
// Every Zone and Link of TZDATA_ZI becomes a name; every Windows zone id
// that ICU knows becomes a name of the zone that CLDR's windowsZones maps
// it to for the territory "001". A name of that mapping which TZDATA_ZI
// lacks, two names the same but for their letter case, a name longer than
// the tables hold or data over the size budget stop the build with a
// message: nothing is dropped in silence. OUTPUT_CPP is written whole or
// not at all. Prints one line: the version and the counts and bytes.
//
// A host tool: it runs where the library is built, whatever the library
// is built for (see zone_data.cmake).
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../generator_support.h"
#include "text/words.h"
#include "zone/zone_data.h"

namespace {

using kalendro::generator::Fail;
using kalendro::generator::Literal;
using kalendro::generator::Utf8;
using kalendro::generator::WriteNumbers;
using kalendro::generator::WriteWhole;

namespace zd = kalendro::zone_data;
using kalendro::ZoneNameKind;

// The embedded data's budget in the library: tables and compiled files.
constexpr size_t kDataBudget = 450 * 1000;

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = kalendro::UpperAscii(c);
  return folded;
}

// The bytes of a TZif file with its first (32-bit) data block emptied, as
// `zic -b slim` writes it: a version 1 header of one local time type and
// one byte of designations, and those seven zero bytes, then the file's
// second header, its 64-bit data and its footer unchanged. Readers of
// version 2 and later skip the first block; the library reads only the
// second. zic's fat files are kept, not its slim ones, because the slim
// form of the zic in Debian 12 (glibc 2.36) cuts transitions that its
// footer does not predict: America/Ojinaga's last one in 2022, and Gaza's
// and Hebron's after 2072.
std::string WithoutFirstBlock(const std::string& bytes, const std::filesystem::path& path) {
  constexpr size_t kHeaderSize = 44;
  if (bytes.size() < kHeaderSize || !bytes.starts_with("TZif") || bytes[4] < '2') {
    Fail(path.string() + " is no TZif file of version 2 or later");
  }
  auto count = [&](size_t i) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + 20 + 4 * i;
    return size_t{at[0]} << 24 | size_t{at[1]} << 16 | size_t{at[2]} << 8 | size_t{at[3]};
  };
  const size_t isut = count(0), isstd = count(1), leap = count(2), time = count(3), type = count(4),
               chars = count(5);
  const size_t first_block = time * 5 + type * 6 + chars + leap * 8 + isstd + isut;
  const size_t second = kHeaderSize + first_block;
  if (second + kHeaderSize > bytes.size() || bytes.compare(second, 4, "TZif") != 0) {
    Fail(path.string() + " has no second header where its first block ends");
  }
  std::string out = bytes.substr(0, 20) + std::string(24, '\0');
  out[20 + 4 * 4 + 3] = 1;  // one local time type
  out[20 + 4 * 5 + 3] = 1;  // one byte of designations
  out += std::string(7, '\0');
  out += bytes.substr(second);
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of tzdata.zi: its version, its Zones and its Links.
struct TzData {
  std::string version;
  std::vector<std::string> zones;
  std::map<std::string, std::string> links;  // name -> target
};

TzData ReadTzData(const std::filesystem::path& path) {
  TzData data;
  std::istringstream lines(ReadFile(path));
  std::string line;
  if (!std::getline(lines, line) || !line.starts_with("# version ") || line.size() <= 10) {
    Fail(path.string() + " does not begin with its version line (# version ...)");
  }
  data.version = line.substr(10);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "Z") {
      std::string name;
      fields >> name;
      data.zones.push_back(name);
    } else if (kind == "L") {
      std::string target;
      std::string name;
      fields >> target >> name;
      if (name.empty()) Fail("a Link without its name in " + path.string() + ": " + line);
      data.links[name] = target;
    }
  }
  if (data.zones.empty()) Fail(path.string() + " holds no Zone");
  return data;
}

// CLDR's Windows zone ids and the tz name each maps to for the territory
// "001", as ICU has them.
std::map<std::string, std::string> WindowsZones() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
  if (U_FAILURE(status) || ids == nullptr) {
    Fail(std::string("ICU cannot list its zones: ") + u_errorName(status));
  }
  std::set<std::string> windows_ids;
  for (;;) {
    const icu::UnicodeString* id = ids->snext(status);
    if (U_FAILURE(status)) Fail(std::string("ICU's list of zones: ") + u_errorName(status));
    if (id == nullptr) break;
    icu::UnicodeString windows_id;
    UErrorCode windows_status = U_ZERO_ERROR;
    icu::TimeZone::getWindowsID(*id, windows_id, windows_status);
    if (U_SUCCESS(windows_status) && !windows_id.isEmpty()) windows_ids.insert(Utf8(windows_id));
  }
  if (windows_ids.empty()) Fail("ICU maps no zone to a Windows zone id");
  std::map<std::string, std::string> mapping;
  for (const std::string& windows_id : windows_ids) {
    icu::UnicodeString tz_name;
    UErrorCode map_status = U_ZERO_ERROR;
    icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(windows_id), "001", tz_name,
                                     map_status);
    if (U_FAILURE(map_status) || tz_name.isEmpty()) {
      Fail("ICU maps the Windows zone \"" + windows_id + "\" to no tz name for the territory 001");
    }
    mapping[windows_id] = Utf8(tz_name);
  }
  return mapping;
}

struct Name {
  std::string spelling;
  ZoneNameKind kind;
  std::string target;  // the tz name it leads to; its own for a Zone
  std::string zone;    // the Zone it stands for
};

// Every name, with the Zone it stands for.
std::vector<Name> CollectNames(const TzData& tz,
                               const std::map<std::string, std::string>& windows) {
  std::map<std::string, Name> by_folded;  // in the catalog's order
  const auto add = [&](Name name) {
    const std::string folded = Folded(name.spelling);
    const auto [at, added] = by_folded.emplace(folded, name);
    if (!added) {
      Fail("the names \"" + at->second.spelling + "\" and \"" + name.spelling +
           "\" differ only in their letter case");
    }
  };
  const std::set<std::string> zones(tz.zones.begin(), tz.zones.end());
  if (zones.size() != tz.zones.size()) Fail("a Zone is defined twice");
  for (const std::string& zone : tz.zones) add({zone, ZoneNameKind::kZone, zone, zone});
  for (const auto& [link, first_target] : tz.links) {
    if (zones.count(link) != 0) Fail("\"" + link + "\" is a Zone and a Link");
    // A Link may lead to another Link; follow it to its Zone.
    std::string zone = first_target;
    for (size_t steps = 0; zones.count(zone) == 0; ++steps) {
      const auto next = tz.links.find(zone);
      if (next == tz.links.end() || steps > tz.links.size()) {
        Fail("the Link \"" + link + "\" leads to \"" + first_target + "\", which is no Zone");
      }
      zone = next->second;
    }
    add({link, ZoneNameKind::kLink, zone, zone});
  }
  for (const auto& [windows_id, tz_name] : windows) {
    const auto found = by_folded.find(Folded(tz_name));
    if (found == by_folded.end() || found->second.spelling != tz_name ||
        found->second.kind == ZoneNameKind::kWindows) {
      Fail("CLDR maps the Windows zone \"" + windows_id + "\" to \"" + tz_name +
           "\", which the tz database lacks");
    }
    const std::string zone = found->second.zone;
    // A Windows id that is a tz name too ("UTC") is that name, if it
    // stands for the same zone.
    const auto same = by_folded.find(Folded(windows_id));
    if (same != by_folded.end() && same->second.kind != ZoneNameKind::kWindows) {
      if (same->second.zone != zone) {
        Fail("the Windows zone \"" + windows_id + "\" stands for " + zone +
             ", the tz name of the same letters for " + same->second.zone);
      }
      continue;
    }
    add({windows_id, ZoneNameKind::kWindows, tz_name, zone});
  }
  std::vector<Name> names;
  for (auto& [folded, name] : by_folded) names.push_back(std::move(name));
  return names;
}

// A name's letters as kNameText holds them after its spelling.
std::string Letters(std::string_view name) {
  std::string letters(name);
  for (char& c : letters) c = zd::NameLetter(c);
  return letters;
}

bool Printable(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
}

// The bucket seeds and slots of the names' perfect hash (zone_data.h).
struct HashTables {
  std::vector<uint16_t> seeds = std::vector<uint16_t>(zd::kBucketCount, 0);
  std::vector<uint16_t> slots = std::vector<uint16_t>(zd::kSlotCount, zd::kEmptySlot);
};

HashTables BuildHash(const std::vector<Name>& names) {
  std::vector<uint32_t> hashes;
  for (const Name& name : names) {
    hashes.push_back(zd::NameHash(name.spelling.data(), name.spelling.size()));
  }
  if (std::set<uint32_t>(hashes.begin(), hashes.end()).size() != hashes.size()) {
    Fail("two names have the same hash: change NameHash in zone_data.h");
  }
  std::vector<std::vector<uint16_t>> buckets(zd::kBucketCount);
  for (size_t i = 0; i < names.size(); ++i) {
    buckets[zd::BucketOf(hashes[i])].push_back(static_cast<uint16_t>(i));
  }
  std::vector<size_t> order(zd::kBucketCount);
  for (size_t b = 0; b < order.size(); ++b) order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return buckets[a].size() > buckets[b].size(); });
  HashTables tables;
  for (const size_t bucket : order) {
    if (buckets[bucket].empty()) break;
    bool placed = false;
    for (uint32_t seed = 0; seed <= 0xFFFF && !placed; ++seed) {
      std::vector<size_t> taken;
      for (const uint16_t name : buckets[bucket]) {
        const size_t slot = zd::SlotOf(hashes[name], static_cast<uint16_t>(seed));
        if (tables.slots[slot] != zd::kEmptySlot ||
            std::find(taken.begin(), taken.end(), slot) != taken.end()) {
          break;
        }
        taken.push_back(slot);
      }
      if (taken.size() != buckets[bucket].size()) continue;
      for (size_t i = 0; i < taken.size(); ++i) tables.slots[taken[i]] = buckets[bucket][i];
      tables.seeds[bucket] = static_cast<uint16_t>(seed);
      placed = true;
    }
    if (!placed) Fail("no seed places the names of a bucket: more slots in zone_data.h");
  }
  return tables;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: generate_zone_data TZDATA_ZI COMPILED_DIR OUTPUT_CPP\n";
    return 2;
  }
  const std::filesystem::path tzdata_path = argv[1];
  const std::filesystem::path compiled = argv[2];
  const std::filesystem::path output = argv[3];

  const TzData tz = ReadTzData(tzdata_path);
  const std::vector<Name> names = CollectNames(tz, WindowsZones());
  if (names.size() >= zd::kSlotCount) Fail("more names than the hash has slots");
  if (tz.zones.size() > zd::kMaxZones) Fail("more Zones than kMaxZones in zone_data.h");
  std::map<std::string, uint16_t> name_index;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& spelling = names[i].spelling;
    if (spelling.empty() || spelling.size() > zd::kLongestName || !Printable(spelling)) {
      Fail("the name \"" + spelling + "\" is not 1 to " + std::to_string(zd::kLongestName) +
           " printable bytes");
    }
    name_index[spelling] = static_cast<uint16_t>(i);
  }

  // The zones in the order of their names, each compiled file once.
  std::vector<std::string> zones;
  for (const Name& name : names) {
    if (name.kind == ZoneNameKind::kZone) zones.push_back(name.spelling);
  }
  std::map<std::string, uint16_t> zone_index;
  std::vector<unsigned char> tzif;
  std::map<std::string, uint32_t> file_offset;  // a file's bytes -> its offset
  std::vector<zd::ZoneRecord> zone_records;
  for (const std::string& zone : zones) {
    const std::string bytes = WithoutFirstBlock(ReadFile(compiled / zone), compiled / zone);
    const auto [at, added] = file_offset.emplace(bytes, static_cast<uint32_t>(tzif.size()));
    if (added) tzif.insert(tzif.end(), bytes.begin(), bytes.end());
    zone_index[zone] = static_cast<uint16_t>(zone_records.size());
    zone_records.push_back({at->second, static_cast<uint32_t>(bytes.size()), name_index.at(zone)});
  }

  std::string text;
  std::vector<zd::NameRecord> records;
  for (const Name& name : names) {
    records.push_back({static_cast<uint32_t>(text.size()), zone_index.at(name.zone),
                       name_index.at(name.target), static_cast<uint8_t>(name.spelling.size()),
                       name.kind});
    text += name.spelling + Letters(name.spelling);
  }
  const HashTables hash = BuildHash(names);

  const size_t data_bytes =
      tzif.size() + text.size() + 1 + records.size() * sizeof(zd::NameRecord) +
      zone_records.size() * sizeof(zd::ZoneRecord) + sizeof(zd::kBucketSeeds) + sizeof(zd::kSlots);
  if (data_bytes > kDataBudget) {
    Fail("the zone data takes " + std::to_string(data_bytes) + " bytes, over its budget of " +
         std::to_string(kDataBudget));
  }

  std::ostringstream out;
  out << "// Written by tools/zone_data/generate_zone_data from " << tzdata_path.filename().string()
      << " version " << tz.version
      << ",\n// compiled by zic -b fat (first blocks emptied), and ICU's CLDR mapping of "
      << "the Windows zone names. Do not edit.\n"
      << "#include <cstdint>\n\n#include \"zone/zone_data.h\"\n\n"
      << "namespace kalendro::zone_data {\n\n"
      << "const char kVersion[] = \"" << tz.version << "\";\n\n"
      << "const uint16_t kNameCount = " << records.size() << ";\n"
      << "const NameRecord kNames[] = {\n";
  constexpr const char* kKindNames[] = {"kZone", "kLink", "kWindows"};
  for (size_t i = 0; i < records.size(); ++i) {
    const zd::NameRecord& r = records[i];
    out << "    {" << r.text << ", " << r.zone << ", " << r.target << ", " << +r.length
        << ", ZoneNameKind::" << kKindNames[static_cast<int>(r.kind)] << "},  // "
        << names[i].spelling << "\n";
  }
  out << "};\n\nconst char kNameText[] =";
  for (const Name& name : names) {
    out << "\n    " << Literal(name.spelling) << " " << Literal(Letters(name.spelling));
  }
  out << ";\n\nconst uint16_t kZoneCount = " << zone_records.size() << ";\n"
      << "const ZoneRecord kZones[] = {\n";
  for (size_t i = 0; i < zone_records.size(); ++i) {
    const zd::ZoneRecord& z = zone_records[i];
    out << "    {" << z.tzif << ", " << z.tzif_size << ", " << z.name << "},  // " << zones[i]
        << "\n";
  }
  out << "};\n\nconst uint32_t kTzifSize = " << tzif.size() << ";\n"
      << "const unsigned char kTzifBytes[] = {";
  WriteNumbers(out, tzif, 24);
  out << "};\n\nconst uint16_t kBucketSeeds[kBucketCount] = {";
  WriteNumbers(out, hash.seeds, 16);
  out << "};\n\nconst uint16_t kSlots[kSlotCount] = {";
  WriteNumbers(out, hash.slots, 16);
  out << "};\n\n}  // namespace kalendro::zone_data\n";

  WriteWhole(output, out.str());

  size_t windows_count = 0;
  for (const Name& name : names) windows_count += name.kind == ZoneNameKind::kWindows ? 1 : 0;
  std::cout << "zone data " << tz.version << ": " << zones.size() << " zones, "
            << names.size() - windows_count << " tz names, " << windows_count << " Windows names; "
            << file_offset.size() << " distinct compiled files of " << tzif.size() << " bytes, "
            << data_bytes << " bytes in all\n";
  return 0;
}

const char kalendro::generator::kProgram[] = "generate_zone_data";
