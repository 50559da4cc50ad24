# The game's code for a phone: on Android libmain.so for SDLActivity, on iOS an
# app bundle for Xcode. Pictures, sounds and icons come ready from a desktop
# build (tools/mobile-assets.sh) in GAME_PREBUILT_ASSETS.
set(GAME_PREBUILT_ASSETS ${GAME_SOURCE_DIR}/build-mobile/assets CACHE PATH
  "A desktop build folder whose assets/ and mobile/ the package carries")

if(ANDROID)
  add_library(main SHARED src/main.cpp)
  target_link_libraries(main PRIVATE game_app android log)
  return()
endif()

# iOS
if(NOT EXISTS ${GAME_PREBUILT_ASSETS}/assets/screens.toml OR
   NOT EXISTS ${GAME_PREBUILT_ASSETS}/mobile/ios/AppIcon-1024.png)
  message(FATAL_ERROR "${GAME_PREBUILT_ASSETS} holds no built assets: run "
    "tools/mobile-assets.sh on a Debian machine first (ios/build.sh says how)")
endif()

# The asset catalog: the committed Contents.json files and the built icon.
set(_catalog ${CMAKE_BINARY_DIR}/Assets.xcassets)
file(COPY ${GAME_SOURCE_DIR}/ios/Assets.xcassets DESTINATION ${CMAKE_BINARY_DIR})
file(COPY ${GAME_PREBUILT_ASSETS}/mobile/ios/AppIcon-1024.png
  DESTINATION ${_catalog}/AppIcon.appiconset)

# Every asset file in the bundle's top folder, where SDL's file API looks for
# a relative path (the game's asset root is empty in a package).
file(GLOB_RECURSE _assets RELATIVE ${GAME_PREBUILT_ASSETS}/assets
  ${GAME_PREBUILT_ASSETS}/assets/*)
set(_bundle_assets)
foreach(rel ${_assets})
  set(file ${GAME_PREBUILT_ASSETS}/assets/${rel})
  get_filename_component(dir ${rel} DIRECTORY)
  set_source_files_properties(${file} PROPERTIES MACOSX_PACKAGE_LOCATION Resources/${dir})
  list(APPEND _bundle_assets ${file})
endforeach()
set(_storyboard ${GAME_SOURCE_DIR}/ios/LaunchScreen.storyboard)

add_executable(queharia MACOSX_BUNDLE src/main.cpp
  ${_bundle_assets} ${_storyboard} ${_catalog})
set_source_files_properties(${_storyboard} ${_catalog} PROPERTIES
  MACOSX_PACKAGE_LOCATION Resources)
target_link_libraries(queharia PRIVATE game_app SDL2::SDL2main "-framework UIKit"
  "-framework Foundation")

# Signing: the team from the environment or -DGAME_IOS_TEAM, never kept here.
set(GAME_IOS_TEAM "$ENV{QUEHARIA_IOS_TEAM}" CACHE STRING "Apple development team id")
set_target_properties(queharia PROPERTIES
  OUTPUT_NAME Tito
  MACOSX_BUNDLE_INFO_PLIST ${GAME_SOURCE_DIR}/ios/Info.plist.in
  MACOSX_BUNDLE_EXECUTABLE_NAME Tito
  MACOSX_BUNDLE_GUI_IDENTIFIER com.titostudio.queharia
  XCODE_ATTRIBUTE_PRODUCT_BUNDLE_IDENTIFIER com.titostudio.queharia
  XCODE_ATTRIBUTE_TARGETED_DEVICE_FAMILY "1,2"
  XCODE_ATTRIBUTE_IPHONEOS_DEPLOYMENT_TARGET 13.0
  XCODE_ATTRIBUTE_ASSETCATALOG_COMPILER_APPICON_NAME AppIcon
  XCODE_ATTRIBUTE_CODE_SIGN_STYLE Automatic
  XCODE_ATTRIBUTE_DEVELOPMENT_TEAM "${GAME_IOS_TEAM}"
  XCODE_ATTRIBUTE_CLANG_ENABLE_OBJC_ARC YES
  XCODE_ATTRIBUTE_ENABLE_BITCODE NO)
