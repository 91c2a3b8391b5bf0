// The notes a call takes when someone asks why it answered what it did,
// and that they change no answer.
#include "keywords/call_notes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "keywords/keyword_table.h"
#include "result_support.h"
#include "test_support.h"

namespace kalendro {
namespace {

using testing::FakeHost;
using testing::NotesTaken;
using testing::PrepareExamplePlatform;

struct NoteCase {
  std::initializer_list<std::string_view> call;
  std::string answer;
  std::vector<std::string> notes;
  bool unknown_keyword = false;
};

std::vector<std::string> NotesOf(const CallNotes& notes) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < notes.size(); ++i) texts.emplace_back(notes[i]);
  return texts;
}

TEST(CallNotesTest, EachNoteComesFromThePathThatDecidedTheAnswer) {
  const NoteCase cases[] = {
      {{"LEAPYAER", "2024"}, "", {"LEAPYAER is not a keyword; did you mean LEAPYEAR?"}, true},
      {{"weekdy", "2005"}, "", {"weekdy is not a keyword; did you mean WEEKDAY?"}, true},
      {{"XYZZY"}, "", {"XYZZY is not a keyword"}, true},
      {{""}, "", {"no keyword given"}, true},
      {{"LEAPYEAR", "2023"}, "", {}},  // a false answer, nothing to say
      {{"WEEKNO", "2005", "8", "26"}, "34", {}},
      {{"INCTIME", "DAY", "5", "2025", "1", "1"},
       "45658",
       {"DAY is not a unit of INCTIME (MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, MSECS); the date "
        "is answered unchanged"}},
      {{"INCTIME", "days", "5", "2025", "1", "1"}, "45663", {}},
      {{"DIFF", "DAY", "1", "2"},
       "0",
       {"DAY is not a unit of DIFF (YEARS, MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, MSECS); the "
        "answer is 0"}},
      {{"DIFF", "", "1", "2"},
       "0",
       {"the empty text is not a unit of DIFF (YEARS, MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, "
        "MSECS); the answer is 0"}},
      {{"WEEKDAY", "2005", "8", "26", "SUN"},
       "5",
       {"SUN is not an option of WEEKDAY (SUN1); the weekday is counted from Monday"}},
      {{"WEEKDAY", "2005", "8", "26", ""}, "5", {}},  // no option is the plain reading
      {{"ISDAYOFWEEK", "38590", "FRI"},
       "",
       {"FRI is not a day name of ISDAYOFWEEK (MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, "
        "SATURDAY, SUNDAY); the answer is false"}},
      {{"LEAPYEAR", "67560"}, "1", {"the year 67560 is read as 2024, its low 16 bits"}},
      {{"ENCODEDATE", "-63511", "1", "1"},
       "45658",
       {"the year -63511 is read as 2025, its low 16 bits"}},
      {{"EASTERSUNDAY", "67561"}, "45767", {"the year 67561 is read as 2025, its low 16 bits"}},
      // Every field that its low 16 bits make another value.
      {{"NTHDAY", "2027", "5", "65537", "1"},
       "46510",
       {"the weekday 65537 is read as 1, its low 16 bits"}},
      {{"WEEKNO", "2027", "65539", "65537"},
       "9",
       {"the month 65539 is read as 3, its low 16 bits",
        "the day 65537 is read as 1, its low 16 bits"}},
      {{"ENCODEDT", "2027", "1", "1", "65548", "-65536", "65536", "65536"},
       "46388.5",
       {"the hour 65548 is read as 12, its low 16 bits",
        "the minute -65536 is read as 0, its low 16 bits",
        "the second 65536 is read as 0, its low 16 bits",
        "the millisecond 65536 is read as 0, its low 16 bits"}},
      {{"MONTHDAYS", "2027", "65538"}, "28", {"the month 65538 is read as 2, its low 16 bits"}},
      {{"VALIDDATE", "2028", "2", "65565"}, "1", {"the day 65565 is read as 29, its low 16 bits"}},
      {{"LASTWEEKDAY", "2027", "5", "1"}, "46538", {}},  // its fields are taken as given
      {{"LEAPYEAR", "2024", "5", "x"}, "1", {"LEAPYEAR draws 1 argument; not used: '5', 'x'"}},
      {{"UPTIME", ""}, "123456", {"UPTIME draws 0 arguments; not used: ''"}},
  };
  for (const NoteCase& c : cases) {
    FakeHost host;
    const NotesTaken taken(host.extension());
    EXPECT_EQ(host.Call(c.call), c.answer) << *c.call.begin();
    EXPECT_EQ(NotesOf(taken.notes()), c.notes) << *c.call.begin();
    EXPECT_EQ(taken.notes().unknown_keyword(), c.unknown_keyword) << *c.call.begin();
    EXPECT_EQ(taken.notes().failure(), nullptr) << *c.call.begin();
  }
}

