#include "boundary/system_keywords.h"

#include "text/errors.h"

namespace kalendro {

void HandleUptime(KeywordCall& call) {
  call.AnswerInt(static_cast<int64_t>(call.platform().TickCount()));
}

void HandleWait(KeywordCall& call) {
  const int32_t milliseconds = call.DrawInt();
  // Below 10 (the empty argument reads as 0) there is nothing to wait.
  if (milliseconds >= 10) call.platform().Pause(static_cast<uint32_t>(milliseconds - 10));
  call.AnswerInt(1);
}

namespace {

// A separator that could be read as part of a number (a digit, a sign, an
// exponent letter), a blank or a control byte would make the number texts
// read back as other numbers: "3859005" for 38590.5 with "0".
bool SeparatesNumbers(char separator) {
  const auto byte = static_cast<unsigned char>(separator);
  return byte > ' ' && !(byte >= '0' && byte <= '9') && byte != '+' && byte != '-' && byte != 'E' &&
         byte != 'e';
}

}  // namespace

void HandleSetDecimalSeparator(KeywordCall& call) {
  const std::string_view separator = call.NextArgument();
  if (separator.empty()) throw ConversionError("an empty decimal separator");
  if (!SeparatesNumbers(separator[0])) {
    throw ConversionError("'%s' cannot be the decimal separator", separator.substr(0, 1));
  }
  call.set_decimal_point(separator[0]);
  // The second character of FloatText(0.5): the separator in effect.
  char text[kFloatTextMax];
  FloatText(0.5, call.decimal_point(), text);
  call.answer().Append(text[1]);
}

}  // namespace kalendro
