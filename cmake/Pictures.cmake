# Builds the pictures the game loads from their SVG sources with rsvg-convert.
#
# Run with -P, this file stages one source: librsvg only follows references to
# files in the folder of the picture it renders (or below it), so each source
# is copied next to a copy of parts/ with its references to the parts library
# pointed there.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${STAGE_IN}" svg)
  string(REGEX REPLACE "(href=[\"'])[^\"'#]*parts/" "\\1parts/" svg "${svg}")
  if(STAGE_LEVEL_TAB)
    # The level screen writes the level number over the top-left corner of
    # the picture: the same paper tag in every frame keeps it readable on a
    # dark scene (the interface lint checks that the number fits it).
    set(tabs "")
    foreach(x 0 600 1200 1800 2400)
      string(APPEND tabs "  <svg x=\"${x}\" width=\"600\" height=\"460\">"
        "<use href=\"parts/frame.svg#level_tab\"/></svg>\n")
    endforeach()
    string(FIND "${svg}" "</svg>" end REVERSE)
    if(end GREATER -1)
      string(SUBSTRING "${svg}" 0 ${end} head)
      string(SUBSTRING "${svg}" ${end} -1 tail)
      set(svg "${head}${tabs}${tail}")
    endif()
  endif()
  file(WRITE "${STAGE_OUT}" "${svg}")
  return()
endif()

if(NOT DEFINED GAME_SOURCE_DIR)
  set(GAME_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: it turns the SVG pictures into PNGs. "
    "Install the Debian package librsvg2-bin (tools/install-deps.sh).")
endif()

# Flat cartoon colours fit a palette: pngquant makes the pictures about a
# third of their size with no change a player can see. Without dithering the
# flat fills stay flat, and compress a fifth smaller again.
find_program(PNGQUANT pngquant)
if(NOT PNGQUANT)
  message(FATAL_ERROR "pngquant not found: it makes the built pictures small. "
    "Install the Debian package pngquant (tools/install-deps.sh).")
endif()

# The picture check reads the SVG sources with libxml2.
find_package(LibXml2)
if(NOT LibXml2_FOUND)
  message(FATAL_ERROR "libxml2 not found: the picture check reads the SVG sources with it. "
    "Install the Debian package libxml2-dev (tools/install-deps.sh).")
endif()
add_library(picture_check_lib STATIC ${GAME_SOURCE_DIR}/tools/picture_check/picture_check.cpp)
target_include_directories(picture_check_lib PUBLIC ${GAME_SOURCE_DIR}/tools/picture_check)
target_link_libraries(picture_check_lib PUBLIC LibXml2::LibXml2)
add_executable(picture_check ${GAME_SOURCE_DIR}/tools/picture_check/main.cpp)
target_link_libraries(picture_check PRIVATE picture_check_lib)

