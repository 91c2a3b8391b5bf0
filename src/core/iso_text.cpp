#include "core/iso_text.h"

#include <cstdint>

#include "core/calendar.h"

namespace kalendro {
namespace {

// Writes `value` as exactly `width` decimal digits, zeros in front.
char* FixedDigits(uint32_t value, int width, char* out) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + width;
}

// Reads ISO text from left to right; every step either takes what it
// expects or reports that it is not there.
class IsoReader {
 public:
  explicit IsoReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  bool NextIs(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool NextIsDigit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }
  bool Take(char c) {
    if (!NextIs(c)) return false;
    ++at_;
    return true;
  }
  // Exactly `count` digits.
  bool Digits(int count, int32_t* value) {
    int32_t read = 0;
    for (int i = 0; i < count; ++i) {
      if (!NextIsDigit()) return false;
      read = read * 10 + (text_[at_++] - '0');
    }
    *value = read;
    return true;
  }
  // The digits of a fraction of a second, at least one, rounded to the
  // nearest millisecond with ties to even: 0 to 1000.
  bool FractionMilliseconds(int32_t* milliseconds, bool* all_zero) {
    if (!NextIsDigit()) return false;
    const size_t first = at_;
    bool zero = true;
    while (NextIsDigit()) {
      if (text_[at_] != '0') zero = false;
      ++at_;
    }
    *milliseconds =
        kalendro::FractionMilliseconds(std::string_view(text_.data() + first, at_ - first));
    *all_zero = zero;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// The day number of a year and two fields of at most two digits, when
// they make a date.
[[gnu::always_inline]] inline bool DayNumberOfFields(uint16_t year, int32_t month, int32_t day,
                                                     int32_t* day_number) {
  const CalendarDate date{year, static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
  if (!IsValidDate(date)) return false;
  *day_number = DayNumberOfDate(date);
  return true;
}

// A representation is wholly in one of ISO 8601's two forms: the extended
// one, with "-" in the date, ":" in the time and the offset, or the basic
// one, without them.
enum class IsoForm { kExtended, kBasic };

// The date part: its day number and its form, or false.
bool ReadDate(IsoReader& in, int32_t* day_number, IsoForm* form) {
  int32_t year = 0;
  if (!in.Digits(4, &year) || year < 1) return false;
  const auto y = static_cast<uint16_t>(year);
  *form = in.NextIs('-') ? IsoForm::kExtended : IsoForm::kBasic;
  if (in.Take('-')) {
    if (in.Take('W')) {
      int32_t week = 0;
      int32_t weekday = 0;
      if (!in.Digits(2, &week) || !in.Take('-') || !in.Digits(1, &weekday)) return false;
      if (week < 1 || week > IsoWeeksInYear(y) || weekday < 1 || weekday > 7) return false;
      *day_number = IsoWeekOneStart(y).days + kEpochDayNumber + 7 * (week - 1) + weekday - 1;
      return true;
    }
    int32_t month = 0;
    if (!in.Digits(2, &month)) return false;
    if (!in.Take('-')) {
      // Two digits read of a three-digit ordinal day.
      int32_t last = 0;
      if (!in.Digits(1, &last)) return false;
      const int32_t ordinal = month * 10 + last;
      if (ordinal < 1 || ordinal > YearLength(y)) return false;
      *day_number = DaysBeforeYear(y) + ordinal;
      return true;
    }
    int32_t day = 0;
    if (!in.Digits(2, &day)) return false;
    return DayNumberOfFields(y, month, day, day_number);
  }
  int32_t month = 0;
  int32_t day = 0;
  if (!in.Digits(2, &month) || !in.Digits(2, &day)) return false;
  return DayNumberOfFields(y, month, day, day_number);
}

// The time of day in milliseconds, 0 to 86400000 (24:00 and a carry
// reach the end of the day), or false.
// The time in the date's form: 13:45 or 13:45:30 extended, 134530 basic.
bool ReadTime(IsoReader& in, IsoForm form, int64_t* millisecond_of_day) {
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t fraction = 0;
  bool fraction_zero = true;
  if (!in.Digits(2, &hour)) return false;
  bool has_seconds = false;
  if (form == IsoForm::kExtended) {
    if (!in.Take(':') || !in.Digits(2, &minute)) return false;
    if (in.Take(':')) {
      if (!in.Digits(2, &second)) return false;
      has_seconds = true;
    }
  } else {
    if (!in.Digits(2, &minute) || !in.Digits(2, &second)) return false;
    has_seconds = true;
  }
  if (has_seconds && (in.Take('.') || in.Take(','))) {
    if (!in.FractionMilliseconds(&fraction, &fraction_zero)) return false;
  }
  if (minute > 59 || second > 59) return false;
  if (hour > 24 || (hour == 24 && (minute != 0 || second != 0 || !fraction_zero))) return false;
  *millisecond_of_day = int64_t{3600000} * hour + 60000 * minute + 1000 * second + fraction;
  return true;
}

// The zone designator's offset east of GMT in milliseconds, or false:
// Z, or hours alone (+02) in either form, or hours and minutes in the
// date's form (+02:00 extended, +0200 basic). "-00:00" reads as GMT.
bool ReadZone(IsoReader& in, IsoForm form, int64_t* offset) {
  if (in.Take('Z')) {
    *offset = 0;
    return true;
  }
  int sign = 0;
  if (in.Take('+')) {
    sign = 1;
  } else if (in.Take('-')) {
    sign = -1;
  } else {
    return false;
  }
  int32_t hours = 0;
  int32_t minutes = 0;
  if (!in.Digits(2, &hours)) return false;
  if (form == IsoForm::kExtended ? in.Take(':') : in.NextIsDigit()) {
    if (!in.Digits(2, &minutes)) return false;
  }
  if (hours > 23 || minutes > 59) return false;
  *offset = sign * (int64_t{3600000} * hours + 60000 * minutes);
  return true;
}

}  // namespace

char* IsoDateTimeText(DayStamp stamp, IsoTextForm form, char* out) {
  if (form == IsoTextForm::kWeek) {
    const IsoWeekDate week = IsoWeekDateOfDayNumber(stamp.day_number);
    out = FixedDigits(static_cast<uint32_t>(week.year), 4, out);
    *out++ = '-';
    *out++ = 'W';
    out = FixedDigits(static_cast<uint32_t>(week.week), 2, out);
    *out++ = '-';
    return FixedDigits(static_cast<uint32_t>(week.weekday), 1, out);
  }
  const CalendarDate date = DateOfDayNumber(stamp.day_number);
  out = FixedDigits(date.year, 4, out);
  *out++ = '-';
  out = FixedDigits(date.month, 2, out);
  *out++ = '-';
  out = FixedDigits(date.day, 2, out);
  const uint32_t r = stamp.millisecond_of_day;
  if (form == IsoTextForm::kDate || (form == IsoTextForm::kShortest && r == 0)) return out;
  *out++ = 'T';
  out = FixedDigits(r / 3600000, 2, out);
  *out++ = ':';
  out = FixedDigits(r / 60000 % 60, 2, out);
  *out++ = ':';
  out = FixedDigits(r % 60000 / 1000, 2, out);
  if ((form == IsoTextForm::kShortest || form == IsoTextForm::kSeconds) && r % 1000 == 0) {
    return out;
  }
  *out++ = '.';
  return FixedDigits(r % 1000, 3, out);
}

bool ParseIsoDateTime(std::string_view text, IsoMoment* moment) {
  IsoReader in(text);
  int32_t day_number = 0;
  IsoForm form = IsoForm::kExtended;
  if (!ReadDate(in, &day_number, &form)) return false;
  int64_t millisecond_of_day = 0;
  int64_t offset = 0;
  bool has_time = false;
  if (in.Take('T') || in.Take(' ')) {
    if (!ReadTime(in, form, &millisecond_of_day)) return false;
    has_time = true;
    if (!in.AtEnd() && !ReadZone(in, form, &offset)) return false;
  }
  if (!in.AtEnd()) return false;
  // The moment on a line of milliseconds, the zone's offset taken off,
  // and split again into the day and the time of day.
  const int64_t moment_ms = int64_t{day_number} * kMillisecondsPerDay + millisecond_of_day - offset;
  const int64_t day = moment_ms >= 0 ? moment_ms / kMillisecondsPerDay : -1;  // no moment < day 1
  if (day < 1 || day > kLastDayNumber) return false;
  moment->stamp = DayStamp{static_cast<int32_t>(day),
                           static_cast<uint32_t>(moment_ms - day * kMillisecondsPerDay)};
  moment->has_time = has_time;
  return true;
}

SerialDateTime SerialOfIsoMoment(IsoMoment moment) {
  return FromDayStamp(moment.stamp);
}

}  // namespace kalendro
