# Fails unless LIBRARY's dynamic symbol table defines exactly Init,
# CommandProc, FuncProc and StatProc.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] +" "" name "${line}")
  if(NOT name MATCHES "^KALENDRO_|@")  # version nodes carry no code
    list(APPEND names ${name})
  endif()
endforeach()
list(SORT names)
if(NOT names STREQUAL "CommandProc;FuncProc;Init;StatProc")
  message(FATAL_ERROR "unexpected exports: ${names}")
endif()
