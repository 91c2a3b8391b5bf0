// The names of dates and their letter case: names that a locale holds
// itself and names it takes from up its chain, the numbering of months and
// weekdays (ISO: Monday 1, which ICU numbers 2), the forms of a tag and the
// tags that name nothing, the C locale's English, the list of languages,
// and the simple upper case and case folding of letters from several
// scripts (tests/names/ compares every name and mapping with ICU itself).
#include "names/date_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "names/name_case.h"
#include "result_support.h"

namespace kalendro {
namespace {

using NW = NameWidth;
using NC = NameContext;

struct MonthCase {
  std::string_view tag;
  int month;
  NameWidth width;
  NameContext context;
  std::string_view name;
};

TEST(DateNamesTest, MonthsHeldOrInherited) {
  const MonthCase cases[] = {
      {"de-AT", 1, NW::kWide, NC::kFormat, "Jänner"},     // de_AT's own
      {"de-AT", 2, NW::kWide, NC::kFormat, "Februar"},    // from de
      {"de-CH", 1, NW::kWide, NC::kFormat, "Januar"},     // from de
      {"de", 3, NW::kAbbreviated, NC::kFormat, "März"},   // UTF-8
      {"ru", 3, NW::kWide, NC::kFormat, "марта"},         // genitive inside a date
      {"ru", 3, NW::kWide, NC::kStandalone, "март"},      // nominative alone
      {"ru", 9, NW::kAbbreviated, NC::kFormat, "сент."},  // the dot is the name's
      {"pl", 3, NW::kWide, NC::kFormat, "marca"},
      {"pl", 3, NW::kWide, NC::kStandalone, "marzec"},
      {"fr", 1, NW::kAbbreviated, NC::kFormat, "janv."},
      {"en", 9, NW::kAbbreviated, NC::kFormat, "Sep"},
      {"en-GB", 9, NW::kAbbreviated, NC::kFormat, "Sept"},  // from en_001
      {"en-AU", 9, NW::kAbbreviated, NC::kFormat, "Sept"},
      {"pt-BR", 5, NW::kWide, NC::kFormat, "maio"},
      {"ja", 12, NW::kWide, NC::kFormat, "12月"},
      {"el", 1, NW::kWide, NC::kFormat, "Ιανουαρίου"},
      {"el", 1, NW::kWide, NC::kStandalone, "Ιανουάριος"},
      {"", 1, NW::kWide, NC::kFormat, "January"},
      {"", 12, NW::kAbbreviated, NC::kStandalone, "Dec"},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " month " + std::to_string(c.month));
    const DateNames names = testing::OkValue(DateNamesOf(c.tag));
    EXPECT_EQ(names.Month(c.month, c.width, c.context), c.name);
  }
}

TEST(DateNamesTest, WeekdaysCountFromMonday) {
  const DateNames de = testing::OkValue(DateNamesOf("de"));
  EXPECT_EQ(de.Weekday(1, NW::kWide, NC::kFormat), "Montag");
  EXPECT_EQ(de.Weekday(6, NW::kWide, NC::kFormat), "Samstag");
  EXPECT_EQ(de.Weekday(7, NW::kWide, NC::kFormat), "Sonntag");
  EXPECT_EQ(de.Weekday(3, NW::kAbbreviated, NC::kFormat), "Mi.");
  EXPECT_EQ(de.Weekday(3, NW::kAbbreviated, NC::kStandalone), "Mi");
  const DateNames ja = testing::OkValue(DateNamesOf("ja"));
  EXPECT_EQ(ja.Weekday(7, NW::kWide, NC::kFormat), "日曜日");
  EXPECT_EQ(ja.DayPeriod(false), "午前");
  EXPECT_EQ(ja.DayPeriod(true), "午後");
  EXPECT_EQ(testing::OkValue(DateNamesOf("en-GB")).DayPeriod(true), "pm");
}

// The empty tag is the C locale's English, in both contexts, and so is a
// DateNames made by default: a locale of its own, not CLDR's en (whose
// tag is "en") nor en-US-POSIX.
TEST(DateNamesTest, EmptyTagIsTheCLocalesEnglish) {
  const DateNames english = testing::OkValue(DateNamesOf(""));
  const DateNames made = DateNames();
  EXPECT_EQ(english.locale(), "");
  EXPECT_EQ(made.locale(), "");
  constexpr std::string_view kWide[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
  constexpr std::string_view kShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (const DateNames& names : {english, made}) {
    for (const NameContext context : {NC::kFormat, NC::kStandalone}) {
      for (int weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_EQ(names.Weekday(weekday, NW::kWide, context), kWide[weekday - 1]);
        EXPECT_EQ(names.Weekday(weekday, NW::kAbbreviated, context), kShort[weekday - 1]);
      }
      EXPECT_EQ(names.Month(1, NW::kAbbreviated, context), "Jan");
      EXPECT_EQ(names.Month(5, NW::kWide, context), "May");
      EXPECT_EQ(names.Month(9, NW::kWide, context), "September");
    }
    EXPECT_EQ(names.DayPeriod(false), "AM");
    EXPECT_EQ(names.DayPeriod(true), "PM");
  }
  EXPECT_EQ(testing::OkValue(DateNamesOf("en-US-POSIX")).locale(), "en_US_POSIX");
}

TEST(DateNamesTest, NumbersOutsideTheirRangeNameNothing) {
  for (const std::string_view tag : {"", "de"}) {
    const DateNames names = testing::OkValue(DateNamesOf(tag));
    for (const int month : {0, 13, -1}) {
      EXPECT_EQ(names.Month(month, NW::kWide, NC::kFormat), "") << tag << " " << month;
    }
    for (const int weekday : {0, 8, -7}) {
      EXPECT_EQ(names.Weekday(weekday, NW::kAbbreviated, NC::kStandalone), "") << tag;
    }
  }
}

TEST(DateNamesTest, TagsInAnyFormAndLetterCase) {
  const struct {
    std::string_view tag;
    std::string_view locale;
  } cases[] = {
      {"de", "de"},
      {"DE", "de"},
      {"de-AT", "de_AT"},
      {"de_AT", "de_AT"},
      {"DE_at", "de_AT"},
      {"dE-aT", "de_AT"},
      {"de-CH", "de_CH"},
      {"pt-BR", "pt_BR"},
      {"zh-Hant", "zh_Hant"},
      {"ZH_HANT_TW", "zh_Hant_TW"},
      {"sr-Latn", "sr_Latn"},
      {"sr_latn_ba", "sr_Latn_BA"},
      {"en-US-POSIX", "en_US_POSIX"},
      {"en_us_posix", "en_US_POSIX"},
      {"es-419", "es_419"},
      {"ff-Adlm", "ff_Adlm"},
      {"fil", "fil"},
  };
  for (const auto& c : cases) {
    const Result<DateNames> names = DateNamesOf(c.tag);
    ASSERT_TRUE(names.ok()) << c.tag;
    EXPECT_EQ(names.value().locale(), c.locale) << c.tag;
  }
}

TEST(DateNamesTest, TagsThatNameNoLocaleFail) {
  for (const std::string_view tag : {"xx-YY",
                                     "de-XX",
                                     "xx",
                                     "root",
                                     "und",
                                     "zh-TW",
                                     "iw",
                                     "de-",
                                     "-de",
                                     "de--AT",
                                     "de AT",
                                     " de",
                                     "de ",
                                     "d",
                                     "de-AT-",
                                     "de_AT_x",
                                     "deu",
                                     "de.AT",
                                     "en@calendar=gregorian",
                                     "en_US_POSIX_EXTRA_LONG_SUBTAGS_X",
                                     "en-US-POSIX-and-then-longer-than-any"}) {
    EXPECT_EQ(DateNamesOf(tag).fault(), Fault::kUnknownLanguage) << "'" << tag << "'";
  }
  // A NUL inside the tag is a byte like any other.
  EXPECT_EQ(DateNamesOf(std::string_view("de\0AT", 5)).fault(), Fault::kUnknownLanguage);
  EXPECT_EQ(DateNamesOf(std::string_view("de\0", 3)).fault(), Fault::kUnknownLanguage);
}

// Every listed tag is found again, names its own locale, and the list is
// in strictly increasing folded order with nothing past its end.
TEST(DateNamesTest, EveryListedLanguageIsFound) {
  const size_t count = LanguageCount();
  ASSERT_GT(count, 500u);
  std::string previous;
  bool seen_de_at = false;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view tag = LanguageTag(i);
    ASSERT_FALSE(tag.empty()) << i;
    EXPECT_EQ(tag.find('_'), std::string_view::npos) << tag;
    const Result<DateNames> names = DateNamesOf(tag);
    ASSERT_TRUE(names.ok()) << tag;
    std::string expected_locale(tag);
    for (char& c : expected_locale) c = c == '-' ? '_' : c;
    EXPECT_EQ(names.value().locale(), expected_locale);
    std::string folded(tag);
    for (char& c : folded) c = c == '-' ? '_' : (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    EXPECT_LT(previous, folded);
    previous = folded;
    seen_de_at = seen_de_at || tag == "de-AT";
    EXPECT_FALSE(names.value().Month(1, NW::kWide, NC::kFormat).empty()) << tag;
  }
  EXPECT_TRUE(seen_de_at);
  EXPECT_EQ(LanguageTag(count), "");
  EXPECT_EQ(LanguageTag(static_cast<size_t>(-1)), "");
}

TEST(NameCaseTest, UpperCase) {
  const struct {
    char32_t from, to;
  } cases[] = {
      {U'a', U'A'},
      {U'Z', U'Z'},
      {U'1', U'1'},
      {U'.', U'.'},
      {U'é', U'É'},
      {U'ä', U'Ä'},
      {U'É', U'É'},
      {U'ß', U'ß'},  // no simple upper case
      {U'ı', U'I'},  // Turkish dotless i
      {U'i', U'I'},
      {U'ς', U'Σ'},
      {U'σ', U'Σ'},
      {U'я', U'Я'},
      {U'ő', U'Ő'},
      {U'ą', U'Ą'},
      {U'\U0001E922', U'\U0001E900'},  // Adlam, ff-Adlm
      {U'月', U'月'},
      {U'\u00A0', U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpperCaseOf(c.from), c.to) << std::hex << static_cast<uint32_t>(c.from);
  }
}

TEST(NameCaseTest, CaseFolding) {
  const struct {
    char32_t from, to;
  } cases[] = {
      {U'A', U'a'}, {U'z', U'z'}, {U'É', U'é'},
      {U'é', U'é'}, {U'Ä', U'ä'}, {U'\u212A', U'k'},  // Kelvin sign
      {U'K', U'k'}, {U'ς', U'σ'}, {U'Σ', U'σ'},
      {U'ı', U'ı'},                                                // folds as itself
      {U'İ', U'İ'},                                                // only a full folding exists
      {U'ſ', U's'}, {U'Я', U'я'}, {U'\U0001E900', U'\U0001E922'},  // Adlam
      {U'ß', U'ß'}, {U'µ', U'μ'},  // the micro sign folds to Greek mu
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaseFoldOf(c.from), c.to) << std::hex << static_cast<uint32_t>(c.from);
  }
}

}  // namespace
}  // namespace kalendro
