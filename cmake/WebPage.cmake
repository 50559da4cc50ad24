# Script mode: copies the page, its manifest and icons next to the game and
# writes the service worker with a version made from every file it keeps, so
# that a new build replaces the old offline copy.
configure_file(${SHELL}/index.html ${OUT}/index.html COPYONLY)
configure_file(${SHELL}/manifest.webmanifest ${OUT}/manifest.webmanifest COPYONLY)
foreach(size 192 512)
  configure_file(${ICONS}/icon-${size}.png ${OUT}/icon-${size}.png COPYONLY)
endforeach()
set(files index.html manifest.webmanifest icon-192.png icon-512.png assets.js queharia.data
  queharia.js queharia.wasm)
set(sums "")
set(WEB_FILES "")
foreach(f ${files})
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "${OUT}/${f} is missing")
  endif()
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  if(WEB_FILES)
    string(APPEND WEB_FILES ", ")
  endif()
  string(APPEND WEB_FILES "\"${f}\"")
endforeach()
# The pictures fetched as levels open are kept by the service worker too: a
# new picture is a new version.
file(GLOB_RECURSE fetched RELATIVE ${OUT} ${OUT}/assets/*)
list(SORT fetched)
foreach(f ${fetched})
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
endforeach()
string(SHA256 WEB_VERSION "${sums}")
string(SUBSTRING ${WEB_VERSION} 0 16 WEB_VERSION)
configure_file(${SHELL}/sw.js.in ${OUT}/sw.js @ONLY)
