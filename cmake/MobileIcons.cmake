# The phones' launcher icons, made from assets/icon/icon.svg when the pictures
# are built (target mobile_icons, part of ALL):
#   mobile/android/res/mipmap-<density>/ic_launcher.png        the whole icon
#   mobile/android/res/mipmap-<density>/ic_launcher_round.png  cut to a circle
#   mobile/android/res/mipmap-<density>/ic_launcher_foreground.png
#       the adaptive icon's front layer: 108 dp of which the launcher shows the
#       middle 72, so the icon's face fills them; its frame is cut off
#   mobile/ios/AppIcon-1024.png   full bleed and opaque, iOS rounds it itself
#   mobile/web/icon-maskable-512.png  the adaptive layer on its background, for
#       the web app's manifest: a browser cuts it to its own shape
#
# Run with -P, it writes one variant of the staged icon: VIEWBOX replaces the
# icon's own, CLIP ("circle R", "inside" or nothing) cuts it.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${VARIANT_IN}" svg)
  string(REGEX MATCH "<svg[^>]*>" head "${svg}")
  string(LENGTH "${head}" head_length)
  string(FIND "${svg}" "${head}" head_at)
  math(EXPR body_at "${head_at} + ${head_length}")
  string(SUBSTRING "${svg}" ${body_at} -1 body)
  string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" body "${body}")
  string(REGEX REPLACE "viewBox=\"[^\"]*\"" "viewBox=\"${VIEWBOX}\"" head "${head}")
  string(REGEX REPLACE " (width|height)=\"[^\"]*\"" "" head "${head}")
  if(CLIP MATCHES "^circle ([0-9]+)$")
    # Round about the middle of the new view.
    string(REPLACE " " ";" box "${VIEWBOX}")
    list(GET box 0 x)
    list(GET box 1 y)
    list(GET box 2 w)
    math(EXPR cx "${x} + ${w} / 2")
    math(EXPR cy "${y} + ${w} / 2")
    set(shape "<circle cx=\"${cx}\" cy=\"${cy}\" r=\"${CMAKE_MATCH_1}\"/>")
  elseif(CLIP MATCHES "^inside$")
    # Inside the icon's frame, which the launcher's own shape replaces.
    set(shape "<rect x=\"16\" y=\"16\" width=\"480\" height=\"480\" rx=\"88\"/>")
  endif()
  if(shape)
    set(body "<defs><clipPath id=\"icon_clip\">${shape}</clipPath></defs><g clip-path=\"url(#icon_clip)\">${body}</g>")
  endif()
  file(WRITE "${VARIANT_OUT}" "${head}${body}</svg>\n")
  return()
endif()

set(MOBILE_ICONS_OUT ${CMAKE_BINARY_DIR}/mobile)
set(MOBILE_ICON_OUTPUTS)
set(_icon_src ${GAME_SOURCE_DIR}/assets/icon/icon.svg)
# The icon is drawn on 512 units inside a frame 16 units thick.
set(_inside "16 16 480 480")
set(_adaptive "-68 -68 648 648")

function(mobile_icon_variant name viewbox clip out_var)
  set(svg ${PICTURES_STAGE}/${name}.svg)
  add_custom_command(OUTPUT ${svg}
    COMMAND ${CMAKE_COMMAND} -DVARIANT_IN=${PICTURES_STAGE}/icon.svg -DVARIANT_OUT=${svg}
      "-DVIEWBOX=${viewbox}" "-DCLIP=${clip}" -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${PICTURES_STAGE}/icon.svg ${CMAKE_CURRENT_FUNCTION_LIST_FILE} VERBATIM)
  set(${out_var} ${svg} PARENT_SCOPE)
endfunction()

function(mobile_icon_png svg png size)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} ${ARGN} -w ${size} -h ${size} ${svg} -o ${png}.full.png
    COMMAND ${PNGQUANT} --speed 1 --strip --force --quality 0-98 --output ${png} ${png}.full.png
    COMMAND ${CMAKE_COMMAND} -E remove ${png}.full.png
    DEPENDS ${svg} ${PICTURE_PARTS_STAGED} VERBATIM)
  set(MOBILE_ICON_OUTPUTS ${MOBILE_ICON_OUTPUTS} ${png} PARENT_SCOPE)
endfunction()

if(EXISTS ${_icon_src})
  mobile_icon_variant(icon_round "${_inside}" "circle 240" round_svg)
  mobile_icon_variant(icon_foreground "${_adaptive}" inside foreground_svg)
  mobile_icon_variant(icon_full_bleed "${_inside}" inside full_bleed_svg)
  # Launcher icons are 48 dp, adaptive layers 108 dp.
  foreach(entry mdpi:48:108 hdpi:72:162 xhdpi:96:216 xxhdpi:144:324 xxxhdpi:192:432)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 density)
    list(GET entry 1 icon)
    list(GET entry 2 layer)
    set(dir ${MOBILE_ICONS_OUT}/android/res/mipmap-${density})
    file(MAKE_DIRECTORY ${dir})
    mobile_icon_png(${PICTURES_STAGE}/icon.svg ${dir}/ic_launcher.png ${icon})
    mobile_icon_png(${round_svg} ${dir}/ic_launcher_round.png ${icon})
    mobile_icon_png(${foreground_svg} ${dir}/ic_launcher_foreground.png ${layer})
  endforeach()
  file(MAKE_DIRECTORY ${MOBILE_ICONS_OUT}/ios)
  # The App Store takes no icon with an alpha channel: the background fills it.
  mobile_icon_png(${full_bleed_svg} ${MOBILE_ICONS_OUT}/ios/AppIcon-1024.png 1024 -b "#f2c14e")
  file(MAKE_DIRECTORY ${MOBILE_ICONS_OUT}/web)
  mobile_icon_png(${foreground_svg} ${MOBILE_ICONS_OUT}/web/icon-maskable-512.png 512 -b "#f2c14e")
endif()
add_custom_target(mobile_icons ALL DEPENDS ${MOBILE_ICON_OUTPUTS})
