// The text forms of numbers, by the headers of their algorithms: words and
// hexadecimal digits, integer reading, float reading, float digits and
// number writing. This header only gathers them.
#ifndef KALENDRO_TEXT_NUMBER_TEXT_H_
#define KALENDRO_TEXT_NUMBER_TEXT_H_

#include "text/float_digits.h"
#include "text/float_reading.h"
#include "text/integer_reading.h"
#include "text/number_writing.h"
#include "text/words.h"

#endif  // KALENDRO_TEXT_NUMBER_TEXT_H_
