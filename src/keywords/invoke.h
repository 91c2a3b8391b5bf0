// How a keyword record is built from its operation and its parameters,
// and how its handler calls them.
//
//   Keyword<AnswerKind::kInteger, IsoWeekOfDate, Date<EmptyDate::kToday>>(
//       "WEEKNO", KeywordFamily::kCalendar, 0, "the ISO 8601 week number, 1 to 53",
//       {{"2005\t8\t26", "34"}})
//
// makes WEEKNO's record: its arguments are those its parameters draw
// (year, month, day), its empty rule theirs (today), its effects those
// given and those its parameters imply (the clock), and its handler
//
//   draw each parameter in turn (keywords/parameters.h); at the first
//   that fails, return its fault
//   run the operation on the values drawn: IsoWeekOfDate(date)
//   write what it gives as the answer kind says, or return its fault
//
// all inline in one function, so that a handler is as fast as one written
// by hand. An operation takes exactly the parameters' values in order and
// gives a value or a Result; the answer kind takes these values:
//
//   kInteger, kErrorCode  an integer
//   kSerial               a SerialDateTime, or a SerialDay (a whole day)
//   kNumber               a double
//   kTruth                a bool
//   kCompound             a TimeOfDay, CalendarDate, DayStamp or Breakdown
//   kOffsetText           a bias in minutes (GmtOffsetText)
//   kSeparator            the new decimal separator, which the call takes
//   kIsoText              an IsoDateTime, or a ZonedWallTime (with its offset)
//   kText                 a std::string_view, written as it is
#ifndef KALENDRO_KEYWORDS_INVOKE_H_
#define KALENDRO_KEYWORDS_INVOKE_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "arith/spans.h"
#include "base/result.h"
#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "keywords/keyword_call.h"
#include "keywords/keyword_record.h"
#include "text/number_writing.h"
#include "zone/time_zone.h"
#include "zone/zoned_time.h"

namespace kalendro {

// The operation of a keyword whose parameter is its answer (ENCODEDT's
// moment).
template <typename T>
constexpr T AsDrawn(T value) {
  return value;
}

namespace invoke_detail {

template <typename T>
inline constexpr bool kIsResult = false;
template <typename T>
inline constexpr bool kIsResult<Result<T>> = true;

// Counts joined by "|": those below 1000 (nearly all of them) each as one
// stored word of a table, straight into the answer.
template <size_t kCount>
[[gnu::always_inline]] inline void AnswerCounts(KeywordCall& call,
                                                const int64_t (&counts)[kCount]) {
  call.answer().AppendWritten<kCount*(kIntTextMax + 1)>([&](char* const text) {
    char* at = text;
    for (const int64_t count : counts) {
      if (at != text) *at++ = '|';
      at = static_cast<uint64_t>(count) < 1000 ? SmallIntText(static_cast<uint32_t>(count), at)
                                               : IntText(count, at);
    }
    return at;
  });
}

template <AnswerKind kAnswer, typename T>
[[gnu::always_inline]] inline void WriteAnswer(KeywordCall& call, const T& value) {
  if constexpr (kAnswer == AnswerKind::kInteger || kAnswer == AnswerKind::kErrorCode) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    call.answer().AppendInt(static_cast<int64_t>(value));
  } else if constexpr (kAnswer == AnswerKind::kSerial && std::is_same_v<T, SerialDay>) {
    // A whole day: its float text is its integer text.
    call.answer().AppendInt(value.days);
  } else if constexpr (kAnswer == AnswerKind::kSerial || kAnswer == AnswerKind::kNumber) {
    static_assert(std::is_same_v<T, double>);
    call.answer().AppendFloat(value, call.decimal_point());
  } else if constexpr (kAnswer == AnswerKind::kTruth) {
    static_assert(std::is_same_v<T, bool>);
    if (value) call.answer().Append('1');
  } else if constexpr (kAnswer == AnswerKind::kCompound && std::is_same_v<T, TimeOfDay>) {
    AnswerCounts(call, {value.hour, value.minute, value.second, value.millisecond});
  } else if constexpr (kAnswer == AnswerKind::kCompound && std::is_same_v<T, CalendarDate>) {
    AnswerCounts(call, {value.year, value.month, value.day});
  } else if constexpr (kAnswer == AnswerKind::kCompound && std::is_same_v<T, DayStamp>) {
    // The stamp's millisecond rounding carries a time just short of
    // midnight into the next day, so the fields always compose back.
    const CalendarDate date = DateOfDayNumber(value.day_number);
    const uint32_t r = value.millisecond_of_day;
    AnswerCounts(call, {date.year, date.month, date.day, r / 3600000, r / 60000 % 60,
                        r % 60000 / 1000, r % 1000});
  } else if constexpr (kAnswer == AnswerKind::kCompound && std::is_same_v<T, Breakdown>) {
    AnswerCounts(call, {value.years, value.months, value.days, value.hours, value.minutes,
                        value.seconds, value.milliseconds});
  } else if constexpr (kAnswer == AnswerKind::kOffsetText) {
    static_assert(std::is_same_v<T, int32_t>);
    const char separator = call.decimal_point();
    call.answer().AppendWritten<kGmtOffsetTextMax>(
        [&](char* out) { return GmtOffsetText(value, separator, out); });
  } else if constexpr (kAnswer == AnswerKind::kSeparator) {
    static_assert(std::is_same_v<T, char>);
    call.set_decimal_point(value);
    call.answer().Append(value);
  } else if constexpr (kAnswer == AnswerKind::kText) {
    static_assert(std::is_same_v<T, std::string_view>);
    call.answer().Append(value);
  } else if constexpr (kAnswer == AnswerKind::kIsoText && std::is_same_v<T, ZonedWallTime>) {
    call.answer().AppendWritten<kZonedIsoTextMax>(
        [&](char* text) { return ZonedIsoText(value, text); });
  } else {
    static_assert(kAnswer == AnswerKind::kIsoText && std::is_same_v<T, IsoDateTime>,
                  "the operation gives no value of the answer kind");
    call.answer().AppendWritten<kIsoTextMax>(
        [&](char* text) { return IsoDateTimeText(value.stamp, value.form, text); });
  }
}

template <AnswerKind kAnswer, auto kOperation, typename... Parameters>
struct Invoker;

// Every parameter drawn: the operation and the answer.
template <AnswerKind kAnswer, auto kOperation>
struct Invoker<kAnswer, kOperation> {
  template <typename... Values>
  [[gnu::always_inline]] static Fault Run(KeywordCall& call, Values&... values) {
    const auto result = kOperation(values...);
    if constexpr (kIsResult<std::remove_const_t<decltype(result)>>) {
      if (!result.ok()) [[unlikely]]
        return result.fault();
      WriteAnswer<kAnswer>(call, result.value());
    } else {
      WriteAnswer<kAnswer>(call, result);
    }
    return Fault::kNone;
  }
};

// The next parameter drawn, then the rest.
template <AnswerKind kAnswer, auto kOperation, typename First, typename... Rest>
struct Invoker<kAnswer, kOperation, First, Rest...> {
  template <typename... Values>
  [[gnu::always_inline]] static Fault Run(KeywordCall& call, Values&... values) {
    const Result<typename First::Value> drawn = First::Draw(call);
    if (!drawn.ok()) [[unlikely]]
      return drawn.fault();
    auto value = drawn.value();
    if constexpr (std::is_pointer_v<typename First::Value>) {
      return Invoker<kAnswer, kOperation, Rest...>::Run(call, values..., *value);
    } else {
      return Invoker<kAnswer, kOperation, Rest...>::Run(call, values..., value);
    }
  }
};

// The records cannot be checked with exceptions at compile time: calling
// this (it is not constexpr) in a record's construction stops the
// compilation there, with the reason in the message.
void RecordError(const char* reason);

template <typename Parameter>
constexpr EmptyDate EmptyRuleOf() {
  if constexpr (requires { Parameter::kEmpty; }) {
    return Parameter::kEmpty;
  } else {
    return EmptyDate::kNone;
  }
}

template <typename Parameter>
constexpr bool WholeFieldsOf() {
  if constexpr (requires { Parameter::kWholeFields; }) {
    return Parameter::kWholeFields;
  } else {
    return false;
  }
}

template <typename Parameter>
constexpr uint16_t ReadsOf() {
  uint16_t reads = 0;
  if constexpr (requires { Parameter::kReads; }) reads |= Parameter::kReads;
  if (EmptyRuleOf<Parameter>() != EmptyDate::kNone) reads |= kReadsClock;
  return reads;
}

}  // namespace invoke_detail

