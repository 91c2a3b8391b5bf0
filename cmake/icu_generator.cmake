# What the generators of the embedded data (tools/zone_data,
# tools/name_data) share: each is a project of its own for the machine that
# builds the library, configured with the host's compiler (see
# host_tool.cmake), and linked against ICU's development files (Debian:
# libicu-dev, found through pkg-config) for CLDR's data.
#
#   kalendro_icu_generator(generate_name_data "The name data generator")
#
# makes the program generate_name_data from generate_name_data.cpp, in the
# build folder itself for every configuration, where the library's build
# runs it.
include(${CMAKE_CURRENT_LIST_DIR}/cxx_standard.cmake)

function(kalendro_icu_generator name what)
  find_package(PkgConfig)
  if(PkgConfig_FOUND)
    pkg_check_modules(KALENDRO_ICU IMPORTED_TARGET icu-i18n icu-uc)
  endif()
  if(NOT KALENDRO_ICU_FOUND)
    message(FATAL_ERROR "${what} needs ICU's development files and pkg-config, which were not "
                        "found (Debian: apt-get install libicu-dev pkg-config, or bash "
                        "ci/setup.sh).")
  endif()
  add_executable(${name} ${name}.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../../src)
  target_link_libraries(${name} PRIVATE PkgConfig::KALENDRO_ICU)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Werror)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<1:${CMAKE_BINARY_DIR}>)
endfunction()