TEST(CallNotesTest, AFailedCallNotesNoUnusedArgumentsAndTheNextCallStartsAfresh) {
  FakeHost host;
  const NotesTaken taken(host.extension());
  const CallNotes& notes = taken.notes();
  EXPECT_EQ(host.Call({"ENCODEDATE", "67560", "2", "30", "extra"}), "");
  EXPECT_EQ(NotesOf(notes),
            std::vector<std::string>{"the year 67560 is read as 2024, its low 16 bits"});
  EXPECT_EQ(notes.unused_arguments(), nullptr);
  EXPECT_STREQ(notes.failure(), "'2024-02-30' is not a valid date");
  EXPECT_EQ(host.last_fault(), Fault::kInvalidDate);
  EXPECT_EQ(host.Call({"WEEKNO", "2005", "8", "26"}), "34");
  EXPECT_EQ(notes.size(), 0u);
  EXPECT_EQ(notes.unused_arguments(), nullptr);
  EXPECT_EQ(notes.failure(), nullptr);
  EXPECT_EQ(host.last_fault(), Fault::kNone);
}

// An unknown region fails with the nearest codes of the holiday tables.
TEST(CallNotesTest, AnUnknownRegionNamesTheNearestCodes) {
  struct RegionCase {
    std::initializer_list<std::string_view> call;
    const char* failure;
  };
  const RegionCase cases[] = {
      {{"ISHOLIDAY", "38590", "gb-sco"},
       "'gb-sco' is no region of the holiday tables; did you mean GB-SCT, GB-ENG, GB-NIR or "
       "GB-WLS?"},
      {{"HOLIDAY", "38590", "DE-BX"},
       "'DE-BX' is no region of the holiday tables; did you mean DE-BB, DE-BE, DE-BW or DE-BY?"},
      {{"NEXTHOLIDAY", "38590", "QQQQQQQQ"}, "'QQQQQQQQ' is no region of the holiday tables"},
      {{"ISHOLIDAY", "38590", ""}, "no region given"},
  };
  for (const RegionCase& c : cases) {
    FakeHost host;
    const NotesTaken taken(host.extension());
    EXPECT_EQ(host.Call(c.call), "");
    EXPECT_EQ(host.last_fault(), Fault::kUnknownRegion);
    ASSERT_NE(taken.notes().failure(), nullptr);
    EXPECT_STREQ(taken.notes().failure(), c.failure);
  }
}

// Without notes a failure is its fault alone, and no text is formed.
TEST(CallNotesTest, ACallWithoutNotesFailsWithItsFaultOnly) {
  FakeHost host;
  CallNotes notes;  // never handed to the extension
  EXPECT_EQ(host.Call({"ENCODEDATE", "1900", "2", "29"}), "");
  EXPECT_EQ(host.last_fault(), Fault::kInvalidDate);
  EXPECT_EQ(notes.failure(), nullptr);
  EXPECT_EQ(notes.size(), 0u);
}

TEST(CallNotesTest, FailuresNameTheFieldsAsGivenInTheOrderOfTheCall) {
  // An aggregate, so that each call's list lives as long as the cases.
  const struct {
    std::initializer_list<std::string_view> call;
    std::string_view message;
  } cases[] = {
      {{"ENCODEDT", "2025", "2", "30", "10", "0", "0", "0"},
       "'2025-02-30 10:00:00.000' is not a valid date and time"},
      {{"ENCODEDT", "2025", "2", "3", "10", "0", "0", "99999"},
       "'2025-02-03 10:00:00.99999' is not a valid date and time"},
      {{"UNIX", "-1", "1", "1", "0", "0", "0", "0"},
       "'-1-01-01 00:00:00.000' is not a valid date and time"},
      {{"ENCODEDATE", "1900", "2", "29"}, "'1900-02-29' is not a valid date"},
      {{"NTHDAY", "2027", "5", "2", "6"},
       "year 2027, month 5, weekday 2, occurrence 6 is no day of that month"},
      // A month that is none names its field, not a day the call never had.
      {{"MONTHDAYS", "2005", "13"}, "the month 13 lies outside 1 to 12"},
      {{"ISENDOFMONTH", "0", "2", "28"}, "the year 0 lies outside 1 to 9999"},
  };
  for (const auto& [call, message] : cases) {
    FakeHost host;
    const NotesTaken taken(host.extension());
    EXPECT_EQ(host.Call(call), "") << *call.begin();
    ASSERT_NE(taken.notes().failure(), nullptr) << *call.begin();
    EXPECT_EQ(taken.notes().failure(), message);
  }
}

