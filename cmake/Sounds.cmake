# The game's five sounds, rendered from the text scores in assets/sounds by the
# project's own synthesiser and encoded to Ogg Vorbis: the effects as they are,
# the music, which a phone's first visit to the web page downloads before it
# plays, at 32 kHz, which keeps its highest voices and is a sixth of FLAC's
# size. Include this file from the top-level CMakeLists.txt once BUILD_TESTING
# is set (option or CTest).
#
#   synth        host tool: score -> WAV, and --check-loop for looped sounds
#   game_sounds  builds ${CMAKE_BINARY_DIR}/assets/sounds/<name>.ogg (part of ALL)
#
# When cross-compiling for a phone, build the tool for the build machine first
# and pass it in with -DSYNTH_EXECUTABLE=/path/to/synth.

if(NOT DEFINED GAME_SOURCE_DIR)
  set(GAME_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
endif()

set(GAME_SOUNDS sou_music0 sou_button sou_next sou_correcto sou_incorrecto)
set(GAME_STREAMED_SOUNDS sou_music0)
set(GAME_SOUNDS_SCORE_DIR "${GAME_SOURCE_DIR}/assets/sounds")
if(DEFINED GAME_ASSETS_OUT)
  set(GAME_SOUNDS_OUTPUT_DIR "${GAME_ASSETS_OUT}/sounds")
else()
  set(GAME_SOUNDS_OUTPUT_DIR "${CMAKE_BINARY_DIR}/assets/sounds")
endif()
set(GAME_SOUNDS_WAV_DIR "${CMAKE_BINARY_DIR}/synth-wav")
if(GAME_PREBUILT_ASSETS)
  set(GAME_SOUNDS_WAV_DIR "${GAME_PREBUILT_ASSETS}/synth-wav")
endif()

set(SYNTH_DIR "${GAME_SOURCE_DIR}/tools/synth")
set(SYNTH_CORE_SOURCES
  ${SYNTH_DIR}/Envelope.cpp
  ${SYNTH_DIR}/Filter.cpp
  ${SYNTH_DIR}/Levels.cpp
  ${SYNTH_DIR}/LoopCheck.cpp
  ${SYNTH_DIR}/Oscillator.cpp
  ${SYNTH_DIR}/Pitch.cpp
  ${SYNTH_DIR}/Renderer.cpp
  ${SYNTH_DIR}/Score.cpp
  ${SYNTH_DIR}/ScoreError.cpp
  ${SYNTH_DIR}/ScoreParser.cpp
  ${SYNTH_DIR}/SynthCommand.cpp
  ${SYNTH_DIR}/WavFile.cpp
)

set(SYNTH_EXECUTABLE "" CACHE FILEPATH
  "A synth tool already built for this machine (needed when cross-compiling)")

if(SYNTH_EXECUTABLE STREQUAL "" AND CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR
    "Sounds: cross-compiling, so the sound tool cannot be built here. Configure a "
    "build for this machine, build its 'synth' target, then pass "
    "-DSYNTH_EXECUTABLE=<that build>/synth.")
endif()

if(NOT CMAKE_CROSSCOMPILING)
  add_library(synth_core STATIC ${SYNTH_CORE_SOURCES})
  target_include_directories(synth_core PUBLIC "${SYNTH_DIR}")
  target_compile_features(synth_core PUBLIC cxx_std_20)
  add_executable(synth ${SYNTH_DIR}/main.cpp)
  target_link_libraries(synth PRIVATE synth_core)
endif()

if(SYNTH_EXECUTABLE STREQUAL "")
  set(_synth_command synth)
  set(_synth_depends synth)
else()
  set(_synth_command "${SYNTH_EXECUTABLE}")
  set(_synth_depends "${SYNTH_EXECUTABLE}")
endif()

# Otherwise they come from another tree (cmake/PrebuiltAssets.cmake).
if(NOT GAME_PREBUILT_ASSETS)
  find_program(OGGENC_EXECUTABLE oggenc)
  find_program(SOX_EXECUTABLE sox)
  if(NOT OGGENC_EXECUTABLE AND NOT SOX_EXECUTABLE)
    message(FATAL_ERROR
      "Sounds: no Ogg Vorbis encoder found. Install the Debian package 'vorbis-tools' "
      "(for oggenc) or 'sox' with 'libsox-fmt-all', e.g. by running tools/install-deps.sh.")
  endif()

  set(_game_sound_files)
  foreach(_sound IN LISTS GAME_SOUNDS)
    set(_score "${GAME_SOUNDS_SCORE_DIR}/${_sound}.score")
    set(_wav "${GAME_SOUNDS_WAV_DIR}/${_sound}.wav")
    set(_ogg "${GAME_SOUNDS_OUTPUT_DIR}/${_sound}.ogg")
    set(_rate)
    set(_quality 4)
    if(_sound IN_LIST GAME_STREAMED_SOUNDS)
      set(_rate 32000)
      set(_quality 3)
    endif()
    if(OGGENC_EXECUTABLE)
      set(_encode "${OGGENC_EXECUTABLE}" -Q -q ${_quality} --serial 1)
      if(_rate)
        list(APPEND _encode --resample ${_rate})
      endif()
      list(APPEND _encode -o "${_ogg}" "${_wav}")
    else()
      set(_encode "${SOX_EXECUTABLE}" "${_wav}" -C ${_quality})
      if(_rate)
        list(APPEND _encode -r ${_rate})
      endif()
      list(APPEND _encode "${_ogg}")
    endif()
    add_custom_command(
      OUTPUT "${_ogg}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${GAME_SOUNDS_WAV_DIR}" "${GAME_SOUNDS_OUTPUT_DIR}"
      COMMAND ${_synth_command} "${_score}" "${_wav}"
      COMMAND ${_encode}
      # A FLAC of an older build would be taken first and packed for the browser.
      COMMAND ${CMAKE_COMMAND} -E rm -f "${GAME_SOUNDS_OUTPUT_DIR}/${_sound}.flac"
      DEPENDS "${_score}" ${_synth_depends}
      BYPRODUCTS "${_wav}"
      COMMENT "Rendering sound ${_sound}"
      VERBATIM)
    list(APPEND _game_sound_files "${_ogg}")
  endforeach()

  add_custom_target(game_sounds ALL DEPENDS ${_game_sound_files})
endif()

if(BUILD_TESTING AND NOT CMAKE_CROSSCOMPILING)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(synth_tests
    ${GAME_SOURCE_DIR}/tests/unit/synth_score_parser_test.cpp
    ${GAME_SOURCE_DIR}/tests/unit/synth_render_test.cpp)
  target_link_libraries(synth_tests PRIVATE synth_core GTest::gtest_main)
  target_compile_definitions(synth_tests PRIVATE
    SYNTH_SCORE_DIR="${GAME_SOUNDS_SCORE_DIR}")
  gtest_discover_tests(synth_tests PROPERTIES LABELS unit)

  # The music as actually built must loop cleanly, not just the in-process render.
  add_test(NAME synth_music_loop_is_seamless
    COMMAND synth --check-loop "${GAME_SOUNDS_WAV_DIR}/sou_music0.wav")
endif()
