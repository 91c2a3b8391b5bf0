// A driver for instruction counts under callgrind (bench/callgrind.sh).
//
//   kalendro_callgrind_driver MODE [CALLS]
//   kalendro_callgrind_driver call CALLS KEYWORD [ARG ...]
//
// runs CALLS calls (default 100000) of one kind inside MeasuredLoop, the
// only function callgrind is told to count (--toggle-collect); `call`
// makes the one call given, answering or failing, every time. The modes:
//
//   weekno-funcproc    FuncProc "WEEKNO" year month day
//   weekno-yardstick   the WEEKNO yardstick of yardsticks.h
//   diff-funcproc      FuncProc "DIFF" "DAYS" serial1 serial2
//   diff-yardstick     the DIFF yardstick
//   encodedt-funcproc  FuncProc "ENCODEDT" year month day 13 45 30 250
//   diffvds-funcproc   FuncProc "DIFFVDS" serial1 serial2
//   dt2iso-funcproc    FuncProc "DT2ISO" serial
//   iso2dt-funcproc    FuncProc "ISO2DT" YYYY-MM-DDT13:45:30.250
//   workdays-funcproc  FuncProc "WORKDAYS" serial1 serial2
//   networkdays-funcproc  FuncProc "NETWORKDAYS" start end, ten years (3652.5
//                      days) apart, with the weekend and the holidays empty
//   networkdays-holidays-funcproc  the same with ten holidays in the span,
//                      whole-day serials a year apart
//   networkdays-region-funcproc  FuncProc "NETWORKDAYS" start end "" "DE-BY",
//                      ten years (3652.5 days) from the serials of
//                      networkdays-funcproc
//   networkdays-region-year-funcproc     the same over one year (365.25 days)
//   networkdays-region-century-funcproc  the same over a hundred years (36525 days)
//   workday-region-funcproc  FuncProc "WORKDAY" start 2600 "" "DE-BY" from those
//                      serials
//   inctime-funcproc   FuncProc "INCTIME" "MONTHS" count year month day 13 45 30 250
//   today-funcproc     FuncProc "WEEKNO" "" "" "" (today, from the clock)
//   gmtbias-funcproc   FuncProc "GMTBIAS" (the zone record, read afresh)
//   localtime-r        localtime_r of the current time
//   tzset-localtime-r  tzset, then localtime_r
//   localtime          localtime (which runs tzset itself)
//   zone2gmt-funcproc  FuncProc "ZONE2GMT" serial zone, the zones Europe/Berlin
//                      and America/New_York in turn, each in use before
//   gmt2zone-funcproc  FuncProc "GMT2ZONE" serial zone, likewise
//   formatdt-funcproc  FuncProc "FORMATDT" serial "%Y-%m-%dT%H:%M:%S", the
//                      serials of dt2iso-funcproc
//   parsedt-funcproc   FuncProc "PARSEDT" text "%Y-%m-%dT%H:%M:%S", the
//                      texts of iso2dt-funcproc without their milliseconds
//   isholiday-year-funcproc    FuncProc "ISHOLIDAY" serial "DE-BY", the days of
//                      2005 in order
//   isholiday-spread-funcproc  FuncProc "ISHOLIDAY" serial "DE-BY", the days of
//                      the WEEKNO dates (1900 to 2099), a year each
//   zone-lookup        FindZoneName of the zone catalog, ten tz and Windows
//                      names of 10 to 23 bytes in turn, in mixed letter case
//   zone-lookup-miss   FindZoneName of ten texts of 10 to 23 bytes that name
//                      no zone
//
// Before it measures, the driver checks on every input that FuncProc and
// the yardstick give the same answer, so both do the same work.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kalendro/kalendro.h"
#include "yardsticks.h"
#include "zone/zone_catalog.h"