// The handler of a keyword: its parameters drawn, its operation run, its
// answer written.
template <AnswerKind kAnswer, auto kOperation, typename... Parameters>
Fault Invoke(KeywordCall& call) {
  return invoke_detail::Invoker<kAnswer, kOperation, Parameters...>::Run(call);
}

// The record of a keyword (see above). `effects` are those its parameters
// do not imply: the files, a pause, the clock set, the separator set.
template <AnswerKind kAnswer, auto kOperation, typename... Parameters>
constexpr KeywordEntry Keyword(std::string_view keyword, KeywordFamily family, uint16_t effects,
                               std::string_view summary,
                               std::initializer_list<KeywordExample> examples) {
  KeywordEntry entry{};
  entry.keyword = keyword;
  entry.handler = &Invoke<kAnswer, kOperation, Parameters...>;
  entry.answer_kind = kAnswer;
  entry.family = family;
  entry.effects = effects;
  entry.summary = summary;
  size_t count = 0;
  const auto add = [&](const auto& arguments) {
    for (const KeywordArgument& argument : arguments) {
      if (count == kMaxArguments) invoke_detail::RecordError("more than kMaxArguments arguments");
      entry.argument_list[count++] = argument;
    }
  };
  (add(Parameters::kArguments), ...);
  entry.argument_count = static_cast<uint8_t>(count);
  for (const EmptyDate rule : {invoke_detail::EmptyRuleOf<Parameters>()...}) {
    if (rule == EmptyDate::kNone) continue;
    if (entry.empty_date != EmptyDate::kNone) invoke_detail::RecordError("two empty rules");
    entry.empty_date = rule;
  }
  entry.whole_fields = (invoke_detail::WholeFieldsOf<Parameters>() || ...);
  entry.effects |= (uint16_t{0} | ... | invoke_detail::ReadsOf<Parameters>());
  if (examples.size() == 0 || examples.size() > kMaxExamples) {
    invoke_detail::RecordError("a record needs one to kMaxExamples examples");
  }
  for (const KeywordExample& example : examples)
    entry.example_list[entry.example_count++] = example;
  return entry;
}

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_INVOKE_H_
