/*
 * Prints 18 significant digits with std::to_chars and rounds them to 15 in place, leaving the last
 * three bytes as printed.
 */
#include "text/float_digits.h"

#include <charconv>
#include <cstring>

namespace kalendro::float_digits {

void RoundedFifteenDigits(double magnitude, char* digits, int* exponent) {
  // "d.ddd...e+X"
  char scientific[32];
  const char* end = std::to_chars(scientific, scientific + sizeof(scientific), magnitude,
                                  std::chars_format::scientific, 17)
                        .ptr;
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, 17);
  // from_chars accepts a minus sign but no plus, so a plus is skipped.
  std::from_chars(scientific + 20 + (scientific[20] == '+' ? 1 : 0), end, *exponent);
  *exponent += 1;
  if (digits[15] >= '5') {
    int at = 14;
    while (at >= 0 && digits[at] == '9') digits[at--] = '0';
    if (at >= 0) {
      ++digits[at];
    } else {
      // All 15 digits were nines: 999.99... becomes 0.1 x 10^4.
      digits[0] = '1';
      ++*exponent;
    }
  }
}

}  // namespace kalendro::float_digits
