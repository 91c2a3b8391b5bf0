#include "relative_dates.h"

#include <cstdint>

#include "arith/increments.h"
#include "text/words.h"

namespace kalendro::cli {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The steps a text may carry; more is no date anyone writes.
constexpr int kMostSteps = 16;
// A count of up to seven digits: 9999 years hold fewer days.
constexpr size_t kMostCountDigits = 7;

struct Step {
  char unit;  // 'd', 'w', 'm' or 'y'
  int32_t count;
};

char UnitOf(char c) {
  switch (c) {
    case 'd':
    case 'D':
      return 'd';
    case 'w':
    case 'W':
      return 'w';
    case 'm':
    case 'M':
      return 'm';
    case 'y':
    case 'Y':
      return 'y';
    default:
      return 0;
  }
}

// The steps at the end of `text`, taken off it and stored in the order
// written; false when there are more than kMostSteps or a count has more
// than kMostCountDigits digits.
bool TakeSteps(std::string_view& text, Step* steps, int* count) {
  Step reversed[kMostSteps];
  int found = 0;
  while (!text.empty()) {
    const char unit = UnitOf(text.back());
    if (unit == 0) break;
    size_t digits_from = text.size() - 1;
    while (digits_from > 0 && IsDigit(text[digits_from - 1])) --digits_from;
    const size_t digits = text.size() - 1 - digits_from;
    if (digits == 0 || digits_from == 0) break;
    const char sign = text[digits_from - 1];
    if (sign != '+' && sign != '-') break;
    if (found == kMostSteps || digits > kMostCountDigits) return false;
    int32_t value = 0;
    for (size_t k = digits_from; k < text.size() - 1; ++k) value = value * 10 + (text[k] - '0');
    reversed[found++] = Step{unit, sign == '-' ? -value : value};
    text.remove_suffix(text.size() - digits_from + 1);
    // Blanks may stand between the steps and before them: today +1m -1d.
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  }
  for (int k = 0; k < found; ++k) steps[k] = reversed[found - 1 - k];
  *count = found;
  return true;
}

enum class Direction { kNone, kThis, kNext, kLast };

// "next fri" at the end of `text`, taken off it with the blanks before it.
Direction TakeWeekdayWords(std::string_view& text, int* weekday) {
  size_t end = text.size();
  size_t start = end;
  while (start > 0 && !IsBlank(text[start - 1])) --start;
  *weekday = WeekdayOfName(text.substr(start, end - start));
  if (*weekday == 0 || start == 0) return Direction::kNone;
  size_t word_end = start;
  while (word_end > 0 && IsBlank(text[word_end - 1])) --word_end;
  size_t word_start = word_end;
  while (word_start > 0 && !IsBlank(text[word_start - 1])) --word_start;
  const std::string_view word = text.substr(word_start, word_end - word_start);
  if (!IsDirectionWord(word)) return Direction::kNone;
  const Direction direction = MatchesWord(word, "NEXT")   ? Direction::kNext
                              : MatchesWord(word, "LAST") ? Direction::kLast
                              : MatchesWord(word, "THIS") ? Direction::kThis
                                                          : Direction::kNone;
  if (direction == Direction::kNone) return direction;
  while (word_start > 0 && IsBlank(text[word_start - 1])) --word_start;
  text = text.substr(0, word_start);
  return direction;
}

// The days from the base day to the weekday, as GNU date counts them.
int DaysToWeekday(int base_weekday, int weekday, Direction direction) {
  const int ahead = (weekday - base_weekday + 7) % 7;
  switch (direction) {
    case Direction::kNext:
      return ahead == 0 ? 7 : ahead;
    case Direction::kLast:
      return ahead - 7;
    default:
      return ahead;
  }
}

// The clock's words: the days they lie from today, and whether the word
// keeps the time of day (now).
bool ClockWord(std::string_view text, int* days, bool* keeps_time) {
  *keeps_time = false;
  *days = 0;
  if (MatchesWord(text, "NOW")) {
    *keeps_time = true;
    return true;
  }
  if (MatchesWord(text, "TODAY")) return true;
  if (MatchesWord(text, "TOMORROW")) {
    *days = 1;
    return true;
  }
  if (MatchesWord(text, "YESTERDAY")) {
    *days = -1;
    return true;
  }
  return false;
}

bool InRange(int64_t day_number) {
  return day_number >= 1 && day_number <= kLastDayNumber;
}

// Whether a text that is no moment was meant as a relative one: it starts
// with a direction word, or a step follows nothing, a word of the clock or
// a moment.
bool LooksRelative(std::string_view text) {
  size_t first_end = 0;
  while (first_end < text.size() && !IsBlank(text[first_end])) ++first_end;
  const std::string_view first = text.substr(0, first_end);
  if (first_end < text.size() && IsDirectionWord(first)) return true;
  for (size_t at = 0; at + 1 < text.size(); ++at) {
    if ((text[at] != '+' && text[at] != '-') || !IsDigit(text[at + 1])) continue;
    std::string_view before = text.substr(0, at);
    while (!before.empty() && IsBlank(before.back())) before.remove_suffix(1);
    int days = 0;
    bool keeps_time = false;
    IsoMoment moment;
    if (before.empty()) {
      // A signed number is a number: only letters after it (+3x) make it
      // a step, with the exponent of a float (-1e5) left to the number.
      for (size_t k = at + 1; k < text.size(); ++k) {
        const char c = text[k];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
          if (c != 'e' && c != 'E') return true;
        }
      }
      return false;
    }
    // A base of ISO's shape counts though its fields are wrong (2026-02-30).
    const bool iso_shape = before.size() >= 8 && IsDigit(before[0]) && IsDigit(before[3]) &&
                           before[4] == '-' && before.find_first_not_of("0123456789-") >= 8;
    if (ClockWord(before, &days, &keeps_time) || iso_shape || ParseIsoDateTime(before, &moment)) {
      return true;
    }
  }
  return false;
}

}  // namespace

