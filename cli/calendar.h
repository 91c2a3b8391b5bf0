// kalendro --calendar [YEAR [MONTH] | MONTH YEAR | YYYY-MM] [--sunday]
// [--region CODE]: a month, or a whole year in rows of
// three months, as a calendar people read. Weeks start on Monday, each row
// begins with its ISO 8601 week number, the feasts the library knows are
// marked with * and listed under their month, and today is shown in
// reverse video when standard output is a terminal and NO_COLOR is unset.
//
//          August 2005
//    w| Mo Tu We Th Fr Sa Su
//   31|  1  2  3  4  5  6  7
//   32|  8  9 10 11 12 13 14
//   33| 15 16 17 18 19 20 21
//   34| 22 23 24 25 26 27 28
//   35| 29 30 31
//
// Two numbers are MONTH YEAR, as cal orders them, when the first is 1 to
// 12 and the second greater than 12 (12 2026 is December 2026; 2026 12 and
// 2026-12 are too). --sunday starts the weeks on Sunday, each row then
// numbered with the ISO week of its Monday, which six of its days share.
// --region CODE marks the region's public holidays (ISHOLIDAY) in place of
// the feasts and lists them by HOLIDAY's names; an unknown region fails
// with the library's reason and status 1.
//
// Every date, week number, feast and holiday comes from the library's own
// calendar operations.
#ifndef KALENDRO_CLI_CALENDAR_H_
#define KALENDRO_CLI_CALENDAR_H_

namespace kalendro::cli {

// Prints the calendar the arguments ask for (none: the current month)
// to standard output; returns 2 for wrong arguments, 1 for an unknown
// region, else 0 (whether the
// writes went through is the caller's to check, as for every mode).
int PrintCalendar(int count, char** arguments);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_CALENDAR_H_
