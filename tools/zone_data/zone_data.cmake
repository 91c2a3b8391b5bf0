# The embedded zone data (src/zone/zone_data.h): included by
# src/CMakeLists.txt, it defines the object library kalendro_zone_data,
# whose one source the build writes from Debian's packages:
#
#   tzdata    /usr/share/zoneinfo/tzdata.zi, the tz database as zic reads it
#   libc-bin  zic, which compiles it (zic -b fat) into the build folder
#   libicu-dev, pkg-config   the generator's ICU, for CLDR's Windows zone
#             names (a build-time dependency only: nothing of ICU is linked
#             into the library)
#
# The generator (tools/zone_data/generate_zone_data.cpp) runs on the
# building machine, so it is a project of its own configured here with the
# host's compiler: the library's compiler when the build is native, CMake's
# choice on the host (or KALENDRO_HOST_CXX_COMPILER) when it is cross-built.
# It gets none of the library's flags or sanitizers. The data is written
# again only when tzdata.zi, zic or the generator's sources change.

set(KALENDRO_TZDATA_ZI /usr/share/zoneinfo/tzdata.zi CACHE FILEPATH
    "The tz database in zic's input form, from which the embedded zone data is built")
if(NOT EXISTS "${KALENDRO_TZDATA_ZI}")
  message(FATAL_ERROR "The embedded zone data is built from ${KALENDRO_TZDATA_ZI}, which is "
                      "missing (Debian: apt-get install tzdata, or bash ci/setup.sh).")
endif()
find_program(KALENDRO_ZIC zic)
if(NOT KALENDRO_ZIC)
  message(FATAL_ERROR "The embedded zone data is compiled by zic, the tz database's compiler, "
                      "which CMake did not find (Debian: libc-bin, /usr/sbin/zic).")
endif()

if(DEFINED KALENDRO_HOST_CXX_COMPILER)
  set(kalendro_host_cxx "${KALENDRO_HOST_CXX_COMPILER}")
elseif(NOT CMAKE_CROSSCOMPILING)
  set(kalendro_host_cxx "${CMAKE_CXX_COMPILER}")
else()
  set(kalendro_host_cxx "")
endif()
set(kalendro_generator_build ${PROJECT_BINARY_DIR}/tools/zone_data)
set(kalendro_generator_arguments -S ${PROJECT_SOURCE_DIR}/tools/zone_data
    -B ${kalendro_generator_build} -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release)
if(CMAKE_MAKE_PROGRAM)
  list(APPEND kalendro_generator_arguments -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM})
endif()
if(kalendro_host_cxx)
  list(APPEND kalendro_generator_arguments -DCMAKE_CXX_COMPILER=${kalendro_host_cxx})
endif()
# The library's toolchain and flags are not the host's.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_TOOLCHAIN_FILE --unset=CXXFLAGS --unset=CPPFLAGS
          --unset=LDFLAGS ${CMAKE_COMMAND} ${kalendro_generator_arguments}
  RESULT_VARIABLE kalendro_generator_result
  OUTPUT_VARIABLE kalendro_generator_output
  ERROR_VARIABLE kalendro_generator_output)
if(NOT kalendro_generator_result EQUAL 0)
  message(FATAL_ERROR "Configuring the zone data generator in ${kalendro_generator_build} "
                      "failed:\n${kalendro_generator_output}")
endif()

set(kalendro_zone_data_dir ${CMAKE_CURRENT_BINARY_DIR}/zone_data)
set(kalendro_zone_data_source ${kalendro_zone_data_dir}/zone_data.cpp)
set(kalendro_generator ${kalendro_generator_build}/generate_zone_data${CMAKE_HOST_EXECUTABLE_SUFFIX})
add_custom_command(
  OUTPUT ${kalendro_zone_data_source}
  # The generator's own build, with none of the make jobserver's settings
  # (a one-file program).
  COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
          ${CMAKE_COMMAND} --build ${kalendro_generator_build} --config Release
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${kalendro_zone_data_dir}/compiled
  COMMAND ${KALENDRO_ZIC} -b fat -d ${kalendro_zone_data_dir}/compiled ${KALENDRO_TZDATA_ZI}
  COMMAND ${kalendro_generator} ${KALENDRO_TZDATA_ZI} ${kalendro_zone_data_dir}/compiled
          ${kalendro_zone_data_source}
  DEPENDS ${KALENDRO_TZDATA_ZI} ${KALENDRO_ZIC}
          ${PROJECT_SOURCE_DIR}/tools/zone_data/generate_zone_data.cpp
          ${PROJECT_SOURCE_DIR}/tools/zone_data/CMakeLists.txt
          ${PROJECT_SOURCE_DIR}/src/zone/zone_data.h ${PROJECT_SOURCE_DIR}/src/text/words.h
  COMMENT "Compiling the tz database with zic and writing the embedded zone data"
  VERBATIM)

add_library(kalendro_zone_data OBJECT ${kalendro_zone_data_source})
target_include_directories(kalendro_zone_data PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(kalendro_zone_data PROPERTIES
  POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(kalendro_zone_data PRIVATE -fno-exceptions)
