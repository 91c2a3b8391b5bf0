// What FORMATDT writes, PARSEDT reads back: random moments of the years 1
// to 9999, written by unambiguous patterns in every language of the data
// and read by the same patterns, give the moment again to the pattern's
// precision.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/serial_date_time.h"
#include "formats/date_format.h"
#include "formats/date_parse.h"
#include "names/date_names.h"
#include "result_support.h"

namespace kalendro {
namespace {

struct RoundTripPattern {
  const char* pattern;
  uint32_t precision;  // milliseconds: what the pattern keeps of the time
};

constexpr RoundTripPattern kPatterns[] = {
    {"%A %d %B %Y %H:%M:%S.%3N", 1},
    {"%a, %d %b %Y %I:%M:%S %p", 1000},
    {"%d %OB %Y", kMillisecondsPerDay},
    {"%^A %-d %^B %Y %T", 1000},
    {"%Ob %e %Y %l:%M %^p", 60000},
    {"%G-W%V-%u %H%M%S%3N", 1},
    {"%Y-%j %R", 60000},
    {"%s.%3N", 1},
    {"%Y%m%d%H%M%S", 1000},
    {"%F %T.%N", 1},
    {"%A, %-d. %B %Y", kMillisecondsPerDay},
    {"%B %-d, %Y", kMillisecondsPerDay},
    {"%e %b %Y", kMillisecondsPerDay},
    {"%p %l:%M %A %d %b %Y", 60000},
};

TEST(DateRoundTripTest, WhatIsWrittenReadsBack) {
  std::mt19937_64 random(20261225);
  std::uniform_int_distribution<int32_t> days(1, kLastDayNumber);
  std::uniform_int_distribution<uint32_t> milliseconds(0, kMillisecondsPerDay - 1);
  // The C locale's English, then every language of the data.
  for (size_t l = 0; l <= LanguageCount(); ++l) {
    const std::string_view tag = l == 0 ? std::string_view() : LanguageTag(l - 1);
    const Result<DateNames> names = DateNamesOf(tag);
    ASSERT_TRUE(names.ok()) << "'" << tag << "'";
    for (const RoundTripPattern& p : kPatterns) {
      for (int i = 0; i < 25; ++i) {
        const DayStamp stamp{days(random), milliseconds(random)};
        const DayStamp kept{stamp.day_number,
                            stamp.millisecond_of_day - stamp.millisecond_of_day % p.precision};
        const SerialDateTime x = FromDayStamp(stamp);
        char text[kFormatRoom];
        const Result<size_t> written = FormatMoment(x, p.pattern, names.value(), text, sizeof text);
        ASSERT_TRUE(written.ok()) << "'" << tag << "' " << p.pattern;
        const std::string_view view(text, written.value());
        ParseFailure why;
        const Result<SerialDateTime> read = ParseMoment(view, p.pattern, names.value(), &why);
        char explanation[512];
        ExplainParseFailure(why, view, p.pattern, explanation, sizeof explanation);
        ASSERT_TRUE(read.ok()) << "'" << tag << "': " << explanation;
        ASSERT_EQ(read.value(), FromDayStamp(kept))
            << "'" << tag << "' " << p.pattern << ": '" << view << "'";
      }
    }
  }
}

}  // namespace
}  // namespace kalendro
