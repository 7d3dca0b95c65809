# make install: the program, a desktop entry, an icon, the manual pages and the README in the
# usual places.
include(GNUInstallDirs)
install(TARGETS orvante RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvante-batch)
  install(TARGETS orvante-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/assets/orvante.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/orvante.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual pages (every docs/man/*.1) and the README, which --help names with its place.
file(GLOB ORVANTE_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
install(FILES ${ORVANTE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/main-screen.png ${CMAKE_SOURCE_DIR}/docs/formula.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/program_options.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  ORVANTE_VERSION="${PROJECT_VERSION}"
  ORVANTE_DOC_DIR="${CMAKE_INSTALL_FULL_DOCDIR}"
  ORVANTE_LESSON_DIR="${CMAKE_INSTALL_FULL_DATADIR}/orvante/lessons")