set(PICTURES_SRC ${GAME_SOURCE_DIR}/assets/pictures)
file(GLOB PICTURE_LEVELS CONFIGURE_DEPENDS ${PICTURES_SRC}/levels/*.svg)
# Levels waiting for their redraw, with the rules they may still break.
set(PICTURES_UNCHECKED ${PICTURES_SRC}/levels/unchecked.txt)
if(BUILD_TESTING)
  add_test(NAME picture_check_levels
    COMMAND picture_check --allow ${PICTURES_UNCHECKED} ${PICTURE_LEVELS})
endif()
if(GAME_PREBUILT_ASSETS)
  return()  # they come from another tree (cmake/PrebuiltAssets.cmake)
endif()
set(PICTURES_OUT ${CMAKE_BINARY_DIR}/assets/pictures)
set(ICON_OUT ${CMAKE_BINARY_DIR}/assets/icon)
set(PICTURES_STAGE ${CMAKE_BINARY_DIR}/pictures_stage)
file(MAKE_DIRECTORY ${PICTURES_OUT} ${ICON_OUT} ${PICTURES_STAGE}/parts)

set(PICTURES_OUTPUTS)

# The parts library: every picture depends on all of it.
file(GLOB_RECURSE PICTURE_PARTS CONFIGURE_DEPENDS RELATIVE ${PICTURES_SRC}/parts
  ${PICTURES_SRC}/parts/*.svg)
set(PICTURE_PARTS_STAGED)
foreach(rel ${PICTURE_PARTS})
  add_custom_command(OUTPUT ${PICTURES_STAGE}/parts/${rel}
    COMMAND ${CMAKE_COMMAND} -E copy ${PICTURES_SRC}/parts/${rel} ${PICTURES_STAGE}/parts/${rel}
    DEPENDS ${PICTURES_SRC}/parts/${rel} VERBATIM)
  list(APPEND PICTURE_PARTS_STAGED ${PICTURES_STAGE}/parts/${rel} ${PICTURES_SRC}/parts/${rel})
endforeach()

# game_stage_picture(<source svg> <staged name> <variable for the staged path> [LEVEL])
function(game_stage_picture src name out_var)
  set(staged ${PICTURES_STAGE}/${name}.svg)
  set(level_tab OFF)
  if("LEVEL" IN_LIST ARGN)
    set(level_tab ON)
  endif()
  add_custom_command(OUTPUT ${staged}
    COMMAND ${CMAKE_COMMAND} -DSTAGE_IN=${src} -DSTAGE_OUT=${staged} -DSTAGE_LEVEL_TAB=${level_tab}
      -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${src} ${CMAKE_CURRENT_FUNCTION_LIST_FILE} VERBATIM)
  set(${out_var} ${staged} PARENT_SCOPE)
endfunction()

# game_render_picture(<staged svg> <output png> [rsvg-convert options...])
function(game_render_picture staged png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} ${ARGN} ${staged} -o ${png}.full.png
    COMMAND ${PNGQUANT} --speed 1 --strip --force --nofs --quality 0-90 --output ${png} ${png}.full.png
    COMMAND ${CMAKE_COMMAND} -E remove ${png}.full.png
    DEPENDS ${staged} ${PICTURE_PARTS_STAGED}
    COMMENT "Picture ${png}" VERBATIM)
  set(PICTURES_OUTPUTS ${PICTURES_OUTPUTS} ${png} PARENT_SCOPE)
endfunction()

# Every picture the game draws comes at two densities: <name>.png, a pixel a
# canvas unit, and <name>@2x.png, two pixels a unit, for a display with more
# pixels than the canvas has units; the game draws either into the same
# canvas rectangle.
# game_render_densities(<staged svg> <output png without .png> [<width> <height> <page width> <page height>])
function(game_render_densities staged base)
  if(ARGC EQUAL 6)
    game_render_picture(${staged} ${base}.png -w ${ARGV2} -h ${ARGV3}
      --page-width ${ARGV4} --page-height ${ARGV5})
    math(EXPR w2 "${ARGV2} * 2")
    math(EXPR h2 "${ARGV3} * 2")
    math(EXPR pw2 "${ARGV4} * 2")
    math(EXPR ph2 "${ARGV5} * 2")
    game_render_picture(${staged} ${base}@2x.png -w ${w2} -h ${h2}
      --page-width ${pw2} --page-height ${ph2})
  else()
    game_render_picture(${staged} ${base}.png)
    game_render_picture(${staged} ${base}@2x.png -z 2)
  endif()
  set(PICTURES_OUTPUTS ${PICTURES_OUTPUTS} PARENT_SCOPE)
endfunction()

# Interface pictures, at their own size (a picture with frames is one strip).
file(GLOB PICTURE_UI CONFIGURE_DEPENDS ${PICTURES_SRC}/ui/*.svg)
foreach(src ${PICTURE_UI})
  get_filename_component(name ${src} NAME_WE)
  game_stage_picture(${src} ui_${name} staged)
  game_render_densities(${staged} ${PICTURES_OUT}/${name})
endforeach()

# Level pictures: a strip of five 600 x 460 frames and a quarter-size
# thumbnail of frame 0 for the preview.
foreach(src ${PICTURE_LEVELS})
  get_filename_component(file ${src} NAME)
  if(NOT file MATCHES "^s_([1-9][0-9]?|100)\\.svg$")
    message(WARNING "${src}: a level picture is named s_<N>.svg with N from 1 to 100; this one is not built")
    continue()
  endif()
  get_filename_component(name ${src} NAME_WE)
  # Every person put together right: the build stops on the level, frame and part.
  set(checked ${PICTURES_STAGE}/${name}.checked)
  add_custom_command(OUTPUT ${checked}
    COMMAND picture_check --allow ${PICTURES_UNCHECKED} ${src}
    COMMAND ${CMAKE_COMMAND} -E touch ${checked}
    DEPENDS picture_check ${src} ${PICTURES_UNCHECKED} ${PICTURE_PARTS_STAGED}
    COMMENT "Checking the people in ${file}" VERBATIM)
  list(APPEND PICTURES_OUTPUTS ${checked})
  game_stage_picture(${src} level_${name} staged LEVEL)
  game_render_densities(${staged} ${PICTURES_OUT}/${name})
  # The preview shows no level number, so its thumbnail has no tag for one.
  game_stage_picture(${src} thumb_${name} staged)
  game_render_densities(${staged} ${PICTURES_OUT}/${name}_thumb 750 115 150 115)
endforeach()

# The application icon in the sizes the desktop and the web app ask for.
if(EXISTS ${GAME_SOURCE_DIR}/assets/icon/icon.svg)
  game_stage_picture(${GAME_SOURCE_DIR}/assets/icon/icon.svg icon staged)
  foreach(size 48 64 128 192 256 512)
    game_render_picture(${staged} ${ICON_OUT}/icon-${size}.png -w ${size} -h ${size})
  endforeach()
endif()

# The catalogue of interface pictures, read by the game.
if(EXISTS ${PICTURES_SRC}/pictures.toml)
  add_custom_command(OUTPUT ${PICTURES_OUT}/pictures.toml
    COMMAND ${CMAKE_COMMAND} -E copy ${PICTURES_SRC}/pictures.toml ${PICTURES_OUT}/pictures.toml
    DEPENDS ${PICTURES_SRC}/pictures.toml VERBATIM)
  list(APPEND PICTURES_OUTPUTS ${PICTURES_OUT}/pictures.toml)
endif()

add_custom_target(game_pictures ALL DEPENDS ${PICTURES_OUTPUTS})
