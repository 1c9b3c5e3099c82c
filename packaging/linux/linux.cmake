# The Linux program installed where desktops look for it, and the .deb's
# control file.
# Debian's policy puts games in PREFIX/games, their manual pages in section 6
# and each package's copyright and changelog in PREFIX/share/doc/PACKAGE.
include(GNUInstallDirs)
find_program(KIVELDA_PYTHON NAMES python3 REQUIRED)
find_program(KIVELDA_GZIP NAMES gzip REQUIRED)

install(TARGETS kivelda RUNTIME DESTINATION games)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.kivelda.Kivelda.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.kivelda.Kivelda.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed; the copyright as it is.
set(doc_dir ${CMAKE_BINARY_DIR}/generated/doc)
file(MAKE_DIRECTORY ${doc_dir})
set(compressed "")
foreach(source kivelda.6 doc/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${doc_dir}/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DGZIP=${KIVELDA_GZIP} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/${source}
                -DOUTPUT=${output} -P ${CMAKE_CURRENT_LIST_DIR}/gzip.cmake
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${source} ${CMAKE_CURRENT_LIST_DIR}/gzip.cmake
        COMMENT "Compressing ${name}")
    list(APPEND compressed ${output})
endforeach()
add_custom_target(kivelda_docs ALL DEPENDS ${compressed})
install(FILES ${doc_dir}/kivelda.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/doc/copyright ${doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kivelda)

# The icon in the hicolor theme, drawn by the script that draws the .ico.
set(icon_script ${PROJECT_SOURCE_DIR}/packaging/icon/make_icon.py)
set(icon_dir ${CMAKE_BINARY_DIR}/generated/icons)
file(MAKE_DIRECTORY ${icon_dir})
set(icons "")
foreach(size 16 24 32 48 64 128 256)
    set(png ${icon_dir}/org.kivelda.Kivelda-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${KIVELDA_PYTHON} ${icon_script} ${png} ${size}
        DEPENDS ${icon_script}
        COMMENT "Drawing the ${size} pixel icon")
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME org.kivelda.Kivelda.png)
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})

# The .deb's control file; pack.py adds Installed-Size and the libraries
# the program links (from dpkg-shlibdeps) to Depends.
set(KIVELDA_PACKAGE_KIND deb)
set(KIVELDA_PACKAGE_FILE kivelda_${PROJECT_VERSION}_amd64.deb)
set(KIVELDA_DEB_CONTROL ${CMAKE_BINARY_DIR}/generated/packaging/control)
configure_file(${CMAKE_CURRENT_LIST_DIR}/control.in ${KIVELDA_DEB_CONTROL} @ONLY)
