# cmake -DGZIP=gzip -DINPUT=FILE -DOUTPUT=FILE.gz -P gzip.cmake
# Compresses a manual page or changelog as Debian expects them: at the
# highest level, without the file's name or time in the header, so that
# the same input always gives the same bytes.
execute_process(COMMAND ${GZIP} -9 --no-name --stdout ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "gzip ${INPUT} failed: ${result}")
endif()
