#include "core/keyword_arguments.h"

#include "core/arithmetic_model.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace kalendro {

namespace {

// ReadDateTriple, inline for the draw on the path of the calendar queries.
inline SerialDateTime DateOfTexts(Platform& platform, std::string_view year, std::string_view month,
                                  std::string_view day) {
  if (year.empty() && month.empty() && day.empty()) return LocalToday(platform);
  const int32_t y = IntArgumentOrThrow(year);
  const int32_t m = IntArgumentOrThrow(month);
  const int32_t d = IntArgumentOrThrow(day);
  return ComposeDate(Low16(y), Low16(m), Low16(d));
}

// For a call taking notes: the year text of a read that succeeded, noted
// when its 16 bits make another year. Off the read itself, so a call
// without notes pays one test.
inline void NoteYearText(std::string_view year, CallNotes* notes) {
  if (notes != nullptr) [[unlikely]] {
    if (!year.empty()) NarrowYear(IntArgumentOrThrow(year), notes);
  }
}

// The failure of a moment whose fields make no date and time, with the
// fields as given: they are drawn again from `again` (they read once
// already), on the path that answers nothing.
template <int count>
[[noreturn, gnu::noinline, gnu::cold]] void FailMomentAsGiven(ArgumentCursor again) {
  int32_t given[7] = {};
  for (int i = 0; i < count; ++i) given[i] = IntArgumentOrThrow(again.NextArgument());
  detail::FailDateTime(given);
}

// The first `count` fields of a moment, read as they are drawn, each
// keeping its low 16 bits; the others 0. Fields that make no moment fail
// with their texts as given, tested here before the composition so that
// the failure is raised once.
template <int count>
SerialDateTime DrawMomentFields(KeywordCall& call) {
  const ArgumentCursor again = call.Mark();
  int32_t read[7] = {};
  call.NextIntegerArguments(read, count);
  const uint16_t year = Low16(read[0]);
  const uint16_t month = Low16(read[1]);
  const uint16_t day = Low16(read[2]);
  const uint16_t hour = Low16(read[3]);
  const uint16_t minute = Low16(read[4]);
  const uint16_t second = Low16(read[5]);
  const uint16_t millisecond = Low16(read[6]);
  if (!DateFieldsValid(year, month, day) || !TimeFieldsValid(hour, minute, second, millisecond))
      [[unlikely]] {
    FailMomentAsGiven<count>(again);
  }
  const SerialDateTime moment =
      ComposeValidDateTime(year, month, day, hour, minute, second, millisecond);
  if (call.notes() != nullptr) [[unlikely]] {
    ArgumentCursor year_text = again;
    NarrowYear(IntArgumentOrThrow(year_text.NextArgument()), call.notes());
  }
  return moment;
}

}  // namespace

// The integer fields are read as they are drawn (IntArgument of each, in
// turn: the same values and the same first failure as reading the texts
// afterwards), which the argument cursor does in one pass over each.
SerialDateTime DrawDate(KeywordCall& call) {
  ArgumentCursor again = call.Mark();
  int32_t fields[3];
  if (call.NextIntegerArguments(fields, 3)) return LocalToday(call.platform());
  const SerialDateTime date = ComposeDate(Low16(fields[0]), Low16(fields[1]), Low16(fields[2]));
  if (call.notes() != nullptr) [[unlikely]]
    NoteYearText(again.NextArgument(), call.notes());
  return date;
}

namespace detail {

CalendarDate DrawnDateFieldsOffPath(KeywordCall& call, ArgumentCursor again, bool all_empty,
                                    CalendarDate date) {
  if (all_empty) {
    const LocalClockReading now = call.platform().ReadLocalClock();
    date = CalendarDate{now.year, now.month, now.day};
  }
  if (!DateFieldsValid(date.year, date.month, date.day)) {
    detail::FailDateEncode(date.year, date.month, date.day);
  }
  if (call.notes() != nullptr) NoteYearText(again.NextArgument(), call.notes());
  return date;
}

}  // namespace detail

SerialDateTime DrawWholeDate(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  const std::string_view day = call.NextArgument();
  return ReadWholeDateTriple(call.platform(), year, month, day);
}

SerialDateTime DrawYearMonth(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  const SerialDateTime date = ReadYearMonthPair(call.platform(), year, month);
  NoteYearText(year, call.notes());
  return date;
}

uint16_t DrawYear(KeywordCall& call) {
  return NarrowYear(ReadYearArgument(call.platform(), call.NextArgument()), call.notes());
}

uint16_t DrawField(KeywordCall& call) {
  return Low16(IntArgumentOrThrow(call.NextArgument()));
}

uint16_t DrawYearField(KeywordCall& call) {
  return NarrowYear(IntArgumentOrThrow(call.NextArgument()), call.notes());
}

SerialDateTime DrawMoment(KeywordCall& call) {
  return DrawMomentFields<7>(call);
}

SerialDateTime DrawMomentToTheSecond(KeywordCall& call) {
  return DrawMomentFields<6>(call);
}

SerialDateTime ReadDateTriple(Platform& platform, std::string_view year, std::string_view month,
                              std::string_view day) {
  return DateOfTexts(platform, year, month, day);
}

SerialDateTime ReadWholeDateTriple(Platform& platform, std::string_view year,
                                   std::string_view month, std::string_view day) {
  if (year.empty() && month.empty() && day.empty()) return LocalToday(platform);
  const int32_t y = IntArgumentOrThrow(year);
  const int32_t m = IntArgumentOrThrow(month);
  const int32_t d = IntArgumentOrThrow(day);
  // Out of 16 bits, a field cannot pass as its low bits.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
    throw ConversionError("Invalid argument to date encode");
  }
  return ComposeDate(Low16(y), Low16(m), Low16(d));
}

SerialDateTime ReadYearMonthPair(Platform& platform, std::string_view year,
                                 std::string_view month) {
  if (year.empty() && month.empty()) return LocalToday(platform);
  const int32_t y = IntArgumentOrThrow(year);
  const int32_t m = IntArgumentOrThrow(month);
  return ComposeDate(Low16(y), Low16(m), 15);
}

int32_t ReadYearArgument(Platform& platform, std::string_view year) {
  return year.empty() ? LocalYear(platform) : IntArgumentOrThrow(year);
}

SerialDateTime ReadDateTimeFields(const std::string_view (&fields)[7]) {
  int32_t given[7];
  uint16_t values[7];
  for (int i = 0; i < 7; ++i) {
    given[i] = IntArgumentOrThrow(fields[i]);
    values[i] = Low16(given[i]);
  }
  // Tested first, so that the failure, with the fields as given, is
  // raised once.
  if (!DateFieldsValid(values[0], values[1], values[2]) ||
      !TimeFieldsValid(values[3], values[4], values[5], values[6])) {
    detail::FailDateTime(given);
  }
  return ComposeValidDateTime(values[0], values[1], values[2], values[3], values[4], values[5],
                              values[6]);
}

}  // namespace kalendro
