# SDL2, SDL2_image, SDL2_ttf (with FreeType) and SDL2_mixer built from the
# Debian sources that tools/mobile-sources.sh lays out, for the phones (and
# for a desktop check of the same wiring). Defines the targets the rest of the
# build links as it would the system's packages.
if(NOT EXISTS ${GAME_DEPS_SOURCE_DIR}/src/SDL2/CMakeLists.txt)
  message(FATAL_ERROR "${GAME_DEPS_SOURCE_DIR}/src/SDL2 has no sources: run "
    "tools/mobile-sources.sh android|ios <folder> and pass -DGAME_DEPS_SOURCE_DIR=<folder>")
endif()
set(_deps ${GAME_DEPS_SOURCE_DIR}/src)

# Only what the game reads: PNG pictures, OTF fonts, Ogg Vorbis and FLAC sounds.
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(SDL2_DISABLE_SDL2MAIN OFF CACHE BOOL "" FORCE)
set(SDL2_DISABLE_INSTALL ON CACHE BOOL "" FORCE)
set(SDL2_DISABLE_UNINSTALL ON CACHE BOOL "" FORCE)
if(ANDROID)
  # SDLActivity loads libSDL2.so by name; the rest goes into libmain.so.
  set(SDL_SHARED ON CACHE BOOL "" FORCE)
  set(SDL_STATIC OFF CACHE BOOL "" FORCE)
elseif(CMAKE_SYSTEM_NAME STREQUAL "iOS")
  set(SDL_SHARED OFF CACHE BOOL "" FORCE)
  set(SDL_STATIC ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${_deps}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2 EXCLUDE_FROM_ALL)

set(BUILD_SHARED_LIBS OFF)
foreach(lib IMAGE TTF MIXER)
  set(SDL2${lib}_SAMPLES OFF CACHE BOOL "" FORCE)
  set(SDL2${lib}_INSTALL OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_DEPS_SHARED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_IMAGEIO OFF CACHE BOOL "" FORCE)
foreach(format AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
add_subdirectory(${_deps}/SDL2_image ${CMAKE_BINARY_DIR}/deps/SDL2_image EXCLUDE_FROM_ALL)

set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
add_subdirectory(${_deps}/SDL2_ttf ${CMAKE_BINARY_DIR}/deps/SDL2_ttf EXCLUDE_FROM_ALL)

set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_DEPS_SHARED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
foreach(codec CMD MOD MP3 MIDI OPUS WAVE)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_FLAC ON CACHE BOOL "" FORCE)
set(SDL2MIXER_FLAC_LIBFLAC OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_FLAC_DRFLAC ON CACHE BOOL "" FORCE)
add_subdirectory(${_deps}/SDL2_mixer ${CMAKE_BINARY_DIR}/deps/SDL2_mixer EXCLUDE_FROM_ALL)

foreach(lib image ttf mixer)
  if(NOT TARGET SDL2_${lib}::SDL2_${lib})
    add_library(SDL2_${lib}::SDL2_${lib} ALIAS SDL2_${lib})
  endif()
endforeach()

# Header-only in this build: toml++ and SimpleIni as the desktop's packages ship them.
add_library(game_toml INTERFACE)
target_include_directories(game_toml SYSTEM INTERFACE ${GAME_DEPS_SOURCE_DIR}/include)
target_compile_definitions(game_toml INTERFACE TOML_HEADER_ONLY=1)
add_library(tomlplusplus::tomlplusplus ALIAS game_toml)
set(SIMPLEINI_INCLUDE_DIR ${GAME_DEPS_SOURCE_DIR}/include)
