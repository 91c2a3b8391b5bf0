#include "keywords/text_operations.h"

#include "formats/date_format.h"
#include "formats/date_parse.h"
#include "zone/zoned_time.h"

namespace kalendro {
Result<std::string_view> WrittenForHost(size_t length, TextWork work) {
  const std::string_view text(work.written.data(), length);
  if (work.platform->HostTextIsUtf8()) [[likely]]
    return text;
  const Result<size_t> converted =
      work.platform->HostTextOfUtf8(text, work.host.data(), kFormatTextMax);
  if (!converted.ok()) return converted.fault();
  return std::string_view(work.host.data(), converted.value());
}

namespace {

[[gnu::cold, gnu::noinline]] void ExplainFormat(const PatternFailure& why, std::string_view pattern,
                                                std::string_view keyword, CallNotes& notes) {
  notes.FailedAs([&](char* out, size_t capacity) {
    return ExplainFormatFailure(why, pattern, out, capacity + 1, keyword);
  });
}

Result<std::string_view> Formatted(const FormatInput& in, std::string_view pattern, DateNames names,
                                   TextWork work, std::string_view keyword) {
  PatternFailure why;
  const Result<size_t> length =
      FormatMoment(in, pattern, names, work.written.data(), work.written.size(),
                   work.notes != nullptr ? &why : nullptr);
  if (!length.ok()) [[unlikely]] {
    if (work.notes != nullptr) ExplainFormat(why, pattern, keyword, *work.notes);
    return length.fault();
  }
  return WrittenForHost(length.value(), work);
}

}  // namespace

Result<std::string_view> FormatDt(SerialDateTime x, std::string_view pattern, DateNames names,
                                  TextWork work) {
  PatternFailure why;
  const Result<size_t> length =
      FormatMoment(x, pattern, names, work.written.data(), work.written.size(),
                   work.notes != nullptr ? &why : nullptr);
  if (!length.ok()) [[unlikely]] {
    if (work.notes != nullptr) ExplainFormat(why, pattern, "FORMATDT", *work.notes);
    return length.fault();
  }
  return WrittenForHost(length.value(), work);
}

Result<std::string_view> ZoneFormatDt(SerialDateTime gmt, const ZoneRules& zone,
                                      std::string_view pattern, DateNames names, TextWork work) {
  const Result<ZonedWallTime> wall = ZonedWallTimeAt(gmt, zone);
  if (!wall.ok()) return wall.fault();
  const Result<ZoneState> state = ZoneStateAt(gmt, zone);
  if (!state.ok()) return state.fault();
  FormatInput in;
  in.stamp = wall.value().wall;
  in.has_zone = true;
  in.zone = ZoneFacts{wall.value().offset, state.value().abbreviation};
  return Formatted(in, pattern, names, work, "ZONEFORMAT");
}

Result<SerialDateTime> ParseDt(std::string_view text, std::string_view pattern, DateNames names,
                               TextWork work) {
  ParseFailure why;
  const Result<SerialDateTime> moment =
      ParseMoment(text, pattern, names, work.notes != nullptr ? &why : nullptr);
  if (!moment.ok() && work.notes != nullptr) [[unlikely]] {
    work.notes->FailedAs([&](char* out, size_t capacity) {
      return ExplainParseFailure(why, text, pattern, out, capacity + 1);
    });
  }
  return moment;
}

}  // namespace kalendro
