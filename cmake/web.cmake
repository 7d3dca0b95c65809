# The browser page (make web): the same program compiled by Emscripten with the web backend,
# written with its page into build-web/site/ as static files any web server can serve.
#
# ASYNCIFY lets the program's polled loops run unchanged: the backend's waits yield to the
# browser and the program resumes where it waited.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "ORVANTE_WEB needs the Emscripten toolchain (emcmake cmake ...; see `make web`)")
endif()

set(ORVANTE_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${ORVANTE_SITE_DIR})

target_sources(orvante PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/backend_web.cpp)

# ASYNCIFY instruments only the functions that can wait (cmake/asyncify_only.txt): the rest of
# the program, the steps and the drawing among it, runs as plain wasm. After every link
# scripts/web-asyncify.py checks the wasm: each function on a path to a wait must be in the list
# and instrumented, or the build fails (the page would crash when it waits there). To write the
# list anew, link with ORVANTE_ASYNCIFY_ALL=ON and run the script's "list" on that build.
option(ORVANTE_ASYNCIFY_ALL "instrument every function (to write cmake/asyncify_only.txt anew)" OFF)
set(ORVANTE_WAITING_IMPORTS orv_yield orv_sleep orv_wait_frame)
if(ORVANTE_ASYNCIFY_ALL)
  set(asyncify_list "")
else()
  set(asyncify_list "-sASYNCIFY_ONLY=@${CMAKE_SOURCE_DIR}/cmake/asyncify_only.txt")
