# Copies the data assets into the build tree and takes the fonts from Debian's
# fonts-comic-neue, so the build tree runs as it is.
set(GAME_FONT_DIR /usr/share/fonts/opentype/comic-neue CACHE PATH "Folder of the Comic Neue fonts")
foreach(font ComicNeue-Bold.otf ComicNeue-Regular.otf)
  if(NOT EXISTS ${GAME_FONT_DIR}/${font})
    message(FATAL_ERROR "${GAME_FONT_DIR}/${font} is missing: install the Debian package fonts-comic-neue (tools/install-deps.sh)")
  endif()
endforeach()
add_dependencies(queharia game_data)
if(GAME_PREBUILT_ASSETS)
  return()  # they come from another tree (cmake/PrebuiltAssets.cmake)
endif()

file(GLOB_RECURSE GAME_DATA_ASSETS CONFIGURE_DEPENDS
  RELATIVE ${GAME_SOURCE_DIR}/assets
  ${GAME_SOURCE_DIR}/assets/*.toml ${GAME_SOURCE_DIR}/assets/*.ini ${GAME_SOURCE_DIR}/assets/*.txt)
list(FILTER GAME_DATA_ASSETS EXCLUDE REGEX "^pictures/")
# Only the content lint reads these, from the source tree.
list(FILTER GAME_DATA_ASSETS EXCLUDE REGEX "^levels/(tics|cast)\\.toml$")
set(GAME_DATA_OUTPUTS)
foreach(rel ${GAME_DATA_ASSETS})
  add_custom_command(OUTPUT ${GAME_ASSETS_OUT}/${rel}
    COMMAND ${CMAKE_COMMAND} -E copy ${GAME_SOURCE_DIR}/assets/${rel} ${GAME_ASSETS_OUT}/${rel}
    DEPENDS ${GAME_SOURCE_DIR}/assets/${rel} VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${GAME_ASSETS_OUT}/${rel})
endforeach()
foreach(font ComicNeue-Bold.otf ComicNeue-Regular.otf)
  add_custom_command(OUTPUT ${GAME_ASSETS_OUT}/fonts/${font}
    COMMAND ${CMAKE_COMMAND} -E copy ${GAME_FONT_DIR}/${font} ${GAME_ASSETS_OUT}/fonts/${font}
    DEPENDS ${GAME_FONT_DIR}/${font} VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${GAME_ASSETS_OUT}/fonts/${font})
endforeach()
add_custom_target(game_data ALL DEPENDS ${GAME_DATA_OUTPUTS})
