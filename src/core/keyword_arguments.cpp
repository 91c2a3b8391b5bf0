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
  const int32_t y = IntArgument(year);
  const int32_t m = IntArgument(month);
  const int32_t d = IntArgument(day);
  return ComposeDate(Low16(y), Low16(m), Low16(d));
}

}  // namespace

SerialDateTime DrawDate(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  const std::string_view day = call.NextArgument();
  return DateOfTexts(call.platform(), year, month, day);
}

SerialDateTime DrawWholeDate(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  const std::string_view day = call.NextArgument();
  return ReadWholeDateTriple(call.platform(), year, month, day);
}

SerialDateTime DrawYearMonth(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  return ReadYearMonthPair(call.platform(), year, month);
}

uint16_t DrawYear(KeywordCall& call) {
  return Low16(ReadYearArgument(call.platform(), call.NextArgument()));
}

uint16_t DrawField(KeywordCall& call) {
  return Low16(IntArgument(call.NextArgument()));
}

// The fields are read as they are drawn, straight into their 16 bits.
SerialDateTime DrawMoment(KeywordCall& call) {
  uint16_t f[7];
  for (uint16_t& field : f) field = DrawField(call);
  return ComposeDateTime(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
}

SerialDateTime DrawMomentToTheSecond(KeywordCall& call) {
  uint16_t f[6];
  for (uint16_t& field : f) field = DrawField(call);
  return ComposeDateTime(f[0], f[1], f[2], f[3], f[4], f[5], 0);
}

SerialDateTime ReadDateTriple(Platform& platform, std::string_view year, std::string_view month,
                              std::string_view day) {
  return DateOfTexts(platform, year, month, day);
}

SerialDateTime ReadWholeDateTriple(Platform& platform, std::string_view year,
                                   std::string_view month, std::string_view day) {
  if (year.empty() && month.empty() && day.empty()) return LocalToday(platform);
  const int32_t y = IntArgument(year);
  const int32_t m = IntArgument(month);
  const int32_t d = IntArgument(day);
  // Out of 16 bits, a field cannot pass as its low bits.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
    throw ConversionError("Invalid argument to date encode");
  }
  return ComposeDate(Low16(y), Low16(m), Low16(d));
}

SerialDateTime ReadYearMonthPair(Platform& platform, std::string_view year,
                                 std::string_view month) {
  if (year.empty() && month.empty()) return LocalToday(platform);
  const int32_t y = IntArgument(year);
  const int32_t m = IntArgument(month);
  return ComposeDate(Low16(y), Low16(m), 15);
}

int32_t ReadYearArgument(Platform& platform, std::string_view year) {
  return year.empty() ? LocalYear(platform) : IntArgument(year);
}

SerialDateTime ReadDateTimeFields(const std::string_view (&fields)[7]) {
  uint16_t values[7];
  for (int i = 0; i < 7; ++i) values[i] = Low16(IntArgument(fields[i]));
  return ComposeDateTime(values[0], values[1], values[2], values[3], values[4], values[5],
                         values[6]);
}

}  // namespace kalendro
