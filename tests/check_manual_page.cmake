# Renders the manual page PAGE with GROFF (groff -man -Tutf8, every
# warning on) and fails on any warning or error: a page that renders with
# a complaint is a broken page.
if(NOT GROFF)
  message(FATAL_ERROR "no groff to render the manual page (ci/setup.sh test installs groff-base)")
endif()
execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "${PAGE} does not render cleanly (status ${status}):\n${err}")
endif()
# Plain text: no escape sequences, no overstriking.
execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -P-cbou ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "BATCH FORMAT" KEYWORDS "EXIT STATUS"
                ENVIRONMENT EXAMPLES)
  string(FIND "${text}" "\n${section}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no section ${section}")
  endif()
endforeach()