endif()
# Built for size: everything but what a picture's work runs through (the steps, the formula, the
# graphics primitives, the chain's drawing, the present), which is built for speed.
file(GLOB web_fast_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/sim/*.cpp ${CMAKE_SOURCE_DIR}/src/formula/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/graphics_*.cpp)
list(APPEND web_fast_sources ${CMAKE_SOURCE_DIR}/src/platform/frame_convert.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/frame_record.cpp ${CMAKE_SOURCE_DIR}/src/platform/backend_web.cpp
     ${CMAKE_SOURCE_DIR}/src/display/chain_drawing.cpp ${CMAKE_SOURCE_DIR}/src/display/views.cpp
     ${CMAKE_SOURCE_DIR}/src/display/zoom.cpp ${CMAKE_SOURCE_DIR}/src/app/picture.cpp)
foreach(lib orv_platform orv_sim orv_ui orv_formula orv_display orv_io orv_app)
  target_compile_options(${lib} PRIVATE -Oz)
endforeach()
set_source_files_properties(${web_fast_sources} PROPERTIES COMPILE_OPTIONS -O3)   # after -Oz: it wins

set(ORVANTE_WEB_LINK_OPTIONS
  -sASYNCIFY=1
  ${asyncify_list}
  --emit-symbol-map
  # The program waits deep inside menus, dialogs and the formula entry.
  -sASYNCIFY_STACK_SIZE=262144
  -sTOTAL_STACK=4194304
  -sINITIAL_MEMORY=33554432
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain']"
  --pre-js ${CMAKE_SOURCE_DIR}/web/orvante_pre.js
  # The folder kept in the browser, a record a file.
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/orvante_files.js"
  # The ready lessons, copied into the program's folder at the first visit.
  # (SHELL: keeps each option with its value: CMake drops a repeated option word otherwise.)
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/lessons_pre.js"
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/lessons@/orvante-lessons"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/orvante_classroom.js"
  # Keyboard only and screen readers.
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/orvante_access.js"
  # A lesson as a link, and the page kept for offline use.
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/share.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/offline.js"
  "-sEXPORTED_FUNCTIONS=['_main','_orv_share_config']"
)
target_link_options(orvante PRIVATE ${ORVANTE_WEB_LINK_OPTIONS})
file(GLOB web_lesson_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/lessons/*.cfg)
set_property(TARGET orvante APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/orvante_pre.js
             ${CMAKE_SOURCE_DIR}/web/orvante_classroom.js ${CMAKE_SOURCE_DIR}/web/lessons_pre.js
             ${CMAKE_SOURCE_DIR}/web/orvante_files.js ${CMAKE_SOURCE_DIR}/web/orvante_access.js
             ${CMAKE_SOURCE_DIR}/web/share.js ${CMAKE_SOURCE_DIR}/web/offline.js
             ${web_lesson_files})
set_target_properties(orvante PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVANTE_SITE_DIR} SUFFIX ".js")
set_property(TARGET orvante APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/asyncify_only.txt)
# The symbol map leaves the site for the build folder; then the waiting paths are checked.
if(ORVANTE_ASYNCIFY_ALL)
  set(asyncify_check echo "ASYNCIFY: every function instrumented")
else()
  set(asyncify_check python3 ${CMAKE_SOURCE_DIR}/scripts/web-asyncify.py check ${ORVANTE_SITE_DIR}/orvante.wasm
      ${CMAKE_BINARY_DIR}/orvante.symbols ${CMAKE_SOURCE_DIR}/cmake/asyncify_quiet.txt
      ${CMAKE_SOURCE_DIR}/cmake/asyncify_only.txt ${ORVANTE_WAITING_IMPORTS} JS=${ORVANTE_SITE_DIR}/orvante.js)
endif()
add_custom_command(TARGET orvante POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rename ${ORVANTE_SITE_DIR}/orvante.js.symbols ${CMAKE_BINARY_DIR}/orvante.symbols
  COMMAND ${asyncify_check}
  VERBATIM)

# The page around the canvas: copied as they are.
set(ORVANTE_PAGE_FILES web/index.html web/orvante.css web/lessons.css assets/orvante.svg
    web/share.css web/manifest.webmanifest)
set(page_outputs)
foreach(f ${ORVANTE_PAGE_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${ORVANTE_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${f} ${ORVANTE_SITE_DIR}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/${f})
  list(APPEND page_outputs ${ORVANTE_SITE_DIR}/${name})
endforeach()
# The page's npm libraries (QR code, deflate, the GIF encoder of the films), pinned by web/package-lock.json, into site/vendor/.
set(vendor_outputs ${ORVANTE_SITE_DIR}/vendor/qrcode.js ${ORVANTE_SITE_DIR}/vendor/pako.min.js
    ${ORVANTE_SITE_DIR}/vendor/gifenc.esm.js ${ORVANTE_SITE_DIR}/vendor/LICENSES.txt)
add_custom_command(OUTPUT ${vendor_outputs}
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-vendor ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}/npm ${ORVANTE_SITE_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/package.json ${CMAKE_SOURCE_DIR}/web/package-lock.json ${CMAKE_SOURCE_DIR}/scripts/web-vendor)
list(APPEND page_outputs ${vendor_outputs})
add_custom_target(orvante_page ALL DEPENDS ${page_outputs})
add_dependencies(orvante orvante_page)

# Once the site is whole: its service worker (the release's version and files) and the SCORM
# packages, build-web/orvante-scorm.zip and build-web/scorm/orvante-LESSON.zip.
add_custom_command(OUTPUT ${ORVANTE_SITE_DIR}/sw.js ${CMAKE_BINARY_DIR}/orvante-scorm.zip
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-package.py ${ORVANTE_SITE_DIR} ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/lessons ${CMAKE_SOURCE_DIR}/web/lessons_pre.js ${CMAKE_BINARY_DIR}
  DEPENDS orvante $<TARGET_FILE:orvante> ${page_outputs} ${web_lesson_files} ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/scripts/web-package.py)
add_custom_target(orvante_site ALL DEPENDS ${ORVANTE_SITE_DIR}/sw.js ${CMAKE_BINARY_DIR}/orvante-scorm.zip)

# The worst-case picture in wasm (run with node): the same set-up as bench/bench_picture.cpp.
add_executable(bench_picture_web ${CMAKE_SOURCE_DIR}/tests/web/bench_picture_web.cpp)
target_compile_options(bench_picture_web PRIVATE ${ORVANTE_WARNINGS})
target_include_directories(bench_picture_web PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_picture_web PRIVATE orv_app)
target_link_options(bench_picture_web PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304 -sEXIT_RUNTIME=1)
set_target_properties(bench_picture_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")

# The differential checks of the fast paths in wasm (run with node by tests/web/run).
add_executable(differential_web ${CMAKE_SOURCE_DIR}/tests/web/differential_web.cpp)
target_compile_options(differential_web PRIVATE ${ORVANTE_WARNINGS})
target_include_directories(differential_web PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(differential_web PRIVATE orv_formula)
target_link_options(differential_web PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304 -sEXIT_RUNTIME=1)
set_target_properties(differential_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
