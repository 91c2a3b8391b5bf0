#include "arith/arith_keywords.h"

#include "arith/increments.h"
#include "arith/spans.h"
#include "core/arithmetic_model.h"

namespace kalendro {
namespace {

// Draws seven field texts and composes their moment; no fallback to the
// clock.
SerialDateTime ReadMomentFields(KeywordCall& call) {
  std::string_view fields[7];
  for (std::string_view& field : fields) field = call.NextArgument();
  return ReadDateTimeFields(fields, call.notes());
}

// The unit words, in the order they are tested.
constexpr std::string_view kIncrementUnits[] = {"MONTHS", "WEEKS", "DAYS", "HOURS",
                                                "MINS",   "SECS",  "MSECS"};
constexpr std::string_view kSpanUnits[] = {"YEARS", "MONTHS", "WEEKS", "DAYS",
                                           "HOURS", "MINS",   "SECS",  "MSECS"};

}  // namespace

// "INCTIME" unit, count, year, month, day, hour, minute, second, millisecond.
// Every unit word is tested on its own against the base moment; a word that
// matches none answers the base itself.
void HandleIncTime(KeywordCall& call) {
  const std::string_view unit = call.NextArgument();
  const std::string_view count_text = call.NextArgument();
  const SerialDateTime base = ReadMomentFields(call);
  const int32_t count = IntArgument(count_text);

  SerialDateTime result = base;
  switch (FindWord(unit, kIncrementUnits)) {
    case 0:
      result = AddMonths(base, count);
      break;
    case 1:
      result = AddWeeks(base, count);
      break;
    case 2:
      result = AddDays(base, count);
      break;
    case 3:
      result = AddHours(base, count);
      break;
    case 4:
      result = AddMinutes(base, count);
      break;
    case 5:
      result = AddSeconds(base, count);
      break;
    case 6:
      result = AddMilliseconds(base, count);
      break;
    default:
      call.NoteUnknownWord("a unit", unit, kIncrementUnits, "the date is answered unchanged");
  }
  call.AnswerFloat(result);
}

// "DIFF" unit, serial 1, serial 2: the span in the unit; "0" for a unit
// word that matches none.
void HandleDiff(KeywordCall& call) {
  const std::string_view unit = call.NextArgument();
  const std::string_view first_text = call.NextArgument();
  const std::string_view second_text = call.NextArgument();
  const SerialDateTime a = call.ParseFloat(first_text);
  const SerialDateTime b = call.ParseFloat(second_text);

  double result = 0;
  switch (FindWord(unit, kSpanUnits)) {
    case 0:
      result = SpanInYears(a, b);
      break;
    case 1:
      result = SpanInMonths(a, b);
      break;
    case 2:
      result = SpanInWeeks(a, b);
      break;
    case 3:
      result = SpanInDays(a, b);
      break;
    case 4:
      result = SpanInHours(a, b);
      break;
    case 5:
      result = SpanInMinutes(a, b);
      break;
    case 6:
      result = SpanInSeconds(a, b);
      break;
    case 7:
      result = SpanInMilliseconds(a, b);
      break;
    default:
      call.NoteUnknownWord("a unit", unit, kSpanUnits, "the answer is 0");
  }
  call.AnswerFloat(result);
}

// "DIFFALL" year, month, day, hour, minute, second, millisecond: the
// breakdown between that moment and now. Now is read as today's date and
// then the time of day, two readings of the clock; it is the moment that
// moves, toward the given one.
void HandleDiffAll(KeywordCall& call) {
  const SerialDateTime fixed = ReadMomentFields(call);
  const Extended today = LocalToday(call.platform());
  const Extended time_of_day = LocalTimeOfDay(call.platform());
  const SerialDateTime now = StoreDouble(today + time_of_day);
  AppendBreakdown(DifferenceBreakdown(fixed, now), call.answer());
}

// "DIFFVDS" serial 1, serial 2: the breakdown between them, the second
// being the one that moves.
void HandleDiffVds(KeywordCall& call) {
  const std::string_view fixed_text = call.NextArgument();
  const std::string_view moving_text = call.NextArgument();
  const SerialDateTime fixed = call.ParseFloat(fixed_text);
  const SerialDateTime moving = call.ParseFloat(moving_text);
  AppendBreakdown(DifferenceBreakdown(fixed, moving), call.answer());
}

// "AGEATDATE" birth, date: the completed years, -1 before the birth.
void HandleAgeAtDate(KeywordCall& call) {
  const std::string_view birth_text = call.NextArgument();
  const std::string_view date_text = call.NextArgument();
  const SerialDateTime birth = call.ParseFloat(birth_text);
  const SerialDateTime date = call.ParseFloat(date_text);
  call.AnswerInt(AgeInYears(birth, date));
}

}  // namespace kalendro
