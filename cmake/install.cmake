# make install: the program, a desktop entry and an icon in the usual places.
include(GNUInstallDirs)
install(TARGETS orvante RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvante-batch)
  install(TARGETS orvante-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/assets/orvante.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/orvante.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