namespace {

using kalendro::bench::DateTexts;
using kalendro::bench::kInputCount;
using kalendro::bench::SerialTexts;

DateTexts dates[kInputCount];
SerialTexts serials[kInputCount];
// The argument blocks as a host passes them, padded with empty strings.
std::vector<std::string> weekno_blocks;
std::vector<std::string> diff_blocks;
std::vector<std::string> encodedt_blocks;
std::vector<std::string> diffvds_blocks;
std::vector<std::string> dt2iso_blocks;
std::vector<std::string> formatdt_blocks;
std::vector<std::string> parsedt_blocks;
std::vector<std::string> iso2dt_blocks;
std::vector<std::string> workdays_blocks;
std::vector<std::string> networkdays_blocks;
std::vector<std::string> networkdays_holidays_blocks;
std::vector<std::string> networkdays_region_blocks;
std::vector<std::string> networkdays_region_year_blocks;
std::vector<std::string> networkdays_region_century_blocks;
std::vector<std::string> workday_region_blocks;
std::vector<std::string> inctime_blocks;
std::vector<std::string> zone2gmt_blocks;
std::vector<std::string> gmt2zone_blocks;
std::vector<std::string> isholiday_year_blocks;
std::vector<std::string> isholiday_spread_blocks;
std::string today_block;
std::string gmtbias_block;
std::string given_block;
// Ten names, and ten texts that are none, for the catalog's lookup.
constexpr std::string_view kZoneNames[] = {
    "Europe/Berlin",     "america/new_york",        "Asia/Kolkata", "AUSTRALIA/SYDNEY",
    "America/Sao_Paulo", "W. Europe Standard Time", "us/eastern",   "Europe/London",
    "Asia/Tokyo",        "America/Los_Angeles",
};
constexpr std::string_view kNotZoneNames[] = {
    "Europe/Berlim",     "america/new york",       "Asia/Kolkatta", "AUSTRALIA/SIDNEY",
    "America/Sao Paulo", "W Europe Standard Time", "us/easten",     "Europe/Londres",
    "Asia/Tokio",        "America/Los_Angels",
};
constexpr size_t kZoneNameCount = std::size(kZoneNames);

// Keeps results alive without letting the compiler drop the calls.
volatile size_t sink = 0;

std::string Block(std::initializer_list<std::string_view> words) {
  std::string block;
  for (const std::string_view word : words) block.append(word).push_back('\0');
  block.append(9, '\0');
  return block;
}

enum class Mode {
  kWeekNoFuncProc,
  kWeekNoYardstick,
  kDiffFuncProc,
  kDiffYardstick,
  kEncodeDtFuncProc,
  kDiffVdsFuncProc,
  kDateTimeToIsoFuncProc,
  kIsoToDateTimeFuncProc,
  kFormatDtFuncProc,
  kParseDtFuncProc,
  kWorkDaysFuncProc,
  kNetworkDaysFuncProc,
  kNetworkDaysHolidaysFuncProc,
  kNetworkDaysRegionFuncProc,
  kNetworkDaysRegionYearFuncProc,
  kNetworkDaysRegionCenturyFuncProc,
  kWorkdayRegionFuncProc,
  kIncTimeFuncProc,
  kTodayFuncProc,
  kGmtBiasFuncProc,
  kGivenCall,
  kLocaltimeR,
  kTzsetLocaltimeR,
  kLocaltime,
  kZoneLookup,
  kZoneLookupMiss,
  kZoneToGmtFuncProc,
  kGmtToZoneFuncProc,
  kIsHolidayYearFuncProc,
  kIsHolidaySpreadFuncProc,
};

// Days from 30 December 1899 to a date, for the serials of the holiday
// calls.
long SerialOf(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yoe = year - era * 400;
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 693900;
}

}  // namespace

