# The game for browsers (configured with emcmake): the same game and SDL code
# as the desktop, the page's services in src/web, the assets made by a build
# of this same tree for this machine (build-web/host, which also gives the
# browser tests the desktop game to compare with), and the page around it, all
# in build-web/web.
include(ExternalProject)
set(GAME_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(GAME_HOST_DIR ${CMAKE_BINARY_DIR}/host)
file(MAKE_DIRECTORY ${GAME_WEB_OUT})

ExternalProject_Add(host_build
  SOURCE_DIR ${GAME_SOURCE_DIR}
  BINARY_DIR ${GAME_HOST_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DGAME_BENCHMARKS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${GAME_HOST_DIR} --parallel 8
    --target queharia game_pictures game_sounds content_check
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

set(GAME_WEB_SHELL ${GAME_SOURCE_DIR}/src/web/shell)
# The page's services behind the runtime's interfaces; the app composes them.
add_room(game_web web game_runtime)
target_link_libraries(game_app PUBLIC game_web)
add_executable(queharia ${GAME_SOURCE_DIR}/src/main.cpp)
target_link_libraries(queharia PRIVATE game_app)
set_target_properties(queharia PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GAME_WEB_OUT} SUFFIX .js
  LINK_DEPENDS "${GAME_WEB_SHELL}/pre.js;${GAME_WEB_SHELL}/storage.js;${GAME_WEB_SHELL}/pictures.js;${GAME_WEB_SHELL}/a11y.js;${GAME_WEB_SHELL}/library.js")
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
  "SHELL:--js-library ${GAME_WEB_SHELL}/library.js")
add_dependencies(queharia host_build)

# The first level's pictures are in the package, the other levels' are
# fetched as they open, at the density the screen draws (cmake/WebAssets.cmake).
set(GAME_WEB_STAGE ${CMAKE_BINARY_DIR}/web-package/assets)
add_custom_target(web_assets ALL
  COMMAND ${CMAKE_COMMAND} -DASSETS=${GAME_HOST_DIR}/assets -DSTAGE=${GAME_WEB_STAGE}
    -DOUT=${GAME_WEB_OUT} -P ${GAME_SOURCE_DIR}/cmake/WebAssets.cmake
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${GAME_WEB_OUT}/queharia.data
    --preload ${GAME_WEB_STAGE}@/assets --js-output=${GAME_WEB_OUT}/assets.js
  DEPENDS host_build
  COMMENT "Packing the assets for the browser" VERBATIM)

add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -DSHELL=${GAME_WEB_SHELL} -DOUT=${GAME_WEB_OUT}
    -DICONS=${GAME_HOST_DIR}/assets/icon -P ${GAME_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS queharia web_assets
  COMMENT "The page, its manifest, icons and service worker" VERBATIM)

if(BUILD_TESTING)
  enable_testing()
  find_program(NODE_EXECUTABLE node REQUIRED)
  add_test(NAME web_browser
    COMMAND ${NODE_EXECUTABLE} ${GAME_SOURCE_DIR}/tests/web/run.mjs
      --web ${GAME_WEB_OUT} --host ${GAME_HOST_DIR}/queharia
      --modules ${GAME_WEB_DEPS_DIR}/web-tests/node_modules
      --work ${CMAKE_BINARY_DIR}/web-test-work)
  set_tests_properties(web_browser PROPERTIES TIMEOUT 900)
  add_test(NAME web_faults
    COMMAND ${NODE_EXECUTABLE} ${GAME_SOURCE_DIR}/tests/web/faults.mjs
      --web ${GAME_WEB_OUT} --host ${GAME_HOST_DIR}/queharia
      --modules ${GAME_WEB_DEPS_DIR}/web-tests/node_modules
      --work ${CMAKE_BINARY_DIR}/web-faults-work)
  set_tests_properties(web_faults PROPERTIES TIMEOUT 900)
  add_test(NAME web_a11y
    COMMAND ${NODE_EXECUTABLE} ${GAME_SOURCE_DIR}/tests/web/a11y.mjs
      --web ${GAME_WEB_OUT} --host ${GAME_HOST_DIR}/queharia
      --modules ${GAME_WEB_DEPS_DIR}/web-tests/node_modules
      --work ${CMAKE_BINARY_DIR}/web-a11y-work)
  set_tests_properties(web_a11y PROPERTIES TIMEOUT 600)
endif()
