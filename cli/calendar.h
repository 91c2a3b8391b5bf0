// kalendro --calendar [YEAR [MONTH]]: a month, or a whole year in rows of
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
// Every date, week number and feast comes from the library's own calendar
// operations.
#ifndef KALENDRO_CLI_CALENDAR_H_
#define KALENDRO_CLI_CALENDAR_H_

namespace kalendro::cli {

// Prints the calendar the arguments ask for (none: the current month)
// to standard output; returns 2 for wrong arguments, else 0 (whether the
// writes went through is the caller's to check, as for every mode).
int PrintCalendar(int count, char** arguments);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_CALENDAR_H_
