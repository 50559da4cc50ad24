# The content lint: checks the level texts with the game's real fonts and a Spanish
# dictionary, and fails the build when a level breaks a rule.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HUNSPELL IMPORTED_TARGET hunspell)
if(NOT HUNSPELL_FOUND)
  message(FATAL_ERROR "Hunspell is missing: install the Debian packages libhunspell-dev and hunspell-es (tools/install-deps.sh)")
endif()
foreach(dic es_ES.aff es_ES.dic)
  if(NOT EXISTS /usr/share/hunspell/${dic})
    message(FATAL_ERROR "/usr/share/hunspell/${dic} is missing: install the Debian package hunspell-es (tools/install-deps.sh)")
  endif()
endforeach()

add_library(content_lint_lib STATIC
  ${GAME_SOURCE_DIR}/tools/content_lint/content_lint.cpp
  ${GAME_SOURCE_DIR}/tools/content_lint/interface_lint.cpp
  ${GAME_SOURCE_DIR}/tools/content_lint/picture_notes_lint.cpp
  ${GAME_SOURCE_DIR}/tools/content_lint/speller.cpp
  ${GAME_SOURCE_DIR}/tools/content_lint/variety.cpp
  ${GAME_SOURCE_DIR}/tools/content_lint/voice.cpp)
target_include_directories(content_lint_lib PUBLIC ${GAME_SOURCE_DIR}/tools/content_lint)
target_link_libraries(content_lint_lib PUBLIC game_level game_sdl PkgConfig::HUNSPELL)

add_executable(content_lint ${GAME_SOURCE_DIR}/tools/content_lint/main.cpp)
target_link_libraries(content_lint PRIVATE content_lint_lib)

if(BUILD_TESTING)
  add_test(NAME content_lint
    COMMAND content_lint ${GAME_SOURCE_DIR}/assets/levels ${GAME_ASSETS_OUT})
endif()
if(GAME_PREBUILT_ASSETS)
  return()  # the tree that built them checked them (cmake/PrebuiltAssets.cmake)
endif()

file(GLOB GAME_LEVEL_FILES CONFIGURE_DEPENDS ${GAME_SOURCE_DIR}/assets/levels/*)
set(CONTENT_CHECK_STAMP ${CMAKE_BINARY_DIR}/content_check.stamp)
add_custom_command(OUTPUT ${CONTENT_CHECK_STAMP}
  COMMAND content_lint ${GAME_SOURCE_DIR}/assets/levels ${GAME_ASSETS_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${CONTENT_CHECK_STAMP}
  DEPENDS content_lint game_data ${GAME_LEVEL_FILES}
  COMMENT "Checking the level content"
  VERBATIM)
add_custom_target(content_check ALL DEPENDS ${CONTENT_CHECK_STAMP})
add_dependencies(content_check game_data)
