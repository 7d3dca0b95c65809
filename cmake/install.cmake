# make install: the programs, a desktop entry, the icon, the AppStream entry, the manual pages and
# the README in the usual places (the lessons and the teacher's sheet: tools/CMakeLists.txt).
include(GNUInstallDirs)
install(TARGETS orvante RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvante-batch)
  install(TARGETS orvante-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/assets/orvante.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/orvante.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The icon in the pixel sizes of the menus, panels and the software centre, drawn from the SVG
# when rsvg-convert (librsvg2-bin) is there.
find_program(ORVANTE_RSVG_CONVERT rsvg-convert)
if(ORVANTE_RSVG_CONVERT AND NOT ORVANTE_WEB)
  set(ORVANTE_ICON_SIZES 16 22 24 32 48 64 128 256)
  set(icon_files)
  foreach(size ${ORVANTE_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/orvante.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${ORVANTE_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/assets/orvante.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/orvante.svg
      COMMENT "Icon ${size}x${size}")
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_files ${png})
  endforeach()
  add_custom_target(icons ALL DEPENDS ${icon_files})
endif()

# The AppStream entry the software centres read; its screenshot and home page stand where the
# project's page is served.
set(ORVANTE_HOMEPAGE "https://orvante.example/" CACHE STRING "the project's web address (AppStream home page and screenshot)")
configure_file(${CMAKE_SOURCE_DIR}/assets/orvante.metainfo.xml.in ${CMAKE_BINARY_DIR}/org.orvante.orvante.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.orvante.orvante.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages (every docs/man/*.1) name the installed places: the default prefix's in the
# tree, the actual prefix's once installed (also with cmake --install --prefix).
file(GLOB ORVANTE_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
foreach(page ${ORVANTE_MAN_PAGES})
  get_filename_component(page_name ${page} NAME)
  install(CODE "
    file(READ \"${page}\" text)
    string(REPLACE \"/usr/local\" \"\${CMAKE_INSTALL_PREFIX}\" text \"\${text}\")
    set(to \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
    file(MAKE_DIRECTORY \"\${to}\")
    message(STATUS \"Installing: \${to}/${page_name}\")
    file(WRITE \"\${to}/${page_name}\" \"\${text}\")")
endforeach()

# The README and the documents it links (docs/*.md, the screenshot), side by side in the
# documentation folder, their links made to point there (cmake/install_links.cmake).
set(ORVANTE_DOCS_OUT ${CMAKE_BINARY_DIR}/install-docs)
file(GLOB ORVANTE_DOC_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
list(FILTER ORVANTE_DOC_PAGES EXCLUDE REGEX "/lessons\\.md$")   # the sheet: tools/CMakeLists.txt
set(doc_outputs)
foreach(doc ${CMAKE_SOURCE_DIR}/README.md ${ORVANTE_DOC_PAGES})
  get_filename_component(doc_name ${doc} NAME)
  add_custom_command(OUTPUT ${ORVANTE_DOCS_OUT}/${doc_name}
    COMMAND ${CMAKE_COMMAND} -DIN=${doc} -DOUT=${ORVANTE_DOCS_OUT}/${doc_name}
            -P ${CMAKE_SOURCE_DIR}/cmake/install_links.cmake
    DEPENDS ${doc} ${CMAKE_SOURCE_DIR}/cmake/install_links.cmake)
  list(APPEND doc_outputs ${ORVANTE_DOCS_OUT}/${doc_name})
endforeach()
add_custom_target(install_docs ALL DEPENDS ${doc_outputs})
install(FILES ${doc_outputs} ${CMAKE_SOURCE_DIR}/docs/main-screen.png DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The program finds its lessons and the README from its own place: the way from the programs'
# folder to them, so that any prefix, chosen when configuring or when installing, works.
file(RELATIVE_PATH ORVANTE_BIN_TO_LESSONS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/orvante/lessons)
file(RELATIVE_PATH ORVANTE_BIN_TO_DOC ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/program_options.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  ORVANTE_VERSION="${PROJECT_VERSION}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/install_paths.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  ORVANTE_BIN_TO_LESSONS="${ORVANTE_BIN_TO_LESSONS}"
  ORVANTE_BIN_TO_DOC="${ORVANTE_BIN_TO_DOC}"
  ORVANTE_DOC_DIR="${CMAKE_INSTALL_FULL_DOCDIR}"
  ORVANTE_LESSON_DIR="${CMAKE_INSTALL_FULL_DATADIR}/orvante/lessons"
  ORVANTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
