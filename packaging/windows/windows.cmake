# Kivelda.exe as one file: the C++ run-time linked in statically, symbols
# stripped, with its icon, application manifest and version resource.
enable_language(RC)

set(kivelda_resources ${CMAKE_BINARY_DIR}/generated/packaging)
set(KIVELDA_ICON ${kivelda_resources}/Kivelda.ico)
set(KIVELDA_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/Kivelda.manifest)
find_program(KIVELDA_PYTHON NAMES python3 REQUIRED)

add_custom_command(OUTPUT ${KIVELDA_ICON}
    COMMAND ${KIVELDA_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/icon/make_icon.py ${KIVELDA_ICON}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icon/make_icon.py
    COMMENT "Drawing the icon")
configure_file(${CMAKE_CURRENT_LIST_DIR}/Kivelda.rc.in ${kivelda_resources}/Kivelda.rc @ONLY)

target_sources(Kivelda PRIVATE ${kivelda_resources}/Kivelda.rc ${KIVELDA_ICON})
set_source_files_properties(${kivelda_resources}/Kivelda.rc PROPERTIES
    OBJECT_DEPENDS "${KIVELDA_ICON};${KIVELDA_MANIFEST}")
target_link_options(Kivelda PRIVATE -static -static-libgcc -static-libstdc++ -s)
