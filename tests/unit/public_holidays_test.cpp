// The public holidays of the tables, against the official calendars of
// whole years, and the queries on them: regions in any letter case, names
// in English and the local language, substitute days, the next holiday,
// the count of working-day holidays and the cache of years.
#include "holidays/public_holidays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/holiday_table.h"
#include "result_support.h"

namespace kalendro {
namespace {

Region RegionOf(std::string_view code) {
  const Result<Region> region = FindRegion(code);
  EXPECT_TRUE(region.ok()) << code;
  return region.value();
}

int32_t Day(uint16_t year, uint16_t month, uint16_t day) {
  return DayNumberOfDate(CalendarDate{year, month, day});
}

// The year's holidays as "MM-DD" texts, each day once, in order.
std::string YearText(std::string_view code, uint16_t year) {
  HolidayYears years;
  int32_t days[kMaxHolidaysInYear];
  const size_t n = HolidaysOfRegionInYear(RegionOf(code), year, years, days);
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    const CalendarDate date = DateOfDayNumber(days[i]);
    char part[16];
    std::snprintf(part, sizeof part, "%02d-%02d", date.month, date.day);
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

std::string Names(std::string_view code, int32_t day, HolidayLanguage language) {
  HolidayYears years;
  char out[512];
  const Result<size_t> n = HolidayNames(RegionOf(code), day, language, years, out, sizeof out);
  EXPECT_TRUE(n.ok());
  return std::string(out, n.value());
}

struct YearCase {
  const char* region;
  uint16_t year;
  const char* days;
};

// Whole years as the governments publish them.
TEST(PublicHolidaysTest, WholeYearsAsPublished) {
  const YearCase cases[] = {
      // Germany: the nationwide days, then each Land's
      {"DE", 2024, "01-01 03-29 04-01 05-01 05-09 05-20 10-03 12-25 12-26"},
      {"DE-BY", 2024, "01-01 01-06 03-29 04-01 05-01 05-09 05-20 05-30 10-03 11-01 12-25 12-26"},
      {"DE-SL", 2024, "01-01 03-29 04-01 05-01 05-09 05-20 05-30 08-15 10-03 11-01 12-25 12-26"},
      {"de-be", 2025, "01-01 03-08 04-18 04-21 05-01 05-08 05-29 06-09 10-03 12-25 12-26"},
      {"DE-SN", 2024, "01-01 03-29 04-01 05-01 05-09 05-20 10-03 10-31 11-20 12-25 12-26"},
      {"DE-TH", 2024, "01-01 03-29 04-01 05-01 05-09 05-20 09-20 10-03 10-31 12-25 12-26"},
      {"DE-NI", 2017, "01-01 04-14 04-17 05-01 05-25 06-05 10-03 10-31 12-25 12-26"},
      {"DE-NI", 2016, "01-01 03-25 03-28 05-01 05-05 05-16 10-03 12-25 12-26"},
      {"DE-BB", 2024, "01-01 03-29 03-31 04-01 05-01 05-09 05-19 05-20 10-03 10-31 12-25 12-26"},
      // 1990: both days of German unity, and the Day of Prayer everywhere
      {"DE-NW", 1990,
       "01-01 04-13 04-16 05-01 05-24 06-04 06-14 06-17 10-03 11-01 11-21 12-25 12-26"},
      // Austria
      {"AT", 2024, "01-01 01-06 04-01 05-01 05-09 05-20 05-30 08-15 10-26 11-01 12-08 12-25 12-26"},
      {"AT-9", 2024,
       "01-01 01-06 04-01 05-01 05-09 05-20 05-30 08-15 10-26 11-01 12-08 12-25 12-26"},
      // Switzerland: only 1 August is the whole country's
      {"CH", 2024, "08-01"},
      // (with the Sundays of Easter, Whitsun and the Federal Fast)
      {"CH-ZH", 2024, "01-01 03-29 03-31 04-01 05-01 05-09 05-19 05-20 08-01 09-15 12-25 12-26"},
      {"CH-GE", 2024, "01-01 03-29 03-31 04-01 05-09 05-19 05-20 08-01 09-05 12-25 12-31"},
      {"CH-VD", 2024, "01-01 01-02 03-29 03-31 04-01 05-09 05-19 05-20 08-01 09-15 09-16 12-25"},
      // Neuchâtel: 2 January when 1 January is a Sunday, no Easter Monday; Glarus: the Näfels Ride
      // a week
      // after Maundy Thursday
      {"CH-NE", 2023, "01-01 01-02 03-01 04-07 04-09 05-01 05-18 05-28 08-01 09-17 12-25"},
      {"CH-GL", 2015,
       "01-01 04-03 04-05 04-06 04-09 05-14 05-24 05-25 08-01 09-20 11-01 12-25 12-26"},
      {"CH-GL", 2016,
       "01-01 03-25 03-27 03-28 04-07 05-05 05-15 05-16 08-01 09-18 11-01 12-25 12-26"},
      // The United Kingdom, with substitute days
      {"GB-ENG", 2021, "01-01 04-02 04-05 05-03 05-31 08-30 12-25 12-26 12-27 12-28"},
      {"GB-ENG", 2022, "01-01 01-03 04-15 04-18 05-02 06-02 06-03 08-29 09-19 12-25 12-26 12-27"},
      {"GB-SCT", 2022,
       "01-01 01-02 01-03 01-04 04-15 05-02 06-02 06-03 08-01 09-19 11-30 12-25 12-26 12-27"},
      {"GB-NIR", 2023, "01-01 01-02 03-17 04-07 04-10 05-01 05-08 05-29 07-12 08-28 12-25 12-26"},
      {"GB-WLS", 2020, "01-01 04-10 04-13 05-08 05-25 08-31 12-25 12-26 12-28"},
      // France, with Alsace-Moselle's two days more
      {"FR", 2024, "01-01 04-01 05-01 05-08 05-09 05-20 07-14 08-15 11-01 11-11 12-25"},
      {"FR-67", 2024,
       "01-01 03-29 04-01 05-01 05-08 05-09 05-20 07-14 08-15 11-01 11-11 12-25 12-26"},
      // Italy: 2 June on the first Sunday of June from 1977 to 2000; the days of 1976
      {"IT", 2024, "01-01 01-06 03-31 04-01 04-25 05-01 06-02 08-15 11-01 12-08 12-25 12-26"},
      {"IT", 1990, "01-01 01-06 04-15 04-16 04-25 05-01 06-03 08-15 11-01 12-08 12-25 12-26"},
      {"IT", 1976,
       "01-01 01-06 03-19 04-18 04-19 04-25 05-01 05-27 06-02 06-17 06-29 08-15 11-01 11-04 "
       "12-08 12-25 12-26"},
      // The Netherlands: King's Day of 2025 on Saturday 26 April (27 April a Sunday)
      {"NL", 2025, "01-01 04-20 04-21 04-26 05-05 05-29 06-08 06-09 12-25 12-26"},
      {"NL", 2013, "01-01 03-31 04-01 04-30 05-05 05-09 05-19 05-20 12-25 12-26"},
      // Sweden: Midsummer Day and All Saints' Day on Saturdays
      {"SE", 2024, "01-01 01-06 03-29 03-31 04-01 05-01 05-09 05-19 06-06 06-22 11-02 12-25 12-26"},
      // Ireland: St Brigid's Day on the first Monday of February, or 1 February when a Friday
      {"IE", 2024, "01-01 02-05 03-17 04-01 05-06 06-03 08-05 10-28 12-25 12-26"},
      {"IE", 2030, "01-01 02-01 03-17 04-22 05-06 06-03 08-05 10-28 12-25 12-26"},
      // Poland: Christmas Eve since 2025
      {"PL", 2025,
       "01-01 01-06 04-20 04-21 05-01 05-03 06-08 06-19 08-15 11-01 11-11 12-24 12-25 12-26"},
      // Japan: the enthronement's ten days of 2019 (two citizens' holidays between other
      // holidays), the Olympic moves of 2021, a citizens' holiday in September 2026
      {"JP", 2019,
       "01-01 01-14 02-11 03-21 04-29 04-30 05-01 05-02 05-03 05-04 05-05 05-06 07-15 08-11 "
       "08-12 09-16 09-23 10-14 10-22 11-03 11-04 11-23"},
      {"JP", 2021,
       "01-01 01-11 02-11 02-23 03-20 04-29 05-03 05-04 05-05 07-22 07-23 08-08 08-09 09-20 "
       "09-23 11-03 11-23"},
      {"JP", 2026,
       "01-01 01-12 02-11 02-23 03-20 04-29 05-03 05-04 05-05 05-06 07-20 08-11 09-21 09-22 "
       "09-23 10-12 11-03 11-23"},
      {"JP", 1972, "01-01 01-15 02-11 03-20 04-29 05-03 05-05 09-15 09-23 10-10 11-03 11-23"},
      // Australia: the states' own days; Anzac Day's Monday in Western Australia
      {"AU-NSW", 2024, "01-01 01-26 03-29 03-30 03-31 04-01 04-25 06-10 10-07 12-25 12-26"},
      {"AU-VIC", 2024,
       "01-01 01-26 03-11 03-29 03-30 03-31 04-01 04-25 06-10 09-27 11-05 12-25 12-26"},
      {"AU-WA", 2021,
       "01-01 01-26 03-01 04-02 04-05 04-25 04-26 06-07 09-27 12-25 12-26 12-27 12-28"},
      // New Zealand: Mondayised days, Matariki
      {"NZ", 2022,
       "01-01 01-02 01-03 01-04 02-06 02-07 04-15 04-18 04-25 06-06 06-24 09-26 10-24 12-25 "
       "12-26 12-27"},
      // Canada: the provinces' own days; Canada Day of 2018 (a Sunday) on 2 July too
      {"CA-ON", 2024, "01-01 02-19 03-29 05-20 07-01 09-02 10-14 12-25 12-26"},
      {"CA-QC", 2024, "01-01 03-29 05-20 06-24 07-01 09-02 10-14 12-25"},
      {"CA", 2018, "01-01 03-30 07-01 07-02 09-03 12-25"},
      // Mexico: the Mondays since 2006 and the transfer of power of 2024
      {"MX", 2024, "01-01 02-05 03-18 05-01 09-16 10-01 11-18 12-25"},
      // Brazil: an election year, Black Consciousness Day from 2024
      {"BR", 2024, "01-01 03-29 04-21 05-01 09-07 10-06 10-12 11-02 11-15 11-20 12-25"},
      // South Africa: Sunday holidays moved on to the next free day
      {"ZA", 2022,
       "01-01 03-21 04-15 04-18 04-27 05-01 05-02 06-16 08-09 09-24 12-16 12-25 12-26 12-27"},
      // The United States: observed days, New Year's Day of 2022 on 31 December 2021
      {"US", 2021,
       "01-01 01-18 02-15 05-31 06-18 06-19 07-04 07-05 09-06 10-11 11-11 11-25 12-24 12-25 "
       "12-31"},
      {"US", 1975, "01-01 02-17 05-26 07-04 09-01 10-13 10-27 11-27 12-25"},
  };
  for (const YearCase& c : cases) {
    EXPECT_EQ(YearText(c.region, c.year), c.days) << c.region << " " << c.year;
  }
}

TEST(PublicHolidaysTest, RegionsInAnyCaseAndUnknownOnes) {
  for (const char* code : {"DE", "de", "De-By", "GB-SCT", "gb-sct", "AT-9", "CH-ZH", "US"}) {
    EXPECT_TRUE(FindRegion(code).ok()) << code;
  }
  for (const char* code : {"", "D", "XX", "DE-", "DE-XX", "DE-BYX", "DEBY", " DE", "DE ", "AT-10",
                           "GB-SCOTLAND", "DE_BY"}) {
    EXPECT_EQ(FindRegion(code).fault(), Fault::kUnknownRegion) << code;
  }
  EXPECT_EQ(FindRegion(std::string_view("DE\0BY", 5)).fault(), Fault::kUnknownRegion);
  EXPECT_EQ(FindRegion(std::string_view("DE\0", 3)).fault(), Fault::kUnknownRegion);
  // Every code of the listing finds its own region and writes itself back.
  for (size_t i = 0; i < RegionCount(); ++i) {
    char code[kRegionCodeMax];
    const Region region = RegionAt(i);
    const std::string_view text(code, RegionCode(region, code));
    ASSERT_TRUE(FindRegion(text).ok()) << text;
    EXPECT_EQ(FindRegion(text).value(), region) << text;
  }
}

TEST(PublicHolidaysTest, SuggestionsNameTheNearestCodes) {
  std::string_view out[4];
  size_t n = SuggestRegions("DE-BX", out);
  ASSERT_GE(n, 1u);
  EXPECT_EQ(out[0], "DE-BB");
  n = SuggestRegions("GB-SCO", out);
  ASSERT_GE(n, 1u);
  EXPECT_EQ(out[0], "GB-SCT");
  n = SuggestRegions("ch-zx", out);
  ASSERT_GE(n, 1u);
  EXPECT_EQ(out[0].substr(0, 3), "CH-");
  EXPECT_EQ(SuggestRegions("QQQQQQQQ", out), 0u);
  EXPECT_EQ(SuggestRegions("", out), 0u);
}

TEST(PublicHolidaysTest, NamesInEnglishAndTheLocalLanguage) {
  struct NameCase {
    const char* region;
    int32_t day;
    const char* english;
    const char* local;
  };
  const NameCase cases[] = {
      {"DE-BY", Day(2005, 1, 6), "Epiphany", "Heilige Drei Könige"},
      {"DE-SL", Day(2005, 8, 15), "Assumption Day", "Mariä Himmelfahrt"},
      {"DE-BY", Day(2005, 8, 15), "", ""},
      {"DE", Day(2005, 8, 15), "", ""},
      {"DE", Day(2005, 10, 3), "German Unity Day", "Tag der Deutschen Einheit"},
      // Two holidays on one day, in the order of the records
      {"DE", Day(2008, 5, 1), "Labour Day; Ascension Day", "Tag der Arbeit; Christi Himmelfahrt"},
      {"CH-ZH", Day(2024, 8, 1), "Swiss National Day", "Bundesfeiertag"},
      {"CH-GE", Day(2024, 8, 1), "Swiss National Day", "Fête nationale"},
      {"CH-TI", Day(2024, 8, 1), "Swiss National Day", "Festa nazionale"},
      {"CH", Day(2024, 8, 1), "Swiss National Day", "Bundesfeiertag"},
      {"US", Day(2004, 12, 24), "Christmas Day (observed)", "Christmas Day (observed)"},
      {"US", Day(2021, 12, 31), "New Year's Day (observed)", "New Year's Day (observed)"},
      {"GB-ENG", Day(2021, 12, 28), "Boxing Day (substitute day)", "Boxing Day (substitute day)"},
      {"GB-ENG", Day(2021, 12, 26), "Boxing Day", "Boxing Day"},
      {"AT", Day(2024, 10, 26), "National Day", "Nationalfeiertag"},
      {"JP", Day(2026, 5, 6), "Substitute Holiday", "振替休日"},
      // A day that two records name alike is named once
      {"AU-WA", Day(2021, 4, 25), "Anzac Day", "Anzac Day"},
      {"AU-WA", Day(2021, 4, 26), "Anzac Day (observed)", "Anzac Day (observed)"},
      {"AU-SA", Day(2021, 4, 26), "", ""},
      {"JP", Day(2026, 9, 22), "Citizens' Holiday", "国民の休日"},
      {"JP", Day(2026, 3, 20), "Vernal Equinox Day", "春分の日"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(Names(c.region, c.day, HolidayLanguage::kEnglish), c.english) << c.region;
    EXPECT_EQ(Names(c.region, c.day, HolidayLanguage::kLocal), c.local) << c.region;
  }
  // No room: the names fail rather than break off.
  HolidayYears years;
  char out[8];
  EXPECT_EQ(HolidayNames(RegionOf("DE"), Day(2008, 5, 1), HolidayLanguage::kEnglish, years, out,
                         sizeof out)
                .fault(),
            Fault::kTextTooLong);
}

TEST(PublicHolidaysTest, NextHolidayIsAfterTheDay) {
  HolidayYears years;
  struct NextCase {
    const char* region;
    int32_t from;
    int32_t next;
  };
  const NextCase cases[] = {
      {"DE", Day(2005, 8, 26), Day(2005, 10, 3)},
      {"DE", Day(2005, 10, 3), Day(2005, 12, 25)},
      {"DE", Day(2005, 12, 26), Day(2006, 1, 1)},
      {"DE-SL", Day(2005, 8, 14), Day(2005, 8, 15)},
      {"US", Day(2021, 12, 30), Day(2021, 12, 31)},
      {"CH", Day(2024, 8, 1), Day(2025, 8, 1)},
      {"GB-ENG", Day(2021, 12, 27), Day(2021, 12, 28)},
  };
  for (const NextCase& c : cases) {
    const Result<int32_t> next = NextPublicHoliday(RegionOf(c.region), c.from, years);
    ASSERT_TRUE(next.ok()) << c.region;
    EXPECT_EQ(next.value(), c.next) << c.region;
  }
  EXPECT_EQ(NextPublicHoliday(RegionOf("DE"), Day(9999, 12, 26), years).fault(),
            Fault::kDayReachedOutside);
  EXPECT_EQ(NextPublicHoliday(RegionOf("DE"), Day(9999, 12, 25), years).value(), Day(9999, 12, 26));
}

TEST(PublicHolidaysTest, WorkingDayHolidaysCountEachWeekdayOnce) {
  HolidayYears years;
  EXPECT_EQ(WorkingDayHolidays(RegionOf("DE"), 2005, years), 6);
  // 2008: 1 May and Ascension on one Thursday
  EXPECT_EQ(WorkingDayHolidays(RegionOf("DE"), 2008, years), 8);
  EXPECT_EQ(WorkingDayHolidays(RegionOf("DE-BY"), 2024, years), 11);  // 6 January a Saturday
  // 2021: the observed days are weekdays, the days themselves partly not
  EXPECT_EQ(WorkingDayHolidays(RegionOf("US"), 2021, years), 12);
}

TEST(PublicHolidaysTest, IsPublicHolidayAgreesWithTheYearsList) {
  // Every region, every day of a span of years: the query and the list agree,
  // through a cache that is reused and evicted along the way.
  HolidayYears years;
  for (size_t i = 0; i < RegionCount(); ++i) {
    const Region region = RegionAt(i);
    for (uint16_t year = 1968; year <= 2032; year += 4) {
      HolidayYear list;
      ComputeHolidayYear(region, year, list);
      for (int32_t day = Day(year, 1, 1); day <= Day(year, 12, 31); ++day) {
        bool listed = false;
        for (const HolidayDay& d : list.holidays()) listed = listed || d.day_number == day;
        ASSERT_EQ(IsPublicHoliday(region, day, years), listed) << i << " " << day;
      }
    }
  }
}

TEST(PublicHolidaysTest, NoYearOverflowsItsList) {
  // Every region's years from 1 to 9999 fit, sorted, within the year.
  for (size_t i = 0; i < RegionCount(); ++i) {
    const Region region = RegionAt(i);
    for (uint32_t year = 1; year <= 9999; ++year) {
      HolidayYear list;
      ComputeHolidayYear(region, static_cast<uint16_t>(year), list);
      ASSERT_LT(list.count, kMaxHolidaysInYear) << i << " " << year;
      for (size_t k = 0; k < list.count; ++k) {
        const CalendarDate date = DateOfDayNumber(list.days[k].day_number);
        ASSERT_EQ(date.year, year);
        if (k > 0) {
          ASSERT_LE(list.days[k - 1].day_number, list.days[k].day_number);
        }
      }
    }
  }
}

// The regions whose names are English write their local names in ASCII:
// the seeded batch lines (ci/batch_lines.py) ask for LOCAL only there, so
// that the DLL's code page cannot make its answers differ.
TEST(PublicHolidaysTest, EnglishRegionsHaveAsciiNames) {
  for (const holiday_table::Country& country : holiday_table::Countries()) {
    for (const holiday_table::Record& record : country.records) {
      for (const char c : record.english)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << record.english;
      if (country.languages != "en") continue;
      for (const char c : record.local)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << record.local;
    }
  }
  // Every local name a region of English gives, over the years of the tables.
  for (size_t i = 0; i < RegionCount(); ++i) {
    const Region region = RegionAt(i);
    if (RegionLanguage(region) != "en") continue;
    HolidayYears years;
    for (uint16_t year = 1968; year <= 2032; ++year) {
      for (const HolidayDay& d : years.Of(region, year).holidays()) {
        char out[512];
        const Result<size_t> n =
            HolidayNames(region, d.day_number, HolidayLanguage::kLocal, years, out, sizeof out);
        ASSERT_TRUE(n.ok());
        for (size_t k = 0; k < n.value(); ++k) {
          ASSERT_LT(static_cast<unsigned char>(out[k]), 0x80) << std::string(out, n.value());
        }
      }
    }
  }
  EXPECT_EQ(RegionLanguage(RegionOf("CA-ON")), "en");
  EXPECT_EQ(RegionLanguage(RegionOf("CA-QC")), "fr");
  EXPECT_EQ(RegionLanguage(RegionOf("CH-GE")), "fr");
  EXPECT_EQ(RegionLanguage(RegionOf("CH-TI")), "it");
  EXPECT_EQ(RegionLanguage(RegionOf("CH")), "de");
  EXPECT_EQ(RegionLanguage(RegionOf("GB-SCT")), "en");
}

TEST(PublicHolidaysTest, EquinoxesAndOrthodoxEaster) {
  // The equinox days of the almanacs: March 20 or 21, September 22 or 23.
  struct Equinox {
    uint16_t year;
    uint16_t vernal;
    uint16_t autumnal;
  };
  const Equinox equinoxes[] = {{1970, 21, 23}, {1979, 21, 24}, {1980, 20, 23}, {2000, 20, 23},
                               {2012, 20, 22}, {2024, 20, 22}, {2025, 20, 23}, {2044, 20, 22},
                               {2099, 20, 23}, {2100, 20, 23}};
  for (const Equinox& e : equinoxes) {
    HolidayYears years;
    EXPECT_TRUE(IsPublicHoliday(RegionOf("JP"), Day(e.year, 3, e.vernal), years)) << e.year;
    EXPECT_TRUE(IsPublicHoliday(RegionOf("JP"), Day(e.year, 9, e.autumnal), years)) << e.year;
  }
  // Orthodox Easter: 1 May 2005, 20 April 2025, 5 May 2024, 16 April 2023
  EXPECT_EQ(DayNumberOfDate(OrthodoxEasterDate(2005)), Day(2005, 5, 1));
  EXPECT_EQ(DayNumberOfDate(OrthodoxEasterDate(2023)), Day(2023, 4, 16));
  EXPECT_EQ(DayNumberOfDate(OrthodoxEasterDate(2024)), Day(2024, 5, 5));
  EXPECT_EQ(DayNumberOfDate(OrthodoxEasterDate(2025)), Day(2025, 4, 20));
}

}  // namespace
}  // namespace kalendro
