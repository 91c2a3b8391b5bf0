# Compresses the manual page as Debian's policy asks of one: gzip -9n, so
# that the file holds no name and no time stamp and every build gives the
# same bytes.
#   cmake -DGZIP=gzip -DINPUT=docs/kalendro.1 -DOUTPUT=kalendro.1.gz -P gzip_manual.cmake
execute_process(COMMAND ${GZIP} -9n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip -9n ${INPUT} failed: ${status}")
endif()
