# Installs the build into a fresh prefix, then builds and runs a consumer
# once through the CMake package and once through pkg-config.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_answer program)
  run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/lib ${program})
  if(NOT out STREQUAL "KALENDRO 12 512 34\n")
    message(FATAL_ERROR "${program} printed: ${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# With the command-line host come its manual page and the keyword reference.
if(EXISTS ${BUILD_DIR}/cli/kalendro)
  foreach(file share/man/man1/kalendro.1.gz share/doc/kalendro/keywords.md)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "the installation lacks ${file}")
    endif()
  endforeach()
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/cmake -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
expect_answer(${WORK_DIR}/cmake/consumer)

run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig pkg-config --cflags --libs kalendro)
string(STRIP "${out}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(cc ${SOURCE_DIR}/consumer.c ${flags} -o ${WORK_DIR}/pkg-config-consumer)
expect_answer(${WORK_DIR}/pkg-config-consumer)

# The installed program runs from the prefix as it is: no LD_LIBRARY_PATH,
# no ldconfig (it carries the library's code), and its completion and
# licence come with it.
if(EXISTS ${BUILD_DIR}/cli/kalendro)
  run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${prefix}/bin/kalendro WEEKNO 2005 8 26)
  if(NOT out STREQUAL "34\n")
    message(FATAL_ERROR "the installed kalendro printed: ${out}")
  endif()
  if(NOT EXISTS ${prefix}/share/bash-completion/completions/kalendro)
    message(FATAL_ERROR "the bash completion is not installed")
  endif()
endif()
if(NOT EXISTS ${prefix}/share/doc/kalendro/LICENSE)
  message(FATAL_ERROR "the licence is not installed")
endif()
