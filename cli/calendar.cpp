#include "calendar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "boundary/extension.h"
#include "core/calendar.h"
#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/nth_weekday.h"
#include "library_call.h"
#include "platform/arithmetic_mode.h"
#include "platform/platform.h"
#include "text/integer_reading.h"

namespace kalendro::cli {
namespace {

constexpr const char* kMonthNames[13] = {
    "",     "January", "February",  "March",   "April",    "May",      "June",
    "July", "August",  "September", "October", "November", "December",
};

// A month block is this wide: "ww|" and seven cells of three; in a year,
// the next month begins kMonthStep columns on. Titles are centred as
// ncal centres them.
constexpr size_t kMonthWidth = 3 + 7 * 3;
constexpr size_t kMonthStep = kMonthWidth + 3;
constexpr size_t kTitleWidth = kMonthWidth + 1;

struct Feast {
  int32_t serial;
  std::string name;
};

// The feasts of a year, in the order of the calendar.
std::vector<Feast> FeastsOf(uint16_t year) {
  std::vector<Feast> feasts = {
      {AshWednesday(year).days, "Ash Wednesday"}, {PalmSunday(year).days, "Palm Sunday"},
      {GoodFriday(year).days, "Good Friday"},     {EasterSunday(year).days, "Easter Sunday"},
      {Ascension(year).days, "Ascension"},        {WhitSunday(year).days, "Whit Sunday"},
      {LaborDay(year).days, "Labor Day"},         {Thanksgiving(year).days, "Thanksgiving"},
  };
  std::sort(feasts.begin(), feasts.end(),
            [](const Feast& a, const Feast& b) { return a.serial < b.serial; });
  return feasts;
}

const std::string* FeastOn(const std::vector<Feast>& feasts, int32_t serial) {
  for (const Feast& feast : feasts) {
    if (feast.serial == serial) return &feast.name;
  }
  return nullptr;
}

// The region's public holidays of a year, as ISHOLIDAY finds them and
// HOLIDAY names them; false, with the library's reason in `why`, for a
// region that is none of its tables.
bool RegionHolidaysOf(uint16_t year, std::string_view region, std::vector<Feast>* holidays,
                      std::string* why) {
  const int32_t first = SerialDayOfDate(CalendarDate{year, 1, 1}).days;
  const int32_t end = first + YearLength(year);
  std::string block;
  for (int32_t day = first; day < end; ++day) {
    const std::string serial = std::to_string(day);
    CallNotes notes;
    const std::string_view is = CallLibrary({"ISHOLIDAY", serial, region}, block, &notes);
    if (notes.failure() != nullptr) {
      *why = notes.failure();
      return false;
    }
    if (is == "1")
      holidays->push_back(Feast{day, std::string(CallLibrary({"HOLIDAY", serial, region}, block))});
  }
  return true;
}

std::string Centered(std::string_view text, size_t width) {
  const size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
  return std::string(left, ' ').append(text);
}

// One month as lines of text; `visible` is how wide each line shows (the
// highlight's escape codes take no room).
struct MonthBlock {
  std::vector<std::string> lines;
  std::vector<size_t> visible;
  void Add(std::string line, size_t width) {
    lines.push_back(std::move(line));
    visible.push_back(width);
  }
  void Add(std::string line) {
    const size_t width = line.size();
    Add(std::move(line), width);
  }
};

// How a month is drawn: whether its weeks start on Sunday, and how long a
// listed name may be (0: as long as it is).
struct Layout {
  bool sunday = false;
  size_t longest_name = 0;
};

MonthBlock RenderMonth(uint16_t year, uint16_t month, bool with_year,
                       const std::vector<Feast>& feasts, int32_t today, bool highlight,
                       const Layout& layout) {
  MonthBlock block;
  std::string title = kMonthNames[month];
  if (with_year) title.append(" ").append(std::to_string(year));
  block.Add(Centered(title, kTitleWidth));
  block.Add(layout.sunday ? " w| Su Mo Tu We Th Fr Sa" : " w| Mo Tu We Th Fr Sa Su");
  const int32_t first = SerialDayOfDate(CalendarDate{year, month, 1}).days;
  const int length = MonthLength(year, month);
  // The first day of the first row, which may lie in the month before.
  const int weekday = WeekdayOfDayNumber(first + kEpochDayNumber);  // 1 = Monday
  int32_t start = first - (layout.sunday ? weekday % 7 : weekday - 1);
  std::vector<std::string> listed;
  for (; start < first + length; start += 7) {
    // A row from Sunday shows the week of its Monday, which its other six
    // days share.
    const int32_t monday = layout.sunday ? start + 1 : start;
    char week[16];
    std::snprintf(week, sizeof(week), "%2d|",
                  IsoWeekOfDate(DateOfDayNumber(monday + kEpochDayNumber)));
    std::string line = week;
    size_t width = line.size();
    // Each day is a blank and two digits; a feast's mark * takes the
    // blank after it.
    bool marked = false;
    for (int32_t day = start; day < start + 7; ++day) {
      line.push_back(marked ? '*' : ' ');
      width += 3;
      marked = false;
      if (day < first || day >= first + length) {
        line.append("  ");
        continue;
      }
      const int day_of_month = day - first + 1;
      char digits[12];
      std::snprintf(digits, sizeof(digits), "%2d", day_of_month);
      if (highlight && day == today) {
        line.append("\x1b[7m").append(digits).append("\x1b[27m");
      } else {
        line.append(digits);
      }
      if (const std::string* feast = FeastOn(feasts, day)) {
        marked = true;
        char number[16];
        std::snprintf(number, sizeof(number), "%2d* ", day_of_month);
        std::string entry = std::string(number) + *feast;
        // In a year's rows a name ends before the next month's column.
        if (layout.longest_name > 0 && entry.size() > layout.longest_name) {
          entry.resize(layout.longest_name - 3);
          entry.append("...");
        }
        listed.push_back(std::move(entry));
      }
    }
    if (marked) {
      line.push_back('*');
      ++width;
    }
    block.Add(line, width);
  }
  for (std::string& entry : listed) block.Add(std::move(entry));
  return block;
}

// Lines end without trailing blanks.
void PrintLine(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

void PrintSideBySide(const std::vector<MonthBlock>& months) {
  size_t rows = 0;
  for (const MonthBlock& month : months) rows = std::max(rows, month.lines.size());
  for (size_t row = 0; row < rows; ++row) {
    std::string line;
    for (size_t m = 0; m < months.size(); ++m) {
      const bool has = row < months[m].lines.size();
      if (has) line.append(months[m].lines[row]);
      const size_t shown = has ? months[m].visible[row] : 0;
      if (m + 1 < months.size()) line.append(kMonthStep - std::min(shown, kMonthStep - 1), ' ');
    }
    PrintLine(line);
  }
}

bool ReadNumber(std::string_view text, int32_t low, int32_t high, int32_t* value) {
  const Result<int32_t> read = ParseInt32(text);
  if (!read.ok()) return false;
  *value = read.value();
  return *value >= low && *value <= high;
}

int Usage(const char* message) {
  std::fprintf(stderr,
               "kalendro: %s\nusage: kalendro --calendar [YEAR [MONTH] | MONTH YEAR | YYYY-MM] "
               "[--sunday] [--region CODE]\n",
               message);
  return 2;
}

// YYYY-MM, as ISO 8601 writes a month.
bool ReadIsoMonth(std::string_view text, int32_t* year, int32_t* month) {
  return text.size() == 7 && text[4] == '-' && ReadNumber(text.substr(0, 4), 1, 9999, year) &&
         text.substr(0, 4).find_first_not_of("0123456789") == std::string_view::npos &&
         text.substr(5).find_first_not_of("0123456789") == std::string_view::npos &&
         ReadNumber(text.substr(5), 1, 12, month);
}

}  // namespace

int PrintCalendar(int count, char** arguments) {
  Layout layout;
  std::string_view region;
  std::vector<std::string_view> numbers;
  for (int i = 0; i < count; ++i) {
    const std::string_view word = arguments[i];
    if (word == "--sunday") {
      layout.sunday = true;
    } else if (word == "--region") {
      if (i + 1 >= count) return Usage("--region needs a region's code, such as DE or US-CA");
      region = arguments[++i];
    } else if (word.starts_with("--region=")) {
      region = word.substr(9);
    } else if (word.size() > 1 && word[0] == '-') {
      return Usage("--calendar takes only --sunday and --region after it");
    } else {
      numbers.push_back(word);
    }
  }
  if (numbers.size() > 2) return Usage("--calendar takes at most a year and a month");
  const ArithmeticModeGuard mode;
  const LocalClockReading now = SystemPlatform().ReadLocalClock();
  int32_t year = now.year;
  int32_t month = now.month;
  bool whole_year = false;
  if (numbers.size() == 1 && ReadIsoMonth(numbers[0], &year, &month)) {
    // one month, as YYYY-MM
  } else if (numbers.size() == 1) {
    if (!ReadNumber(numbers[0], 1, 9999, &year)) {
      return Usage("the year must be a number from 1 to 9999, or give YYYY-MM");
    }
    whole_year = true;
  } else if (numbers.size() == 2) {
    int32_t first = 0;
    int32_t second = 0;
    if (!ReadNumber(numbers[0], 1, 9999, &first) || !ReadNumber(numbers[1], 1, 9999, &second)) {
      return Usage("the year must be a number from 1 to 9999, and the month from 1 to 12");
    }
    // cal's order, MONTH YEAR, when only that reading makes sense.
    const bool month_first = first <= 12 && second > 12;
    year = month_first ? second : first;
    month = month_first ? first : second;
    if (month > 12) return Usage("the month must be a number from 1 to 12");
  }
  const char* no_color = std::getenv("NO_COLOR");
  const bool highlight = isatty(STDOUT_FILENO) && (no_color == nullptr || *no_color == '\0');
  int32_t today = INT32_MIN;
  if (const CalendarDate date{now.year, now.month, now.day}; IsValidDate(date)) {
    today = SerialDayOfDate(date).days;
  }
  const auto y = static_cast<uint16_t>(year);
  // A region's public holidays stand in place of the feasts.
  std::vector<Feast> feasts;
  if (region.empty()) {
    feasts = FeastsOf(y);
  } else if (std::string why; !RegionHolidaysOf(y, region, &feasts, &why)) {
    std::fprintf(stderr, "kalendro: --region: %s\n", why.c_str());
    return 1;
  }
  if (whole_year) {
    layout.longest_name = kMonthStep - 2;
    PrintLine(Centered(std::to_string(year), 2 * kMonthStep + kMonthWidth - 4));
    PrintLine("");
    for (uint16_t first = 1; first <= 12; first += 3) {
      std::vector<MonthBlock> row;
      for (uint16_t m = first; m < first + 3; ++m) {
        row.push_back(RenderMonth(y, m, false, feasts, today, highlight, layout));
      }
      PrintSideBySide(row);
      if (first < 10) PrintLine("");
    }
  } else {
    const MonthBlock block =
        RenderMonth(y, static_cast<uint16_t>(month), true, feasts, today, highlight, layout);
    for (const std::string& line : block.lines) PrintLine(line);
  }
  return 0;
}

}  // namespace kalendro::cli