namespace {

__attribute__((noinline)) void RunCalls(Mode mode, size_t calls) {
  char out[32];
  size_t total = 0;
  const time_t now = std::time(nullptr);
  // The catalog's lookups in a loop of their own, whose few instructions
  // do not hide the lookup's count.
  if (mode == Mode::kZoneLookup || mode == Mode::kZoneLookupMiss) {
    const std::string_view* texts = mode == Mode::kZoneLookup ? kZoneNames : kNotZoneNames;
    for (size_t i = 0, at = 0; i < calls; ++i) {
      const std::optional<kalendro::ZoneName> name = kalendro::FindZoneName(texts[at]);
      total += name.has_value() ? name->index() : 1;
      at = at + 1 == kZoneNameCount ? 0 : at + 1;
    }
    sink = total;
    return;
  }
  for (size_t i = 0; i < calls; ++i) {
    const size_t at = i % kInputCount;
    switch (mode) {
      case Mode::kWeekNoFuncProc:
        total += static_cast<unsigned char>(FuncProc(weekno_blocks[at].data())[0]);
        break;
      case Mode::kWeekNoYardstick:
        total +=
            kalendro::bench::WeekNoYardstick(dates[at].year, dates[at].month, dates[at].day, out);
        break;
      case Mode::kDiffFuncProc:
        total += static_cast<unsigned char>(FuncProc(diff_blocks[at].data())[0]);
        break;
      case Mode::kDiffYardstick:
        total += kalendro::bench::DiffDaysYardstick(serials[at].first, serials[at].second, out);
        break;
      case Mode::kEncodeDtFuncProc:
        total += static_cast<unsigned char>(FuncProc(encodedt_blocks[at].data())[0]);
        break;
      case Mode::kDiffVdsFuncProc:
        total += static_cast<unsigned char>(FuncProc(diffvds_blocks[at].data())[0]);
        break;
      case Mode::kDateTimeToIsoFuncProc:
        total += static_cast<unsigned char>(FuncProc(dt2iso_blocks[at].data())[0]);
        break;
      case Mode::kIsoToDateTimeFuncProc:
        total += static_cast<unsigned char>(FuncProc(iso2dt_blocks[at].data())[0]);
        break;
      case Mode::kFormatDtFuncProc:
        total += static_cast<unsigned char>(FuncProc(formatdt_blocks[at].data())[0]);
        break;
      case Mode::kParseDtFuncProc:
        total += static_cast<unsigned char>(FuncProc(parsedt_blocks[at].data())[0]);
        break;
      case Mode::kWorkDaysFuncProc:
        total += static_cast<unsigned char>(FuncProc(workdays_blocks[at].data())[0]);
        break;
      case Mode::kNetworkDaysFuncProc:
        total += static_cast<unsigned char>(FuncProc(networkdays_blocks[at].data())[0]);
        break;
      case Mode::kNetworkDaysHolidaysFuncProc:
        total += static_cast<unsigned char>(FuncProc(networkdays_holidays_blocks[at].data())[0]);
        break;
      case Mode::kNetworkDaysRegionFuncProc:
        total += static_cast<unsigned char>(FuncProc(networkdays_region_blocks[at].data())[0]);
        break;
      case Mode::kNetworkDaysRegionYearFuncProc:
        total += static_cast<unsigned char>(FuncProc(networkdays_region_year_blocks[at].data())[0]);
        break;
      case Mode::kNetworkDaysRegionCenturyFuncProc:
        total +=
            static_cast<unsigned char>(FuncProc(networkdays_region_century_blocks[at].data())[0]);
        break;
      case Mode::kWorkdayRegionFuncProc:
        total += static_cast<unsigned char>(FuncProc(workday_region_blocks[at].data())[0]);
        break;
      case Mode::kZoneToGmtFuncProc:
        total += static_cast<unsigned char>(FuncProc(zone2gmt_blocks[at].data())[0]);
        break;
      case Mode::kGmtToZoneFuncProc:
        total += static_cast<unsigned char>(FuncProc(gmt2zone_blocks[at].data())[0]);
        break;
      case Mode::kIncTimeFuncProc:
        total += static_cast<unsigned char>(FuncProc(inctime_blocks[at].data())[0]);
        break;
      case Mode::kIsHolidayYearFuncProc:
        total += static_cast<unsigned char>(
            FuncProc(isholiday_year_blocks[i % isholiday_year_blocks.size()].data())[0]);
        break;
      case Mode::kIsHolidaySpreadFuncProc:
        total += static_cast<unsigned char>(FuncProc(isholiday_spread_blocks[at].data())[0]);
        break;
      case Mode::kTodayFuncProc:
        total += static_cast<unsigned char>(FuncProc(today_block.data())[0]);
        break;
      case Mode::kGmtBiasFuncProc:
        total += static_cast<unsigned char>(FuncProc(gmtbias_block.data())[0]);
        break;
      case Mode::kGivenCall:
        total += static_cast<unsigned char>(FuncProc(given_block.data())[0]);
        break;
      case Mode::kLocaltimeR: {
        tm fields{};
        total += static_cast<size_t>(localtime_r(&now, &fields)->tm_hour);
        break;
      }
      case Mode::kTzsetLocaltimeR: {
        tzset();
        tm fields{};
        total += static_cast<size_t>(localtime_r(&now, &fields)->tm_hour);
        break;
      }
      case Mode::kLocaltime:
        total += static_cast<size_t>(std::localtime(&now)->tm_hour);
        break;
      case Mode::kZoneLookup:
      case Mode::kZoneLookupMiss:
        break;  // in the loop of their own above
    }
  }
  sink = total;
}

}  // namespace

