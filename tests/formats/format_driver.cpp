// Writes moments by a pattern, one line each, for comparisons with GNU
// date (compare_gnu_date.py).
//
//   kalendro_format_driver PATTERN < lines of milliseconds since 1970-01-01 00:00 GMT
//
// Each moment goes the way of FORMATDT: to a serial (FromDayStamp) and
// back through FormatMoment's own rounding and split. A failure prints
// "!" and the explanation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/epoch.h"
#include "core/serial_date_time.h"
#include "formats/date_format.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATTERN < milliseconds\n", argv[0]);
    return 2;
  }
  const std::string_view pattern = argv[1];
  constexpr int64_t kUnixEpochDay = int64_t{kalendro::kUnixEpochSerial} + kalendro::kEpochDayNumber;
  char line[64];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    const int64_t ms = std::strtoll(line, nullptr, 10);
    const int64_t days =
        ms >= 0 ? ms / kalendro::kMillisecondsPerDay
                : -((-ms + kalendro::kMillisecondsPerDay - 1) / kalendro::kMillisecondsPerDay);
    const kalendro::DayStamp stamp{
        static_cast<int32_t>(days + kUnixEpochDay),
        static_cast<uint32_t>(ms - days * kalendro::kMillisecondsPerDay)};
    char out[kalendro::kFormatRoom];
    kalendro::PatternFailure why;
    const kalendro::Result<size_t> written = kalendro::FormatMoment(
        kalendro::FromDayStamp(stamp), pattern, kalendro::DateNames(), out, sizeof out, &why);
    if (written.ok()) {
      std::fwrite(out, 1, written.value(), stdout);
    } else {
      char explanation[256];
      const size_t n =
          kalendro::ExplainFormatFailure(why, pattern, explanation, sizeof explanation);
      std::printf("!%.*s", static_cast<int>(n), explanation);
    }
    std::putchar('\n');
  }
  return 0;
}
