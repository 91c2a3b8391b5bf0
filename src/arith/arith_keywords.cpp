#include "arith/arith_keywords.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "arith/increments.h"
#include "arith/spans.h"
#include "arith/working_days.h"
#include "core/arithmetic_model.h"
#include "core/keyword_arguments.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace kalendro {
namespace {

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

// The counts of a breakdown written as integers joined by "|", as
// AppendJoined writes them: counts below 1000 (nearly all of them) each as
// one stored word of a table, straight into the answer.
void AnswerBreakdown(KeywordCall& call, const Breakdown& breakdown) {
  const int64_t counts[] = {breakdown.years,       breakdown.months,  breakdown.days,
                            breakdown.hours,       breakdown.minutes, breakdown.seconds,
                            breakdown.milliseconds};
  call.answer().AppendWritten<std::size(counts) * (kIntTextMax + 1)>([&](char* const text) {
    char* at = text;
    for (const int64_t count : counts) {
      if (at != text) *at++ = '|';
      at = static_cast<uint64_t>(count) < 1000 ? SmallIntText(static_cast<uint32_t>(count), at)
                                               : IntText(count, at);
    }
    return at;
  });
}

}  // namespace

// "INCTIME" unit, count, year, month, day, hour, minute, second, millisecond.
// The unit word picks one increment of the base moment; a word that
// matches none answers the base itself.
void HandleIncTime(KeywordCall& call) {
  const std::string_view unit = call.NextArgument();
  const size_t index = FindWord(unit, kIncTimeUnitWords);
  const std::string_view count_text = call.NextArgument();
  const SerialDateTime base = DrawMoment(call);
  const int32_t count = IntArgumentOrThrow(count_text);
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
  const size_t index = FindWord(unit, kDiffUnitWords);
  const SerialDateTime a = call.DrawFloat();
  const SerialDateTime b = call.DrawFloat();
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
  const SerialDateTime fixed = DrawMoment(call);
  const Extended today = LocalToday(call.platform());
  const Extended time_of_day = LocalTimeOfDay(call.platform());
  const SerialDateTime now = StoreDouble(today + time_of_day);
  AnswerBreakdown(call, DifferenceBreakdown(fixed, now));
}

// "DIFFVDS" serial 1, serial 2: the breakdown between them, the second
// being the one that moves.
void HandleDiffVds(KeywordCall& call) {
  const SerialDateTime fixed = call.DrawFloat();
  const SerialDateTime moving = call.DrawFloat();
  AnswerBreakdown(call, DifferenceBreakdown(fixed, moving));
}

// "AGEATDATE" birth, date: the completed years, -1 before the birth.
void HandleAgeAtDate(KeywordCall& call) {
  const SerialDateTime birth = call.DrawFloat();
  const SerialDateTime date = call.DrawFloat();
  call.AnswerInt(AgeInYears(birth, date));
}

// "WORKDAYS" serial 1, serial 2: the working days between their dates,
// in either order.
void HandleWorkDays(KeywordCall& call) {
  const std::string_view first_text = call.NextArgument();
  const std::string_view second_text = call.NextArgument();
  const SerialDateTime a = call.ParseFloat(first_text);
  const SerialDateTime b = call.ParseFloat(second_text);
  call.AnswerInt(WorkingDaysBetween(a, b));
}

// "ADDWORKDAYS" serial, count: the serial moved by count working days, its
// time of day kept; an empty count is 0.
void HandleAddWorkDays(KeywordCall& call) {
  const std::string_view moment_text = call.NextArgument();
  const std::string_view count_text = call.NextArgument();
  const SerialDateTime moment = call.ParseFloat(moment_text);
  call.AnswerFloat(AddWorkingDays(moment, IntArgumentOrThrow(count_text)));
}

}  // namespace kalendro
