// The date arguments of the keyword handlers: how a handler draws its
// date, year and moment arguments with NextArgument and reads them, by the
// conventions every keyword shares. This is where the date-time core meets
// the text protocol; only keyword handlers include it.
//
//   DrawDate       year, month, day          all three empty: today
//   DrawDateFields the same, as its fields
//   DrawWholeDate  year, month, day          the same, fields never reduced
//   DrawYearMonth  year, month               both empty: today; else the 15th
//   DrawYear       year                      empty: the current year
//   DrawField      one integer field         empty: 0
//   DrawMoment     year ... millisecond      no fallback: an empty date fails
//   DrawMomentToTheSecond  year ... second   the same, millisecond 0
//
//   DrawYearField  one year field            empty: 0
//
// Every integer keeps its low 16 bits as a field; a text that is not an
// integer fails with the conversion error, a date or time that does not
// compose as the composition does (a moment's message shows its fields as
// given, before they were narrowed). For a call taking notes, a year that
// its low 16 bits make another year is noted: "the year 67560 is read as
// 2024, its low 16 bits".
#ifndef KALENDRO_CORE_KEYWORD_ARGUMENTS_H_
#define KALENDRO_CORE_KEYWORD_ARGUMENTS_H_

#include <cstdint>
#include <string_view>

#include "core/arithmetic_model.h"
#include "core/serial_date_time.h"
#include "text/keyword_call.h"

namespace kalendro {

SerialDateTime DrawDate(KeywordCall& call);
namespace detail {
// DrawDateFields off its common path: all three fields empty (today),
// fields that make no date (which fail), or a call taking notes. `again`
// draws the fields once more; `date` is the fields as read.
[[gnu::cold]] CalendarDate DrawnDateFieldsOffPath(KeywordCall& call, ArgumentCursor again,
                                                  bool all_empty, CalendarDate date);
}  // namespace detail

// DrawDate's date as its fields, which DateFieldsValid holds, for the
// calendar facts that need no serial; fails as DrawDate does. Inline, with
// the rare paths out of line: for the keywords it serves it is most of
// the call.
[[gnu::always_inline]] inline CalendarDate DrawDateFields(KeywordCall& call) {
  const ArgumentCursor again = call.Mark();
  int32_t fields[3];
  const bool all_empty = call.NextIntegerArguments(fields, 3);
  const CalendarDate date{Low16(fields[0]), Low16(fields[1]), Low16(fields[2])};
  if (all_empty || !DateFieldsValid(date.year, date.month, date.day) || call.notes() != nullptr)
      [[unlikely]] {
    return detail::DrawnDateFieldsOffPath(call, again, all_empty, date);
  }
  return date;
}
// DrawDate without the reduction to 16 bits: the three integers must make
// a date of the years 1 to 9999 as they are (67541, 1, 1 fails).
SerialDateTime DrawWholeDate(KeywordCall& call);
SerialDateTime DrawYearMonth(KeywordCall& call);
uint16_t DrawYear(KeywordCall& call);
uint16_t DrawField(KeywordCall& call);
uint16_t DrawYearField(KeywordCall& call);
SerialDateTime DrawMoment(KeywordCall& call);
SerialDateTime DrawMomentToTheSecond(KeywordCall& call);

// The conventions on texts already drawn.
//
// Three texts: all empty is today; otherwise each is an integer (empty is
// 0) and the three compose as a date.
SerialDateTime ReadDateTriple(Platform& platform, std::string_view year, std::string_view month,
                              std::string_view day);
// ReadDateTriple, the fields taken as they are.
SerialDateTime ReadWholeDateTriple(Platform& platform, std::string_view year,
                                   std::string_view month, std::string_view day);
// Two texts: both empty is today; otherwise the 15th of the month.
SerialDateTime ReadYearMonthPair(Platform& platform, std::string_view year, std::string_view month);
// An empty text is the current local year; otherwise the integer.
int32_t ReadYearArgument(Platform& platform, std::string_view year);
// Seven texts, each an integer (empty is 0), composed as a date and time;
// there is no fallback to the clock.
SerialDateTime ReadDateTimeFields(const std::string_view (&fields)[7]);

// A year as its 16-bit field keeps it, with the note when that is another
// year and `notes` is not null.
inline uint16_t NarrowYear(int32_t year, CallNotes* notes) {
  const auto read = static_cast<uint16_t>(static_cast<uint32_t>(year));
  if (read != year) [[unlikely]] {
    if (notes != nullptr) notes->ReducedYear(year, read);
  }
  return read;
}

}  // namespace kalendro

#endif  // KALENDRO_CORE_KEYWORD_ARGUMENTS_H_