int WeekdayOfName(std::string_view text) {
  if (text.size() != 3 && (text.size() < 6 || text.size() > 9)) return 0;
  static constexpr std::string_view kNames[7] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                                 "FRIDAY", "SATURDAY", "SUNDAY"};
  for (int k = 0; k < 7; ++k) {
    if (MatchesWord(text, kNames[k]) || MatchesWord(text, kNames[k].substr(0, 3))) return k + 1;
  }
  return 0;
}

bool IsDirectionWord(std::string_view text) {
  return MatchesWord(text, "NEXT") || MatchesWord(text, "LAST") || MatchesWord(text, "THIS");
}

MomentRead ReadMoment(std::string_view text, const Clock& clock, IsoMoment* moment) {
  // The plain forms first, as they come most: ISO text alone, and numbers.
  if (text.empty()) return MomentRead::kNone;
  const bool digits_only = text.find_first_not_of("0123456789") == std::string_view::npos;
  if (digits_only) return MomentRead::kNone;
  if (IsDigit(text[0]) && ParseIsoDateTime(text, moment)) return MomentRead::kMoment;
  // Every other form has a letter, and a number's only letter is its
  // exponent's: serials pass on at once.
  bool letter = false;
  for (const char c : text) {
    if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'e' && c != 'E') {
      letter = true;
      break;
    }
  }
  if (!letter) return MomentRead::kNone;

  std::string_view base = text;
  Step steps[kMostSteps];
  int step_count = 0;
  if (!TakeSteps(base, steps, &step_count)) return MomentRead::kOutside;
  int weekday = 0;
  const Direction direction = TakeWeekdayWords(base, &weekday);
  const bool relative = step_count > 0 || direction != Direction::kNone;

  int clock_days = 0;
  bool keeps_time = true;
  DayStamp stamp;
  if (base.empty() ? relative : ClockWord(base, &clock_days, &keeps_time)) {
    if (!clock.read(clock.context, &stamp)) return MomentRead::kNoClock;
    if (!keeps_time || base.empty()) stamp.millisecond_of_day = 0;
    if (!InRange(int64_t{stamp.day_number} + clock_days)) return MomentRead::kOutside;
    stamp.day_number += clock_days;
    moment->has_time = true;
  } else if (relative && ParseIsoDateTime(base, moment)) {
    stamp = moment->stamp;
  } else {
    return LooksRelative(text) ? MomentRead::kMalformed : MomentRead::kNone;
  }

  if (direction != Direction::kNone) {
    const int64_t day = int64_t{stamp.day_number} +
                        DaysToWeekday(WeekdayOfDayNumber(stamp.day_number), weekday, direction);
    if (!InRange(day)) return MomentRead::kOutside;
    stamp.day_number = static_cast<int32_t>(day);
  }
  for (int k = 0; k < step_count; ++k) {
    const Step step = steps[k];
    if (step.unit == 'd' || step.unit == 'w') {
      const int64_t day =
          int64_t{stamp.day_number} + int64_t{step.count} * (step.unit == 'w' ? 7 : 1);
      if (!InRange(day)) return MomentRead::kOutside;
      stamp.day_number = static_cast<int32_t>(day);
      continue;
    }
    const int64_t months = int64_t{step.count} * (step.unit == 'y' ? 12 : 1);
    CalendarDate reached;
    if (months < -120000 || months > 120000 ||
        !MonthStepDate(DateOfDayNumber(stamp.day_number), static_cast<int32_t>(months), &reached)) {
      return MomentRead::kOutside;
    }
    stamp.day_number = DayNumberOfDate(reached);
  }
  moment->stamp = stamp;
  return MomentRead::kMoment;
}

std::string RelativeDateFault(std::string_view text, MomentRead read) {
  if (read != MomentRead::kMalformed && read != MomentRead::kOutside) return {};
  std::string said = "'";
  said.append(text);
  if (read == MomentRead::kOutside) return said + "' lies outside the years 1 to 9999";
  return said +
         "' is no relative date: write [DATE]+N or [DATE]-N with the unit d, w, m or y (+3d, "
         "2026-01-31+1m, today-2w), tomorrow, yesterday, or next, last or this with a weekday "
         "(next fri)";
}

}  // namespace kalendro::cli
