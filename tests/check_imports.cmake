# Fails when LIBRARY's dynamic symbol table asks for anything that raises
# or unwinds a C++ exception: the library's failures are values, and no
# exception may be raised in it or pass through it into a host.
execute_process(COMMAND nm -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
# __cxa_throw and its allocation, the unwinder's raise and resume, and the
# standard library's __throw_* helpers (mangled _ZSt...__throw_).
string(REGEX MATCHALL "[^\n]*(__cxa_throw|__cxa_allocate_exception|__cxa_rethrow|_Unwind_RaiseException|_Unwind_Resume|_ZSt[0-9]*__throw_)[^\n]*"
       raising "${symbols}")
if(raising)
  string(REPLACE ";" "\n" raising "${raising}")
  message(FATAL_ERROR "the library imports what raises exceptions:\n${raising}")
endif()
