#include "keywords/parameters.h"

namespace kalendro::parameters_detail {

Result<const ZoneRules*> PosixZoneRules(KeywordCall& call, std::string_view text, size_t slot) {
  const Result<ZoneRules> rule = ZoneRulesFromPosixRule(text);
  if (!rule.ok()) return call.FailZone(text);
  ZoneRules* const rules = call.zone_scratch(slot);
  *rules = rule.value();
  return rules;
}

}  // namespace kalendro::parameters_detail
