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

void HandleSetDecimalSeparator(KeywordCall& call) {
  const std::string_view separator = call.NextArgument();
  if (separator.empty()) throw ConversionError("an empty decimal separator");
  call.set_decimal_point(separator[0]);
  // The second character of FloatText(0.5): the separator in effect.
  char text[kFloatTextMax];
  FloatText(0.5, call.decimal_point(), text);
  call.answer().Append(text[1]);
}

}  // namespace kalendro
