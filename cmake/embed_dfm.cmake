# Writes a header that holds a form description as a string constant.
# Run as: cmake -DINPUT=Unit1.dfm -DOUTPUT=Unit1_dfm.h -DSYMBOL=Unit1_dfm -P embed_dfm.cmake
file(READ "${INPUT}" content)
string(FIND "${content}" ")kivelda_dfm\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${INPUT} contains the raw string delimiter")
endif()
file(WRITE "${OUTPUT}.tmp"
    "#pragma once\n#include <string_view>\n\ninline constexpr std::string_view ${SYMBOL} = R\"kivelda_dfm(${content})kivelda_dfm\";\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