// The measured calls; callgrind.sh counts this function and what it calls,
// and nothing else.
extern "C" __attribute__((noinline)) void MeasuredLoop(Mode mode, size_t calls) {
  RunCalls(mode, calls);
}

namespace {

// FuncProc and the yardsticks agree on every input, so both do the same
// work. The yardstick writes the 15-digit form with std::to_chars, whose
// exponent form differs, so DIFF answers are compared as numbers.
bool WeekNoAgrees() {
  char out[32];
  for (size_t i = 0; i < kInputCount; ++i) {
    const size_t length =
        kalendro::bench::WeekNoYardstick(dates[i].year, dates[i].month, dates[i].day, out);
    const char* answer = FuncProc(weekno_blocks[i].data());
    if (std::string_view(out, length) != answer) {
      std::fprintf(stderr, "WEEKNO %s %s %s: FuncProc %s, yardstick %.*s\n", dates[i].year,
                   dates[i].month, dates[i].day, answer, static_cast<int>(length), out);
      return false;
    }
  }
  return true;
}

bool DiffAgrees() {
  char out[32];
  for (size_t i = 0; i < kInputCount; ++i) {
    out[kalendro::bench::DiffDaysYardstick(serials[i].first, serials[i].second, out)] = '\0';
    const std::string answer = FuncProc(diff_blocks[i].data());
    if (answer.empty() || std::strtod(answer.c_str(), nullptr) != std::strtod(out, nullptr)) {
      std::fprintf(stderr, "DIFF DAYS %s %s: FuncProc %s, yardstick %s\n", serials[i].first,
                   serials[i].second, answer.c_str(), out);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc >= 2 ? argv[1] : "";
  if (argc < 2 || (name == "call" ? argc < 4 : argc > 3)) {
    std::fprintf(stderr,
                 "usage: kalendro_callgrind_driver MODE [CALLS]\n"
                 "       kalendro_callgrind_driver call CALLS KEYWORD [ARG ...]\n");
    return 2;
  }
  const size_t calls = argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 100000;
  Mode mode;
  if (name == "call") {
    mode = Mode::kGivenCall;
    for (int i = 3; i < argc; ++i) given_block.append(argv[i]).push_back('\0');
    given_block.append(9, '\0');
  } else if (name == "weekno-funcproc") {
    mode = Mode::kWeekNoFuncProc;
  } else if (name == "weekno-yardstick") {
    mode = Mode::kWeekNoYardstick;
  } else if (name == "diff-funcproc") {
    mode = Mode::kDiffFuncProc;
  } else if (name == "diff-yardstick") {
    mode = Mode::kDiffYardstick;
  } else if (name == "encodedt-funcproc") {
    mode = Mode::kEncodeDtFuncProc;
  } else if (name == "diffvds-funcproc") {
    mode = Mode::kDiffVdsFuncProc;
  } else if (name == "dt2iso-funcproc") {
    mode = Mode::kDateTimeToIsoFuncProc;
  } else if (name == "iso2dt-funcproc") {
    mode = Mode::kIsoToDateTimeFuncProc;
  } else if (name == "workdays-funcproc") {
    mode = Mode::kWorkDaysFuncProc;
  } else if (name == "networkdays-funcproc") {
    mode = Mode::kNetworkDaysFuncProc;
  } else if (name == "networkdays-holidays-funcproc") {
    mode = Mode::kNetworkDaysHolidaysFuncProc;
  } else if (name == "networkdays-region-funcproc") {
    mode = Mode::kNetworkDaysRegionFuncProc;
  } else if (name == "networkdays-region-year-funcproc") {
    mode = Mode::kNetworkDaysRegionYearFuncProc;
  } else if (name == "networkdays-region-century-funcproc") {
    mode = Mode::kNetworkDaysRegionCenturyFuncProc;
  } else if (name == "workday-region-funcproc") {
    mode = Mode::kWorkdayRegionFuncProc;
  } else if (name == "inctime-funcproc") {
    mode = Mode::kIncTimeFuncProc;
  } else if (name == "today-funcproc") {
    mode = Mode::kTodayFuncProc;
  } else if (name == "gmtbias-funcproc") {
    mode = Mode::kGmtBiasFuncProc;
  } else if (name == "localtime-r") {
    mode = Mode::kLocaltimeR;
  } else if (name == "tzset-localtime-r") {
    mode = Mode::kTzsetLocaltimeR;
  } else if (name == "localtime") {
    mode = Mode::kLocaltime;
  } else if (name == "zone-lookup") {
    mode = Mode::kZoneLookup;
  } else if (name == "zone-lookup-miss") {
    mode = Mode::kZoneLookupMiss;
  } else if (name == "zone2gmt-funcproc") {
    mode = Mode::kZoneToGmtFuncProc;
  } else if (name == "gmt2zone-funcproc") {
    mode = Mode::kGmtToZoneFuncProc;
  } else if (name == "formatdt-funcproc") {
    mode = Mode::kFormatDtFuncProc;
  } else if (name == "parsedt-funcproc") {
    mode = Mode::kParseDtFuncProc;
  } else if (name == "isholiday-year-funcproc") {
    mode = Mode::kIsHolidayYearFuncProc;
  } else if (name == "isholiday-spread-funcproc") {
    mode = Mode::kIsHolidaySpreadFuncProc;
  } else {
    std::fprintf(stderr, "kalendro_callgrind_driver: unknown mode %s\n", argv[1]);
    return 2;
  }

  int32_t first_value = 0;
  int32_t buffer_size = 0;
  Init(0, 0, 0, &first_value, &buffer_size);
  kalendro::bench::MakeDates(dates);
  kalendro::bench::MakeSerials(serials);
  for (const DateTexts& date : dates) {
    weekno_blocks.push_back(Block({"WEEKNO", date.year, date.month, date.day}));
    encodedt_blocks.push_back(
        Block({"ENCODEDT", date.year, date.month, date.day, "13", "45", "30", "250"}));
    char iso[32];
    std::snprintf(iso, sizeof(iso), "%s-%02d-%02dT13:45:30.250", date.year, std::atoi(date.month),
                  std::atoi(date.day));
    iso2dt_blocks.push_back(Block({"ISO2DT", iso}));
    iso[19] = '\0';  // to the second, as the pattern writes it
    parsedt_blocks.push_back(Block({"PARSEDT", iso, "%Y-%m-%dT%H:%M:%S"}));
    // Counts of 0 to 39 months, from the day, so that month ends and
    // year changes are among them.
    const std::string months = std::to_string(std::atoi(date.day) % 40);
    inctime_blocks.push_back(Block(
        {"INCTIME", "MONTHS", months, date.year, date.month, date.day, "13", "45", "30", "250"}));
  }
  for (const SerialTexts& pair : serials) {
    diff_blocks.push_back(Block({"DIFF", "DAYS", pair.first, pair.second}));
    diffvds_blocks.push_back(Block({"DIFFVDS", pair.first, pair.second}));
    dt2iso_blocks.push_back(Block({"DT2ISO", pair.first}));
    formatdt_blocks.push_back(Block({"FORMATDT", pair.first, "%Y-%m-%dT%H:%M:%S"}));
    workdays_blocks.push_back(Block({"WORKDAYS", pair.first, pair.second}));
    // Ten years on from the first serial, and a holiday a year in between.
    const double start = std::strtod(pair.first, nullptr);
    char end[32];
    *std::to_chars(end, end + sizeof(end) - 1, start + 3652.5, std::chars_format::fixed, 10).ptr =
        '\0';
    std::string holidays;
    for (int year = 0; year < 10; ++year) {
      if (year > 0) holidays += ' ';
      holidays += std::to_string(static_cast<int64_t>(start) + 365 * year + 17);
    }
    networkdays_blocks.push_back(Block({"NETWORKDAYS", pair.first, end}));
    networkdays_holidays_blocks.push_back(Block({"NETWORKDAYS", pair.first, end, "", holidays}));
    // A region's holidays over a year, ten years and a hundred: the
    // counts by years make the span's length cost nothing.
    const auto later = [start](double days) {
      char text[32];
      *std::to_chars(text, text + sizeof(text) - 1, start + days, std::chars_format::fixed, 10)
           .ptr = '\0';
      return std::string(text);
    };
    networkdays_region_blocks.push_back(Block({"NETWORKDAYS", pair.first, end, "", "DE-BY"}));
    networkdays_region_year_blocks.push_back(
        Block({"NETWORKDAYS", pair.first, later(365.25), "", "DE-BY"}));
    networkdays_region_century_blocks.push_back(
        Block({"NETWORKDAYS", pair.first, later(36525), "", "DE-BY"}));
    workday_region_blocks.push_back(Block({"WORKDAY", pair.first, "2600", "", "DE-BY"}));
    const char* zone = zone2gmt_blocks.size() % 2 == 0 ? "Europe/Berlin" : "America/New_York";
    zone2gmt_blocks.push_back(Block({"ZONE2GMT", pair.first, zone}));
    gmt2zone_blocks.push_back(Block({"GMT2ZONE", pair.first, zone}));
  }
  // ISHOLIDAY: every day of 2005 in order, in Bavaria, as a script walks a
  // calendar (a year's holidays computed once, then looked up); and the
  // days of the WEEKNO dates, spread over 1900 to 2099, each in another
  // year (nearly every call computes its year).
  for (long serial = SerialOf(2005, 1, 1); serial <= SerialOf(2005, 12, 31); ++serial) {
    isholiday_year_blocks.push_back(Block({"ISHOLIDAY", std::to_string(serial), "DE-BY"}));
  }
  for (const DateTexts& date : dates) {
    const long serial = SerialOf(std::atoi(date.year), std::atoi(date.month), std::atoi(date.day));
    isholiday_spread_blocks.push_back(Block({"ISHOLIDAY", std::to_string(serial), "DE-BY"}));
  }
  today_block = Block({"WEEKNO", "", "", ""});
  gmtbias_block = Block({"GMTBIAS"});
  if (name.starts_with("weekno") && !WeekNoAgrees()) return 1;
  if (name.starts_with("diff-") && !DiffAgrees()) return 1;
  // The other keywords answer on every input, so they do the whole work.
  for (const auto* blocks :
       {&encodedt_blocks, &diffvds_blocks, &dt2iso_blocks, &iso2dt_blocks, &workdays_blocks,
        &networkdays_blocks, &networkdays_holidays_blocks, &networkdays_region_blocks,
        &networkdays_region_year_blocks, &networkdays_region_century_blocks, &workday_region_blocks,
        &formatdt_blocks, &parsedt_blocks, &inctime_blocks, &zone2gmt_blocks, &gmt2zone_blocks}) {
    for (const std::string& block : *blocks) {
      if (FuncProc(block.data())[0] == '\0') {
        std::fprintf(stderr, "%s failed on one of its inputs\n", block.c_str());
        return 1;
      }
    }
  }
  for (size_t i = 0; i < kZoneNameCount; ++i) {
    if (!kalendro::FindZoneName(kZoneNames[i]) || kalendro::FindZoneName(kNotZoneNames[i])) {
      std::fprintf(stderr, "the zone catalog does not know %s, or knows %s\n",
                   std::string(kZoneNames[i]).c_str(), std::string(kNotZoneNames[i]).c_str());
      return 1;
    }
  }
  // One round outside the count: the C library loads its zone data on its
  // first conversion.
  RunCalls(mode, 1);
  MeasuredLoop(mode, calls);
  return 0;
}
