# The Linux program installed where desktops look for it, and the .deb.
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivelda)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION [[
From a character name and one of eight areas, Kivelda computes the password
of the area's device, and shows the chip the device needs, where the device
stands and where chips are sold. All its texts are Japanese.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KIVELDA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links (GTK3 and what it needs) come from
# dpkg-shlibdeps; the Japanese font is found only at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
