# The Windows program as a .zip: Kivelda.exe and a readme that Notepad
# shows correctly (UTF-8 with a byte order mark, CRLF line ends).
install(TARGETS Kivelda RUNTIME DESTINATION .)

set(readme_source ${CMAKE_CURRENT_LIST_DIR}/readme.txt.in)
set(readme ${CMAKE_BINARY_DIR}/generated/packaging/readme.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme_source})
file(READ ${readme_source} readme_text)
string(ASCII 239 187 191 byte_order_mark)
file(CONFIGURE OUTPUT ${readme} CONTENT "${byte_order_mark}${readme_text}" @ONLY NEWLINE_STYLE CRLF)
install(FILES ${readme} DESTINATION .)

# pack.py zips what this installs, with its SHA-256 sum beside it.
set(KIVELDA_PACKAGE_KIND zip)
set(KIVELDA_PACKAGE_FILE Kivelda-${PROJECT_VERSION}-windows-x64.zip)
