# Embeds the 8x8 VGA bitmap font and the three stroked fonts into the program at build time,
# so the built program needs no font files at run time.
set(ORVANTE_CONSOLEFONTS /usr/share/consolefonts CACHE PATH "folder of Uni2-VGA8.psf.gz")
set(ORVANTE_HERSHEY /usr/share/hershey-fonts CACHE PATH "folder of the .jhf stroked fonts")
set(gen ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${gen})

add_custom_command(OUTPUT ${gen}/vga8.psf
  COMMAND gzip -dc ${ORVANTE_CONSOLEFONTS}/Uni2-VGA8.psf.gz > ${gen}/vga8.psf
  DEPENDS ${ORVANTE_CONSOLEFONTS}/Uni2-VGA8.psf.gz
  COMMENT "Unpacking the VGA 8x8 font")

set(ORVANTE_FONT_SOURCES)
foreach(pair "vga8.psf;${gen}/vga8.psf;FontVga8"
             "futural.jhf;${ORVANTE_HERSHEY}/futural.jhf;FontSansSerif"
             "rowmans.jhf;${ORVANTE_HERSHEY}/rowmans.jhf;FontSmall"
             "rowmant.jhf;${ORVANTE_HERSHEY}/rowmant.jhf;FontTriplex")
  list(GET pair 0 fname)
  list(GET pair 1 fpath)
  list(GET pair 2 symbol)
  set(out ${gen}/embed_${symbol}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${fpath} -DOUT=${out} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${fpath} ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    COMMENT "Embedding ${fname}")
  list(APPEND ORVANTE_FONT_SOURCES ${out})
endforeach()
