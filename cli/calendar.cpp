#include "calendar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/nth_weekday.h"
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
  const char* name;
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

const char* FeastOn(const std::vector<Feast>& feasts, int32_t serial) {
  for (const Feast& feast : feasts) {
    if (feast.serial == serial) return feast.name;
  }
  return nullptr;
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

MonthBlock RenderMonth(uint16_t year, uint16_t month, bool with_year,
                       const std::vector<Feast>& feasts, int32_t today, bool highlight) {
  MonthBlock block;
  std::string title = kMonthNames[month];
  if (with_year) title.append(" ").append(std::to_string(year));
  block.Add(Centered(title, kTitleWidth));
  block.Add(" w| Mo Tu We Th Fr Sa Su");
  const int32_t first = SerialDayOfDate(CalendarDate{year, month, 1}).days;
  const int length = MonthLength(year, month);
  // The Monday of the first row, which may lie in the month before.
  int32_t monday = first - (WeekdayOfDayNumber(first + kEpochDayNumber) - 1);
  std::vector<std::string> listed;
  for (; monday < first + length; monday += 7) {
    char week[16];
    std::snprintf(week, sizeof(week), "%2d|",
                  IsoWeekOfDate(DateOfDayNumber(monday + kEpochDayNumber)));
    std::string line = week;
    size_t width = line.size();
    // Each day is a blank and two digits; a feast's mark * takes the
    // blank after it.
    bool marked = false;
    for (int32_t day = monday; day < monday + 7; ++day) {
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
      if (const char* feast = FeastOn(feasts, day)) {
        marked = true;
        char entry[64];
        std::snprintf(entry, sizeof(entry), "%2d* %s", day_of_month, feast);
        listed.emplace_back(entry);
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

bool ReadNumber(const char* text, int32_t low, int32_t high, int32_t* value) {
  const Result<int32_t> read = ParseInt32(text);
  if (!read.ok()) return false;
  *value = read.value();
  return *value >= low && *value <= high;
}

int Usage(const char* message) {
  std::fprintf(stderr, "kalendro: %s\nusage: kalendro --calendar [YEAR [MONTH]]\n", message);
  return 2;
}

}  // namespace

int PrintCalendar(int count, char** arguments) {
  if (count > 2) return Usage("--calendar takes at most a year and a month");
  const ArithmeticModeGuard mode;
  const LocalClockReading now = SystemPlatform().ReadLocalClock();
  int32_t year = now.year;
  int32_t month = now.month;
  if (count >= 1 && !ReadNumber(arguments[0], 1, 9999, &year)) {
    return Usage("the year must be a number from 1 to 9999");
  }
  if (count == 2 && !ReadNumber(arguments[1], 1, 12, &month)) {
    return Usage("the month must be a number from 1 to 12");
  }
  const char* no_color = std::getenv("NO_COLOR");
  const bool highlight = isatty(STDOUT_FILENO) && (no_color == nullptr || *no_color == '\0');
  int32_t today = INT32_MIN;
  if (const CalendarDate date{now.year, now.month, now.day}; IsValidDate(date)) {
    today = SerialDayOfDate(date).days;
  }
  const auto y = static_cast<uint16_t>(year);
  const std::vector<Feast> feasts = FeastsOf(y);
  if (count == 1) {
    PrintLine(Centered(std::to_string(year), 2 * kMonthStep + kMonthWidth - 4));
    PrintLine("");
    for (uint16_t first = 1; first <= 12; first += 3) {
      std::vector<MonthBlock> row;
      for (uint16_t m = first; m < first + 3; ++m) {
        row.push_back(RenderMonth(y, m, false, feasts, today, highlight));
      }
      PrintSideBySide(row);
      if (first < 10) PrintLine("");
    }
  } else {
    const MonthBlock block =
        RenderMonth(y, static_cast<uint16_t>(month), true, feasts, today, highlight);
    for (const std::string& line : block.lines) PrintLine(line);
  }
  return 0;
}

}  // namespace kalendro::cli
