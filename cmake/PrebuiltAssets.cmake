# Pictures, sounds and icons do not depend on the build type or the compiler:
# one desktop tree builds them, and any other tree of the same source (another
# build type, compiler or sanitizer, the web build's host) can take them from
# it with -DGAME_PREBUILT_ASSETS=<that tree>. The tree that builds them stamps
# their inputs (the asset sources, the tools and recipes that make them, the
# fonts) after every build; a tree that takes them checks the stamp against
# its own source when it is configured and on every build, and stops on a
# difference rather than use stale pictures or build its own.
#
# Run with -P: -DSOURCE=<source> -DFONT_DIR=<dir> -DSTAMP=<file>, and
# -DMODE=write to write the stamp, -DMODE=check to check it.
set(_asset_recipes Assets.cmake Pictures.cmake Sounds.cmake MobileIcons.cmake Content.cmake
  PrebuiltAssets.cmake)

function(game_asset_inputs source font_dir out_var)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${source} ${source}/assets/*
    ${source}/tools/synth/* ${source}/tools/picture_check/* ${source}/tools/content_lint/*)
  foreach(recipe ${_asset_recipes})
    list(APPEND files cmake/${recipe})
  endforeach()
  list(SORT files)
  set(all "")
  foreach(f ${files})
    file(SHA256 ${source}/${f} h)
    string(APPEND all "${f} ${h}\n")
  endforeach()
  foreach(font ComicNeue-Bold.otf ComicNeue-Regular.otf)
    if(EXISTS ${font_dir}/${font})
      file(SHA256 ${font_dir}/${font} h)
      string(APPEND all "fonts/${font} ${h}\n")
    endif()
  endforeach()
  string(SHA256 sum "${all}")
  set(${out_var} ${sum} PARENT_SCOPE)
endfunction()

# Fails with what to do unless `tree` holds assets built from `source` as it is now.
function(game_check_prebuilt tree source font_dir)
  if(NOT EXISTS ${tree}/assets/screens.toml OR NOT EXISTS ${tree}/assets/pictures/s_1.png
     OR NOT EXISTS ${tree}/assets-inputs.sha256)
    message(FATAL_ERROR "GAME_PREBUILT_ASSETS=${tree} holds no built assets: build them "
      "there first (cmake -S ${source} -B ${tree} -G Ninja && cmake --build ${tree} "
      "--target game_assets), or leave GAME_PREBUILT_ASSETS empty to build this tree's own")
  endif()
  file(READ ${tree}/assets-inputs.sha256 built)
  string(STRIP "${built}" built)
  game_asset_inputs(${source} ${font_dir} now)
  if(NOT built STREQUAL now)
    message(FATAL_ERROR "GAME_PREBUILT_ASSETS=${tree} holds assets of other sources than "
      "${source} has now (its pictures, sounds, levels, fonts or the tools that make them "
      "changed since): build them again there (cmake --build ${tree} --target game_assets)")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(MODE STREQUAL "write")
    game_asset_inputs(${SOURCE} ${FONT_DIR} sum)
    file(WRITE ${STAMP}.new "${sum}\n")
    file(RENAME ${STAMP}.new ${STAMP})
  elseif(MODE STREQUAL "check")
    game_check_prebuilt(${TREE} ${SOURCE} ${FONT_DIR})
  elseif(MODE STREQUAL "check-host")
    game_check_prebuilt(${TREE} ${SOURCE} ${FONT_DIR})
    # The browser tests compare with this tree's game: it must be its source's.
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} --target queharia -- -n
      OUTPUT_VARIABLE dry RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT dry MATCHES "no work to do")
      message(FATAL_ERROR "GAME_PREBUILT_ASSETS=${TREE}: its game is not built from the "
        "sources as they are now: build it (cmake --build ${TREE})")
    endif()
  endif()
  return()
endif()

set(_stamp_args -DSOURCE=${GAME_SOURCE_DIR} -DFONT_DIR=${GAME_FONT_DIR}
  -P ${CMAKE_CURRENT_LIST_FILE})
if(NOT GAME_PREBUILT_ASSETS)
  # Rewritten after every build of the assets, so that it follows the sources.
  add_custom_target(game_assets_stamp ALL
    COMMAND ${CMAKE_COMMAND} -DMODE=write -DSTAMP=${CMAKE_BINARY_DIR}/assets-inputs.sha256
      ${_stamp_args}
    VERBATIM)
  add_dependencies(game_assets_stamp game_data game_pictures game_sounds mobile_icons
    content_check)
  return()
endif()

get_filename_component(GAME_PREBUILT_ASSETS ${GAME_PREBUILT_ASSETS} ABSOLUTE)
if(GAME_PREBUILT_ASSETS STREQUAL CMAKE_BINARY_DIR)
  message(FATAL_ERROR "GAME_PREBUILT_ASSETS names this tree itself: name the tree that builds them")
endif()
game_check_prebuilt(${GAME_PREBUILT_ASSETS} ${GAME_SOURCE_DIR} ${GAME_FONT_DIR})
# The game beside its assets, as in the tree that built them.
foreach(dir assets mobile)
  if(IS_SYMLINK ${CMAKE_BINARY_DIR}/${dir} OR NOT EXISTS ${CMAKE_BINARY_DIR}/${dir})
    file(REMOVE ${CMAKE_BINARY_DIR}/${dir})
    file(CREATE_LINK ${GAME_PREBUILT_ASSETS}/${dir} ${CMAKE_BINARY_DIR}/${dir} SYMBOLIC)
  else()
    message(FATAL_ERROR "${CMAKE_BINARY_DIR}/${dir} holds this tree's own built assets: "
      "remove it, or configure without GAME_PREBUILT_ASSETS")
  endif()
endforeach()
add_custom_target(game_data ALL
  COMMAND ${CMAKE_COMMAND} -DMODE=check -DTREE=${GAME_PREBUILT_ASSETS} ${_stamp_args}
  COMMENT "Checking the assets of ${GAME_PREBUILT_ASSETS}" VERBATIM)
foreach(target game_pictures game_sounds mobile_icons content_check game_assets_stamp)
  add_custom_target(${target})
  add_dependencies(${target} game_data)
endforeach()