// A failed call that lacks arguments it needed says which, beside the
// failure text of what it read; a serial the other separator would read
// says that the separator is why.
TEST(CallNotesTest, FailuresNameMissingArgumentsAndTheSeparator) {
  const struct {
    std::initializer_list<std::string_view> call;
    std::string_view failure;
    std::string_view missing;  // empty for none
    char separator = '\0';
  } cases[] = {
      {{"WEEKNO", "2027", "3"},
       "'2027-03-00' is not a valid date",
       "WEEKNO needs year month day; day is missing"},
      {{"WEEKDAY", "2027"},
       "'2027-00-00' is not a valid date",
       "WEEKDAY needs year month day [option]; month and day are missing"},
      {{"DIFF", "DAYS", "1"},
       "'' is not a valid floating point value",
       "DIFF needs unit serial1 serial2; serial2 is missing"},
      {{"ZONEOFFSET", "46018.5"}, "no zone given", "ZONEOFFSET needs serial zone; zone is missing"},
      {{"SETFILEDT", "report.txt", "2005"},
       "'2005-00-00 00:00:00.000' is not a valid date and time",
       "SETFILEDT needs path year month day [hour minute second]; month and day are missing"},
      // Given, though empty: not missing.
      {{"WEEKNO", "2027", "3", ""}, "'2027-03-00' is not a valid date", ""},
      // Missing, but only arguments whose empty text is a value.
      {{"ENCODEDT", "2027", "2", "30"},
       "'2027-02-30 00:00:00.000' is not a valid date and time",
       ""},
      {{"DECODETIME", "38590.5", "extra"}, "", ""},  // answered: nothing failed
      {{"DECODETIME", "38590,5"},
       "'38590,5' is no number while the decimal separator is '.'",
       "",
       ','},
      {{"DECODETIME", "3,8590,5"}, "'3,8590,5' is not a valid floating point value", ""},
  };
  for (const auto& c : cases) {
    FakeHost host;
    PrepareExamplePlatform(host.platform);
    const NotesTaken taken(host.extension());
    host.Call(c.call);
    const CallNotes& notes = taken.notes();
    EXPECT_EQ(notes.failure() != nullptr ? notes.failure() : "", c.failure) << *c.call.begin();
    EXPECT_EQ(notes.missing() != nullptr ? notes.missing() : "", c.missing) << *c.call.begin();
    EXPECT_EQ(notes.separator_that_reads(), c.separator) << *c.call.begin();
  }
  // The separator the other way round.
  FakeHost host;
  EXPECT_EQ(host.Call({"SETDECSEP", ","}), ",");
  EXPECT_EQ(host.FailureText({"DECODETIME", "38590.5"}),
            "'38590.5' is no number while the decimal separator is ','");
}

TEST(SuggestKeywordsTest, SuggestsCommonNamesPartsAndNearKeywords) {
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"EASTER", {"EASTERSUNDAY"}},          // a common name and a prefix
      {"adddays", {"INCTIME"}},              // a common name, any case
      {"DateDiff", {"DIFF"}},                // its name; GMTDIFF is three edits off
      {"ISLEAPYEAR", {"LEAPYEAR"}},          // it holds the keyword
      {"WHIT", {"WHITSUNDAY", "WAIT"}},      // a prefix of four letters, then one near
      {"ZONE2", {"ZONE2GMT", "ZONE2ZONE"}},  // prefixes; ZONEDST is three edits off
      {"ZONE", {"ZONEOFFSET", "ZONE2GMT", "ZONE2ZONE", "ZONEABBR"}},  // four at most
      {"LEAPYAER", {"LEAPYEAR"}},                                     // near
      {"SUNDAY", {"EASTERSUNDAY", "PALMSUNDAY", "WHITSUNDAY"}},       // those that hold it
      {"DAY", {}},  // too short a part to say anything
      {"XYZZY", {}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    std::string_view suggested[4];
    const size_t count = SuggestKeywords(text, suggested);
    EXPECT_EQ(std::vector<std::string_view>(suggested, suggested + count), expected) << text;
  }
}

TEST(NearestKeywordsTest, SuggestsTheClosestKeywordsInAnyCase) {
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"LEAPYAER", {"LEAPYEAR"}},                 // two letters swapped
      {"leapyear2", {"LEAPYEAR"}},                // one letter too many, lower case
      {"ENCODEDAT", {"ENCODEDT", "ENCODEDATE"}},  // one edit from each
      {"WEEKNR", {"WEEKNO"}},                     // one letter wrong
      {"WEEKDAYS", {"WEEKDAY"}},
      {"GMTLOCAL", {"GMT-LOCAL"}},
      {"UNIX2D", {"UNIX2DT"}},  // UNIX is two edits away, UNIX2DT one
      {"XYZZY", {}},
      {"WAT", {"WAIT"}},
      {"AB", {}},  // one edit from nothing
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    std::string_view nearest[4];
    const size_t count = NearestKeywords(text, nearest);
    EXPECT_EQ(std::vector<std::string_view>(nearest, nearest + count), expected) << text;
  }
}

}  // namespace
}  // namespace kalendro
