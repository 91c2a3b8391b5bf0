# Generators of embedded data that run on the building machine: each is a
# project of its own under tools/, configured here with the host's compiler
# (the library's compiler when the build is native, CMake's choice on the
# host, or KALENDRO_HOST_CXX_COMPILER, when it is cross-built), with none of
# the library's toolchain, flags or sanitizers.
#
#   kalendro_host_tool(zone_data generate_zone_data)
#     configures tools/zone_data/ into BUILD/tools/zone_data/ now, and sets
#     kalendro_zone_data_build_command   the command that builds it, for an
#                                        add_custom_command before the run
#     kalendro_zone_data_program         the program it builds
#
# Configuring fails with the generator's own message (a missing ICU, say).
function(kalendro_host_tool name program)
  if(DEFINED KALENDRO_HOST_CXX_COMPILER)
    set(host_cxx "${KALENDRO_HOST_CXX_COMPILER}")
  elseif(NOT CMAKE_CROSSCOMPILING)
    set(host_cxx "${CMAKE_CXX_COMPILER}")
  else()
    set(host_cxx "")
  endif()
  set(build ${PROJECT_BINARY_DIR}/tools/${name})
  set(arguments -S ${PROJECT_SOURCE_DIR}/tools/${name} -B ${build} -G ${CMAKE_GENERATOR}
      -DCMAKE_BUILD_TYPE=Release)
  if(CMAKE_MAKE_PROGRAM)
    list(APPEND arguments -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM})
  endif()
  if(host_cxx)
    list(APPEND arguments -DCMAKE_CXX_COMPILER=${host_cxx})
  endif()
  # The library's toolchain and flags are not the host's.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_TOOLCHAIN_FILE --unset=CXXFLAGS --unset=CPPFLAGS
            --unset=LDFLAGS ${CMAKE_COMMAND} ${arguments}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Configuring the generator tools/${name} in ${build} failed:\n${output}")
  endif()
  # The generator's own build, with none of the make jobserver's settings
  # (a one-file program).
  set(kalendro_${name}_build_command
      ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
      ${CMAKE_COMMAND} --build ${build} --config Release PARENT_SCOPE)
  set(kalendro_${name}_program ${build}/${program}${CMAKE_HOST_EXECUTABLE_SUFFIX} PARENT_SCOPE)
endfunction()
