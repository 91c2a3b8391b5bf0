#include "keywords/parameters.h"

namespace kalendro::parameters_detail {

Result<const ZoneRules*> PosixZoneRules(KeywordCall& call, std::string_view text, size_t slot) {
  const Result<ZoneRules> rule = ZoneRulesFromPosixRule(text);
  if (!rule.ok()) return call.FailZone(text);
  ZoneRules* const rules = call.zone_scratch(slot);
  *rules = rule.value();
  return rules;
}

Result<std::string_view> Utf8OfHostArgument(KeywordCall& call, std::string_view text, size_t slot) {
  const std::span<char> room = call.text_scratch(slot);
  const Result<size_t> length = call.platform().Utf8OfHostText(text, room.data(), room.size() - 1);
  if (!length.ok()) return call.FailArgument(length.fault(), text);
  return std::string_view(room.data(), length.value());
}

}  // namespace kalendro::parameters_detail
