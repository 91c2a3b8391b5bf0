#include "zone/zone_keywords.h"

#include "arith/increments.h"
#include "core/keyword_arguments.h"
#include "core/serial_date_time.h"
#include "text/errors.h"
#include "zone/file_time.h"
#include "zone/time_zone.h"

namespace kalendro {
void HandleGmtBias(KeywordCall& call) {
  call.AnswerInt(BiasWithDaylight(call.platform()));
}

void HandleGmtDiff(KeywordCall& call) {
  char text[kGmtOffsetTextMax];
  const char* end = GmtOffsetText(BaseBias(call.platform()), call.decimal_point(), text);
  call.answer().Append(std::string_view(text, static_cast<size_t>(end - text)));
}

void HandleGmtCurrent(KeywordCall& call) {
  // The zone first: on a system whose zone changed, reading it brings the
  // clock's local time up to date as well.
  const int32_t bias = EffectiveBias(call.platform());
  call.AnswerFloat(LocalToGmt(LocalNow(call.platform()), bias));
}

void HandleGmtLocal(KeywordCall& call) {
  const SerialDateTime moment = call.DrawFloat();
  const std::string_view option = call.NextArgument();
  const bool to_gmt = FindWord(option, kGmtLocalOptionWords) == 0;
  if (!to_gmt && !option.empty()) {
    call.NoteUnknownWord("an option", option, kGmtLocalOptionWords,
                         "the serial is read as GMT and made local");
  }
  call.AnswerFloat(to_gmt ? LocalToGmt(call.platform(), moment)
                          : GmtToLocal(call.platform(), moment));
}

void HandleSetNewDateTime(KeywordCall& call) {
  const SerialDateTime local = DrawMoment(call);
  // The clock keeps GMT: local time plus the bias of the period in effect
  // now, as a step of whole minutes.
  const SerialDateTime gmt = AddMinutes(local, BiasWithDaylight(call.platform()));
  const CalendarDate date = SplitDate(gmt);
  const TimeOfDay time = SplitTime(gmt);
  SystemTime setting;
  setting.year = date.year;
  setting.month = date.month;
  setting.day_of_week = static_cast<uint16_t>(WeekdaySundayFirst(gmt) - 1);
  setting.day = date.day;
  setting.hour = time.hour;
  setting.minute = time.minute;
  setting.second = time.second;
  setting.milliseconds = time.millisecond;
  // A clock the system refused to set is a failure: the answer "1" says
  // that the clock now shows the new time.
  if (!call.platform().SetSystemClock(setting)) {
    throw SystemRefusal("the system refused to set the clock");
  }
  call.AnswerInt(1);
}

void HandleGetFileDateTime(KeywordCall& call) {
  call.AnswerFloat(UnpackFileDate(FileLastWrite(call.platform(), call.NextArgument())));
}

void HandleSetFileDateTime(KeywordCall& call) {
  const std::string_view path = call.NextArgument();
  // No millisecond is drawn: the packed form keeps whole even seconds.
  const SerialDateTime local = DrawMomentToTheSecond(call);
  call.AnswerInt(SetFileLastWrite(call.platform(), path, PackFileDate(local)));
}

}  // namespace kalendro
