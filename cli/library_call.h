// One call of the library as a host makes it, for the command line's own
// needs (an ISO date's zone offset, an answer written as ISO text, the
// calendar's holidays):
//
//   CallLibrary({"DT2ISO", "38590.5"}, block) -> "2005-08-26T12:00:00"
//
// The words are joined into `block` (NUL after each); the answer is valid
// until the thread's next call. The call's notes go to `notes`, or nowhere
// with none: a call the command line makes for itself is no call of the
// user's keyword, whose notes and failure stay as they were.
#ifndef KALENDRO_CLI_LIBRARY_CALL_H_
#define KALENDRO_CLI_LIBRARY_CALL_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace kalendro {
class CallNotes;
}

namespace kalendro::cli {

std::string_view CallLibrary(std::initializer_list<std::string_view> words, std::string& block,
                             CallNotes* notes = nullptr);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_LIBRARY_CALL_H_
