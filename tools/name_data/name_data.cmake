# The embedded names of dates (src/names/name_data.h): included by
# src/CMakeLists.txt, it defines the object library kalendro_name_data,
# whose one source the build writes from CLDR as Debian's ICU carries it:
#
#   libicu-dev, pkg-config   the generator's ICU (72 in Debian 12, with
#             CLDR 42): the month, weekday and day-period names of every
#             locale it lists, and the letter case of their characters (a
#             build-time dependency only: nothing of ICU is linked into the
#             library)
#
# The generator (tools/name_data/generate_name_data.cpp) runs on the
# building machine, so it is a project of its own configured with the
# host's compiler (cmake/host_tool.cmake). The data is written again only
# when the generator's sources change.

include(${PROJECT_SOURCE_DIR}/cmake/host_tool.cmake)
kalendro_host_tool(name_data generate_name_data)

set(kalendro_name_data_source ${CMAKE_CURRENT_BINARY_DIR}/name_data/name_data.cpp)
add_custom_command(
  OUTPUT ${kalendro_name_data_source}
  COMMAND ${kalendro_name_data_build_command}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/name_data
  COMMAND ${kalendro_name_data_program} ${kalendro_name_data_source}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/name_data/generate_name_data.cpp
          ${PROJECT_SOURCE_DIR}/tools/name_data/CMakeLists.txt ${PROJECT_SOURCE_DIR}/tools/generator_support.h
          ${PROJECT_SOURCE_DIR}/src/names/name_data.h ${PROJECT_SOURCE_DIR}/src/names/date_names.h
  COMMENT "Writing the embedded names of dates from ICU's CLDR data"
  VERBATIM)

add_library(kalendro_name_data OBJECT ${kalendro_name_data_source})
target_include_directories(kalendro_name_data PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(kalendro_name_data PROPERTIES
  POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(kalendro_name_data PRIVATE -fno-exceptions)
