// The one family of failures a keyword call can raise.
//
// Handlers never report errors themselves: a failure is thrown and caught
// only at the entry points, which then answer the empty text. The messages
// live in fixed buffers so that raising a failure allocates nothing but the
// exception object itself.
#ifndef KALENDRO_TEXT_ERRORS_H_
#define KALENDRO_TEXT_ERRORS_H_

#include <cstddef>
#include <exception>
#include <string_view>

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
