// The operations of the keywords that write and read dates as people
// write them: FORMATDT, ZONEFORMAT and PARSEDT. The value code
// (formats/) works in UTF-8; what these add is the host's code page for
// the texts written, and the sentence that says why a pattern failed.
//
//   FormatDt(38590.5, "%A %d %B %Y", de)              -> "Freitag 26 August 2005"
//   ZoneFormatDt(46018.5, Europe/Berlin, "%H:%M %Z")  -> "13:00 CET"
//   ParseDt("26.08.2005", "%d.%m.%Y")                 -> 38590
//   code page 1252: FormatDt(38590, "%B", ru)         -> Fault::kNotInCodePage
#ifndef KALENDRO_KEYWORDS_TEXT_OPERATIONS_H_
#define KALENDRO_KEYWORDS_TEXT_OPERATIONS_H_

#include <string_view>

#include "base/result.h"
#include "core/serial_date_time.h"
#include "keywords/parameters.h"
#include "names/date_names.h"
#include "zone/zone_rules.h"

namespace kalendro {

// The UTF-8 text of `length` bytes in work.written, as the host takes it:
// itself where the host speaks UTF-8, else converted into work.host
// (Fault::kNotInCodePage when a character has no byte of the code page).
Result<std::string_view> WrittenForHost(size_t length, TextWork work);

Result<std::string_view> FormatDt(SerialDateTime x, std::string_view pattern, DateNames names,
                                  TextWork work);
Result<std::string_view> ZoneFormatDt(SerialDateTime gmt, const ZoneRules& zone,
                                      std::string_view pattern, DateNames names, TextWork work);
Result<SerialDateTime> ParseDt(std::string_view text, std::string_view pattern, DateNames names,
                               TextWork work);

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_TEXT_OPERATIONS_H_
