// How the unit tests read a Result and print a Fault.
//
//   EXPECT_EQ(AddMonths(x, 1).fault(), Fault::kMonthStepOutside);
//   EXPECT_EQ(testing::OkValue(AddMonths(x, 1)), expected);
//
// OkValue records a test failure, at the line that called it, when the
// Result holds a fault; a Fault prints by its name.
#ifndef KALENDRO_TESTS_UNIT_RESULT_SUPPORT_H_
#define KALENDRO_TESTS_UNIT_RESULT_SUPPORT_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "base/result.h"

namespace kalendro {

// The name of a fault as the enum spells it, for messages.
inline std::string_view FaultName(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      return "kNone";
    case Fault::kNotAnInteger:
      return "kNotAnInteger";
    case Fault::kNotAFloat:
      return "kNotAFloat";
    case Fault::kNotIsoText:
      return "kNotIsoText";
    case Fault::kNotAForm:
      return "kNotAForm";
    case Fault::kNoSeparator:
      return "kNoSeparator";
    case Fault::kBadSeparator:
      return "kBadSeparator";
    case Fault::kFieldOutside:
      return "kFieldOutside";
    case Fault::kInvalidDate:
      return "kInvalidDate";
    case Fault::kInvalidTime:
      return "kInvalidTime";
    case Fault::kInvalidDateTime:
      return "kInvalidDateTime";
    case Fault::kNoSuchDay:
      return "kNoSuchDay";
    case Fault::kOutsideYears:
      return "kOutsideYears";
    case Fault::kMonthStepOutside:
      return "kMonthStepOutside";
    case Fault::kSpanOutside:
      return "kSpanOutside";
    case Fault::kDayReachedOutside:
      return "kDayReachedOutside";
    case Fault::kOverflow:
      return "kOverflow";
    case Fault::kInvalidOperation:
      return "kInvalidOperation";
    case Fault::kOutOfRange:
      return "kOutOfRange";
    case Fault::kNoFileMatch:
      return "kNoFileMatch";
    case Fault::kIsDirectory:
      return "kIsDirectory";
    case Fault::kNotPackable:
      return "kNotPackable";
    case Fault::kClockRefused:
      return "kClockRefused";
    case Fault::kNoThreadState:
      return "kNoThreadState";
    case Fault::kUnknownZone:
      return "kUnknownZone";
    case Fault::kBadZoneRule:
      return "kBadZoneRule";
    case Fault::kBadZoneData:
      return "kBadZoneData";
    case Fault::kWallTimeTwice:
      return "kWallTimeTwice";
    case Fault::kWallTimeSkipped:
      return "kWallTimeSkipped";
    case Fault::kUnknownLanguage:
      return "kUnknownLanguage";
    case Fault::kUnknownConversion:
      return "kUnknownConversion";
    case Fault::kTextMismatch:
      return "kTextMismatch";
    case Fault::kTextTooLong:
      return "kTextTooLong";
    case Fault::kNotInCodePage:
      return "kNotInCodePage";
    case Fault::kUnknownRegion:
      return "kUnknownRegion";
    case Fault::kNotAWeekend:
      return "kNotAWeekend";
    case Fault::kNoWorkingDay:
      return "kNoWorkingDay";
    case Fault::kNotAHoliday:
      return "kNotAHoliday";
    case Fault::kTooManyHolidays:
      return "kTooManyHolidays";
  }
  return "(no such fault)";
}

// GoogleTest's printer for a Fault (found by argument-dependent lookup).
inline void PrintTo(Fault fault, std::ostream* out) {
  *out << "Fault::" << FaultName(fault);
}

namespace testing {

// The value of a Result that must hold one; a test failure at the
// caller's line, and the default value, when it holds a fault.
template <typename T>
T OkValue(const Result<T>& result, const char* file = __builtin_FILE(),
          int line = __builtin_LINE()) {
  if (!result.ok()) {
    ADD_FAILURE_AT(file, line) << "expected a value, got Fault::" << FaultName(result.fault());
  }
  return result.value();
}

}  // namespace testing
}  // namespace kalendro

#endif  // KALENDRO_TESTS_UNIT_RESULT_SUPPORT_H_
