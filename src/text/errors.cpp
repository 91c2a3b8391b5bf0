/*
 * Composes what the failures say: a conversion error builds its message once, in the constructor,
 * in its own buffer, while an arithmetic error picks a literal when asked.
 */
#include "text/errors.h"

#include <algorithm>
#include <cstring>

namespace kalendro {

ConversionError::ConversionError(const char* pattern, std::string_view text) {
  const size_t capacity = sizeof(message_) - 1;
  size_t length = 0;
  auto append = [&](const char* from, size_t count) {
    // length never passes capacity, so the subtraction cannot wrap and the closing NUL keeps its
    // byte.
    const size_t take = std::min(count, capacity - length);
    if (take == 0) return;  // an empty text may have no address at all
    std::memcpy(message_ + length, from, take);
    length += take;
  };
  const char* hole = std::strstr(pattern, "%s");
  if (hole == nullptr) {
    append(pattern, std::strlen(pattern));
  } else {
    append(pattern, static_cast<size_t>(hole - pattern));
    append(text.data(), text.size());
    // Resumes after the two characters of "%s"; a further "%s", in the pattern or in the text, is
    // copied as it stands.
    append(hole + 2, std::strlen(hole + 2));
  }
  message_[length] = '\0';
}

const char* ArithmeticError::what() const noexcept {
  switch (fault_) {
    case ArithmeticFault::kOverflow:
      return "floating-point overflow";
    case ArithmeticFault::kInvalid:
      return "invalid floating-point operation";
    case ArithmeticFault::kDivisionByZero:
      return "division by zero";
    case ArithmeticFault::kOutOfRange:
      return "value outside the range of its integer type";
  }
  return "arithmetic fault";
}

}  // namespace kalendro
