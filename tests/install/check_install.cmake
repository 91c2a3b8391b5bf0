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
  foreach(file share/man/man1/kalendro.1 share/doc/kalendro/keywords.md)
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
