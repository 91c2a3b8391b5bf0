#include "arith/arith_keywords.h"

#include <iterator>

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
  const SerialDateTime moment = ReadDateTimeFields(fields);
  NoteYearText(fields[0], call.notes());
  return moment;
}

// The increment of each of kIncTimeUnitWords, in its order.
using Increment = SerialDateTime (*)(SerialDateTime, int32_t);
constexpr Increment kIncrements[] = {
    AddMonths,
    AddWeeks,
    AddDays,
    [](SerialDateTime moment, int32_t hours) { return AddHours(moment, hours); },
    [](SerialDateTime moment, int32_t minutes) { return AddMinutes(moment, minutes); },
    [](SerialDateTime moment, int32_t seconds) { return AddSeconds(moment, seconds); },
    [](SerialDateTime moment, int32_t milliseconds) {
      return AddMilliseconds(moment, milliseconds);
    },
};
static_assert(std::size(kIncrements) == std::size(kIncTimeUnitWords));

// The span of each of kDiffUnitWords, in its order.
using Span = double (*)(SerialDateTime, SerialDateTime);
constexpr Span kSpans[] = {
    SpanInYears, SpanInMonths,  SpanInWeeks,   SpanInDays,
    SpanInHours, SpanInMinutes, SpanInSeconds, SpanInMilliseconds,
};
static_assert(std::size(kSpans) == std::size(kDiffUnitWords));

// The counts of a breakdown written as integers joined by "|".
void AnswerBreakdown(KeywordCall& call, const Breakdown& breakdown) {
  call.answer().AppendJoined({breakdown.years, breakdown.months, breakdown.days, breakdown.hours,
                              breakdown.minutes, breakdown.seconds, breakdown.milliseconds});
}

}  // namespace

// "INCTIME" unit, count, year, month, day, hour, minute, second, millisecond.
// The unit word picks one increment of the base moment; a word that
// matches none answers the base itself.
void HandleIncTime(KeywordCall& call) {
  const std::string_view unit = call.NextArgument();
  const std::string_view count_text = call.NextArgument();
  const SerialDateTime base = ReadMomentFields(call);
  const int32_t count = IntArgument(count_text);

  const size_t index = FindWord(unit, kIncTimeUnitWords);
  if (index < std::size(kIncrements)) {
    call.AnswerFloat(kIncrements[index](base, count));
    return;
  }
  call.NoteUnknownWord("a unit", unit, kIncTimeUnitWords, "the date is answered unchanged");
  call.AnswerFloat(base);
}

// "DIFF" unit, serial 1, serial 2: the span in the unit; "0" for a unit
// word that matches none.
void HandleDiff(KeywordCall& call) {
  const std::string_view unit = call.NextArgument();
  const std::string_view first_text = call.NextArgument();
  const std::string_view second_text = call.NextArgument();
  const SerialDateTime a = call.ParseFloat(first_text);
  const SerialDateTime b = call.ParseFloat(second_text);

  const size_t index = FindWord(unit, kDiffUnitWords);
  if (index < std::size(kSpans)) {
    call.AnswerFloat(kSpans[index](a, b));
    return;
  }
  call.NoteUnknownWord("a unit", unit, kDiffUnitWords, "the answer is 0");
  call.AnswerFloat(0.0);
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
  AnswerBreakdown(call, DifferenceBreakdown(fixed, now));
}

// "DIFFVDS" serial 1, serial 2: the breakdown between them, the second
// being the one that moves.
void HandleDiffVds(KeywordCall& call) {
  const std::string_view fixed_text = call.NextArgument();
  const std::string_view moving_text = call.NextArgument();
  const SerialDateTime fixed = call.ParseFloat(fixed_text);
  const SerialDateTime moving = call.ParseFloat(moving_text);
  AnswerBreakdown(call, DifferenceBreakdown(fixed, moving));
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
