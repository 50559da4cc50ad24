# The libraries of the web build: SDL2 and its companions (SDL2_ttf shaping
# with HarfBuzz, as on the desktop) built for
# WebAssembly from Debian's source packages by tools/web-deps.sh (never
# Emscripten's ports), and the header-only toml++ and SimpleIni from Debian's
# own packages, copied apart so that no host header reaches the compiler.
set(GAME_WEB_DEPS_DIR ${CMAKE_BINARY_DIR}/web-deps CACHE PATH
  "Cache of the libraries built for WebAssembly")
execute_process(COMMAND ${GAME_SOURCE_DIR}/tools/web-deps.sh ${GAME_WEB_DEPS_DIR}
  RESULT_VARIABLE web_deps_status)
if(NOT web_deps_status EQUAL 0)
  message(FATAL_ERROR "tools/web-deps.sh failed (${web_deps_status}): see its output above")
endif()
set(GAME_WEB_PREFIX ${GAME_WEB_DEPS_DIR}/prefix)
# Emscripten's sysroot has an SDL2 package of its own that pulls its port:
# ours are named by folder.
list(PREPEND CMAKE_FIND_ROOT_PATH ${GAME_WEB_PREFIX})
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer harfbuzz)
  set(${lib}_DIR ${GAME_WEB_PREFIX}/lib/cmake/${lib} CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image decodes PNG with its built-in stb_image, but its package config
# still asks for libpng; there is none, and none is needed.
add_library(PNG::PNG INTERFACE IMPORTED)
# HarfBuzz's package names Threads::Threads and an include folder it never
# installs; SDL2_ttf only links it, so it is named here and its file skipped.
find_package(Threads REQUIRED)
if(NOT TARGET harfbuzz::harfbuzz)
  add_library(harfbuzz::harfbuzz STATIC IMPORTED)
  set_target_properties(harfbuzz::harfbuzz PROPERTIES
    IMPORTED_LOCATION ${GAME_WEB_PREFIX}/lib/libharfbuzz.a
    INTERFACE_LINK_LIBRARIES "Threads::Threads;${GAME_WEB_PREFIX}/lib/libfreetype.a")
endif()
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

set(GAME_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
find_path(HOST_TOMLPP_DIR toml++/toml.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
find_path(HOST_SIMPLEINI_DIR SimpleIni.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT HOST_TOMLPP_DIR OR NOT HOST_SIMPLEINI_DIR)
  message(FATAL_ERROR "toml++ or SimpleIni is missing: install the Debian packages libtomlplusplus-dev and libsimpleini-dev (tools/install-deps.sh)")
endif()
file(COPY ${HOST_TOMLPP_DIR}/toml++ DESTINATION ${GAME_HOST_INCLUDE})
file(COPY ${HOST_SIMPLEINI_DIR}/SimpleIni.h DESTINATION ${GAME_HOST_INCLUDE})
add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
set_target_properties(tomlplusplus::tomlplusplus PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${GAME_HOST_INCLUDE})
set(SIMPLEINI_INCLUDE_DIR ${GAME_HOST_INCLUDE})

# toml++ reports a broken file by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's emscripten runs its JS optimizer with the node on PATH, which may
# not look where Debian keeps its node modules (acorn).
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
