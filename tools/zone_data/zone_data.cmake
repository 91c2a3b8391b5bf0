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
# building machine, so it is a project of its own configured with the
# host's compiler (cmake/host_tool.cmake). The data is written again only
# when tzdata.zi, zic or the generator's sources change.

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

include(${PROJECT_SOURCE_DIR}/cmake/host_tool.cmake)
kalendro_host_tool(zone_data generate_zone_data)

set(kalendro_zone_data_dir ${CMAKE_CURRENT_BINARY_DIR}/zone_data)
set(kalendro_zone_data_source ${kalendro_zone_data_dir}/zone_data.cpp)
add_custom_command(
  OUTPUT ${kalendro_zone_data_source}
  COMMAND ${kalendro_zone_data_build_command}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${kalendro_zone_data_dir}/compiled
  COMMAND ${KALENDRO_ZIC} -b fat -d ${kalendro_zone_data_dir}/compiled ${KALENDRO_TZDATA_ZI}
  COMMAND ${kalendro_zone_data_program} ${KALENDRO_TZDATA_ZI} ${kalendro_zone_data_dir}/compiled
          ${kalendro_zone_data_source}
  DEPENDS ${KALENDRO_TZDATA_ZI} ${KALENDRO_ZIC}
          ${PROJECT_SOURCE_DIR}/tools/zone_data/generate_zone_data.cpp
          ${PROJECT_SOURCE_DIR}/tools/zone_data/CMakeLists.txt ${PROJECT_SOURCE_DIR}/tools/generator_support.h
          ${PROJECT_SOURCE_DIR}/src/zone/zone_data.h ${PROJECT_SOURCE_DIR}/src/text/words.h
  COMMENT "Compiling the tz database with zic and writing the embedded zone data"
  VERBATIM)

add_library(kalendro_zone_data OBJECT ${kalendro_zone_data_source})
target_include_directories(kalendro_zone_data PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(kalendro_zone_data PROPERTIES
  POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(kalendro_zone_data PRIVATE -fno-exceptions)
