# Cross build for 32-bit Windows with Debian's MinGW-w64 toolchain
# (g++-mingw-w64-i686):
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
#
# The win32 thread model is used (the library starts no thread), and the C
# and C++ runtimes are linked statically, so kalendro.dll and
# kalendro-host.exe need no runtime DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(KALENDRO_MINGW_PREFIX i686-w64-mingw32)
find_program(KALENDRO_MINGW_CXX NAMES ${KALENDRO_MINGW_PREFIX}-g++-win32 ${KALENDRO_MINGW_PREFIX}-g++
             REQUIRED)
set(CMAKE_CXX_COMPILER ${KALENDRO_MINGW_CXX})
set(CMAKE_RC_COMPILER ${KALENDRO_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KALENDRO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Doubles in SSE2 registers, so a double is rounded to a double at every
# step (x87 registers would carry excess precision); long double stays the
# 80-bit x87 format the date arithmetic is written in.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# No GoogleTest, command-line host or benchmarks for this target: the
# Windows host program (winhost/) runs the conformance cases instead.
set(BUILD_TESTING OFF CACHE BOOL "Build the Linux tests")
set(KALENDRO_BUILD_CLI OFF CACHE BOOL "Build the kalendro command-line host")
set(KALENDRO_BUILD_BENCHMARKS OFF CACHE BOOL "Build the Google Benchmark targets")
