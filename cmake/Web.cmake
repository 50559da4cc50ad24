# The game for browsers (configured with emcmake): the same game and SDL code
# as the desktop, the page's services in src/web, the assets made by a build
# of this same tree for this machine (build-web/host, which also gives the
# browser tests the desktop game to compare with), and the page around it, all
# in build-web/web, laid out there by cmake/WebPage.cmake. With GAME_PREBUILT_ASSETS naming a desktop build of this
# source, that build is the host: its assets and its game, checked to be of
# the sources as they are (cmake/PrebuiltAssets.cmake).
include(ExternalProject)
set(GAME_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(GAME_WEB_CODE ${CMAKE_BINARY_DIR}/web-code)
set(GAME_WEB_PACKAGE ${CMAKE_BINARY_DIR}/web-package)
file(MAKE_DIRECTORY ${GAME_WEB_OUT} ${GAME_WEB_PACKAGE})
find_program(BROTLI_EXECUTABLE brotli REQUIRED)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
find_program(OGGENC_EXECUTABLE oggenc REQUIRED)
if(GAME_PREBUILT_ASSETS)
  get_filename_component(GAME_HOST_DIR ${GAME_PREBUILT_ASSETS} ABSOLUTE)
  set(GAME_FONT_DIR /usr/share/fonts/opentype/comic-neue CACHE PATH "Folder of the Comic Neue fonts")
  set(_host_check ${CMAKE_COMMAND} -DTREE=${GAME_HOST_DIR} -DSOURCE=${GAME_SOURCE_DIR}
    -DFONT_DIR=${GAME_FONT_DIR} -P ${GAME_SOURCE_DIR}/cmake/PrebuiltAssets.cmake)
  execute_process(COMMAND ${_host_check} -DMODE=check RESULT_VARIABLE _host_ok)
  if(NOT _host_ok EQUAL 0)
    message(FATAL_ERROR "GAME_PREBUILT_ASSETS=${GAME_HOST_DIR}: see above")
  endif()
  add_custom_target(host_build ALL COMMAND ${_host_check} -DMODE=check-host
    COMMENT "Checking the host build ${GAME_HOST_DIR}" VERBATIM)
else()
  set(GAME_HOST_DIR ${CMAKE_BINARY_DIR}/host)
  # The cores this process may use (nproc follows taskset, CMake's count does not).
  execute_process(COMMAND nproc OUTPUT_VARIABLE GAME_JOBS OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT GAME_JOBS)
    cmake_host_system_information(RESULT GAME_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  ExternalProject_Add(host_build
    SOURCE_DIR ${GAME_SOURCE_DIR}
    BINARY_DIR ${GAME_HOST_DIR}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DGAME_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${GAME_HOST_DIR} --parallel ${GAME_JOBS}
      --target queharia game_pictures game_sounds mobile_icons content_check
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
endif()

set(GAME_WEB_SHELL ${GAME_SOURCE_DIR}/src/web/shell)
# The page's services behind the runtime's interfaces; the app composes them.
add_room(game_web web game_runtime)
target_link_libraries(game_app PUBLIC game_web)
add_executable(queharia ${GAME_SOURCE_DIR}/src/main.cpp)
target_link_libraries(queharia PRIVATE game_app)
set_target_properties(queharia PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GAME_WEB_CODE} SUFFIX .js
  LINK_DEPENDS "${GAME_WEB_SHELL}/pre.js;${GAME_WEB_SHELL}/storage.js;${GAME_WEB_SHELL}/pictures.js;${GAME_WEB_SHELL}/a11y.js;${GAME_WEB_SHELL}/phone.js;${GAME_WEB_SHELL}/library.js")
# One animation frame, one frame() call: no Asyncify, no threads. The assets
# come in their own package (assets.js, queharia.data), so a change of a
# picture does not relink the game.
target_link_options(queharia PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_web_dump,_web_heap_in_use,_web_apply_writes,_web_activate
  -sEXPORTED_RUNTIME_METHODS=ccall -lGL "SHELL:--pre-js ${GAME_WEB_SHELL}/pre.js"
  "SHELL:--pre-js ${GAME_WEB_SHELL}/storage.js" "SHELL:--pre-js ${GAME_WEB_SHELL}/pictures.js"
  "SHELL:--pre-js ${GAME_WEB_SHELL}/a11y.js"
  "SHELL:--pre-js ${GAME_WEB_SHELL}/phone.js"
  "SHELL:--js-library ${GAME_WEB_SHELL}/library.js")
add_dependencies(queharia host_build)

# The first level's pictures are in the package, the other levels' are
# fetched as they open, at the density the screen draws (cmake/WebAssets.cmake).
# The package is made in its folder under its own name, so that no path of
# this build is written into it.
set(GAME_WEB_STAGE ${GAME_WEB_PACKAGE}/assets)
add_custom_target(web_assets ALL
  COMMAND ${CMAKE_COMMAND} -DASSETS=${GAME_HOST_DIR}/assets -DSTAGE=${GAME_WEB_STAGE}
    -DOUT=${GAME_WEB_OUT} -DOGGENC=${OGGENC_EXECUTABLE} -P ${GAME_SOURCE_DIR}/cmake/WebAssets.cmake
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager queharia.data
    --preload assets@/assets --js-output=assets.js
  WORKING_DIRECTORY ${GAME_WEB_PACKAGE}
  DEPENDS host_build
  COMMENT "Packing the assets for the browser" VERBATIM)

add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -DSHELL=${GAME_WEB_SHELL} -DOUT=${GAME_WEB_OUT}
    -DCODE=${GAME_WEB_CODE} -DPACKAGE=${GAME_WEB_PACKAGE}
    -DICONS=${GAME_HOST_DIR}/assets/icon
    -DMASKABLE_ICON=${GAME_HOST_DIR}/mobile/web/icon-maskable-512.png
    -DTITLE_ART=${GAME_HOST_DIR}/assets/pictures/s_title.png
    -DBROTLI=${BROTLI_EXECUTABLE} -DGZIP=${GZIP_EXECUTABLE}
    -P ${GAME_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS queharia web_assets
  COMMENT "The page, its manifest, icons, service worker and compressed copies" VERBATIM)

if(BUILD_TESTING)
  enable_testing()
  find_program(NODE_EXECUTABLE node REQUIRED)
  # A browser test: tests/web/<script> against this build, with the desktop
  # game to compare with unless NO_HOST, its work folder web-<name>-work. Its
  # waits scale with the machine (tests/web/lib.mjs): so may the whole.
  function(game_web_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 arg "NO_HOST" "" "")
    set(host --host ${GAME_HOST_DIR}/queharia)
    if(arg_NO_HOST)
      set(host)
    endif()
    add_test(NAME web_${name}
      COMMAND ${NODE_EXECUTABLE} ${GAME_SOURCE_DIR}/tests/web/${script}
        --web ${GAME_WEB_OUT} ${host}
        --modules ${GAME_WEB_DEPS_DIR}/web-tests/node_modules
        --work ${CMAKE_BINARY_DIR}/web-${name}-work)
    set_tests_properties(web_${name} PROPERTIES TIMEOUT 3600)
  endfunction()
  game_web_test(browser run.mjs)
  # The page under faults: kills, two tabs, broken storage and pictures.
  game_web_test(faults faults.mjs)
  # Every outcome laid out as the desktop lays it out, on each platform kind.
  game_web_test(draws draws.mjs)
  game_web_test(a11y a11y.mjs)
  # The page as a phone player meets it: back, the first visit's bytes and
  # loading, frame rates, offline pictures, fallbacks, landscape, share.
  game_web_test(phone phone.mjs NO_HOST)
endif()
