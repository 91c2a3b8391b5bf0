// The one family of failures a keyword call can raise.
//
// Handlers never report errors themselves: a failure is thrown and caught
// only at the entry points, which then answer the empty text. The messages
// live in fixed buffers so that raising a failure allocates nothing but the
// exception object itself.
#ifndef KALENDRO_TEXT_ERRORS_H_
#define KALENDRO_TEXT_ERRORS_H_

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "base/result.h"
#include "text/float_reading.h"
#include "text/integer_reading.h"

namespace kalendro {

class Failure : public std::exception {};

// An argument that is not of the required form, or fields that do not
// compose. The message names the text, as in
// "'4x' is not a valid integer value".
class ConversionError final : public Failure {
 public:
  // `pattern` holds one "%s", replaced by `text` (cut to fit).
  ConversionError(const char* pattern, std::string_view text);
  explicit ConversionError(const char* message) : ConversionError(message, {}) {}
  const char* what() const noexcept override { return message_; }

 private:
  char message_[200];
};

enum class ArithmeticFault {
  kOverflow,        // a result beyond the largest double
  kInvalid,         // an invalid operation (a NaN result)
  kDivisionByZero,  //
  kOutOfRange,      // a float outside the range of the integer it becomes
};

class ArithmeticError final : public Failure {
 public:
  explicit ArithmeticError(ArithmeticFault fault) : fault_(fault) {}
  ArithmeticFault fault() const { return fault_; }
  const char* what() const noexcept override;

 private:
  ArithmeticFault fault_;
};

// The number readings as the callers that report failures by throwing
// still read them: a text that is no number throws the conversion error
// that names it, "'4x' is not a valid integer value" or "'4x' is not a
// valid floating point value". Temporary, until those callers test the
// Result themselves.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowNotAnInteger(std::string_view text) {
  throw ConversionError("'%s' is not a valid integer value", text);
}
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowNotAFloat(std::string_view text) {
  throw ConversionError("'%s' is not a valid floating point value", text);
}

// IntArgument, throwing ThrowNotAnInteger's error on failure.
inline int32_t IntArgumentOrThrow(std::string_view text) {
  const Result<int32_t> read = IntArgument(text);
  if (!read.ok()) [[unlikely]]
    ThrowNotAnInteger(text);
  return read.value();
}

// ParseInt64, throwing ThrowNotAnInteger's error on failure.
inline int64_t ParseInt64OrThrow(std::string_view text) {
  const Result<int64_t> read = ParseInt64(text);
  if (!read.ok()) [[unlikely]]
    ThrowNotAnInteger(text);
  return read.value();
}

// ParseFloat, throwing ThrowNotAFloat's error on failure.
inline double ParseFloatOrThrow(std::string_view text, char decimal_point) {
  const Result<double> read = ParseFloat(text, decimal_point);
  if (!read.ok()) [[unlikely]]
    ThrowNotAFloat(text);
  return read.value();
}

// The operating system refused an outside effect the call asked for, such
// as setting the clock.
class SystemRefusal final : public Failure {
 public:
  explicit SystemRefusal(const char* message) : message_(message) {}
  const char* what() const noexcept override { return message_; }

 private:
  const char* message_;  // a literal
};

}  // namespace kalendro

#endif  // KALENDRO_TEXT_ERRORS_H_
