# Script mode: lays out the web app in OUT from the linked game (CODE:
# queharia.js, queharia.wasm), its asset package (PACKAGE: assets.js,
# queharia.data) and the page's shell (SHELL):
#   - the game and its package under names that carry a hash of their bytes
#     (queharia.<hash>.wasm), which a server may let browsers keep for good;
#   - index.html with the loader and those names written in, the manifest,
#     the icons and the loading screen's art (TITLE_ART);
#   - the service worker, whose version is made from every file it keeps and
#     which knows each fetched level picture by a hash of its bytes;
#   - beside every file that compresses, a gzip (.gz) and a brotli (.br) copy
#     for the server to send as they are.
# The same inputs give the same bytes: nothing here depends on the time or
# the place of the build.
cmake_minimum_required(VERSION 3.25)

function(short_hash file out)
  file(SHA256 ${file} sum)
  string(SUBSTRING ${sum} 0 16 sum)
  set(${out} ${sum} PARENT_SCOPE)
endfunction()

# file_packager names its package with a random uuid that nothing here uses:
# one made from the package's bytes keeps two builds of one tree the same.
file(READ ${PACKAGE}/assets.js assets_js)
file(SHA256 ${PACKAGE}/queharia.data data_sum)
string(SUBSTRING ${data_sum} 0 8 u1)
string(SUBSTRING ${data_sum} 8 4 u2)
string(SUBSTRING ${data_sum} 12 4 u3)
string(SUBSTRING ${data_sum} 16 4 u4)
string(SUBSTRING ${data_sum} 20 12 u5)
string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\": \"${u1}-${u2}-${u3}-${u4}-${u5}\""
  assets_js "${assets_js}")
set(staged ${PACKAGE}/assets.stable.js)
file(WRITE ${staged}.new "${assets_js}")
file(COPY_FILE ${staged}.new ${staged} ONLY_IF_DIFFERENT)
file(REMOVE ${staged}.new)

# The hashed files: those of an older build go.
file(GLOB old RELATIVE ${OUT} ${OUT}/queharia.*.js ${OUT}/queharia.*.wasm ${OUT}/queharia.*.data
  ${OUT}/assets.*.js ${OUT}/title.*.png)
set(kept_names "")
set(loader_files "")
set(hashed "")
foreach(entry "queharia.js|${CODE}/queharia.js|text/javascript"
              "queharia.wasm|${CODE}/queharia.wasm|application/wasm"
              "assets.js|${staged}|text/javascript"
              "queharia.data|${PACKAGE}/queharia.data|application/octet-stream"
              "title.png|${TITLE_ART}|image/png")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 from)
  list(GET entry 2 type)
  short_hash(${from} h)
  string(REGEX REPLACE "^([^.]+)\\.(.*)$" "\\1.${h}.\\2" served "${name}")
  file(COPY_FILE ${from} ${OUT}/${served} ONLY_IF_DIFFERENT)
  list(APPEND kept_names ${served})
  if(hashed)
    string(APPEND hashed ", ")
  endif()
  string(APPEND hashed "\"${served}\"")
  if(name STREQUAL "title.png")
    set(TITLE_ART ${served})
    continue()
  endif()
  file(SIZE ${from} size)
  if(loader_files)
    string(APPEND loader_files ",\n    ")
  endif()
  string(APPEND loader_files "{ name: \"${name}\", url: \"${served}\", size: ${size}, type: \"${type}\" }")
endforeach()
foreach(f ${old})
  if(NOT f IN_LIST kept_names)
    file(REMOVE ${OUT}/${f} ${OUT}/${f}.gz ${OUT}/${f}.br)
  endif()
endforeach()

configure_file(${SHELL}/manifest.webmanifest ${OUT}/manifest.webmanifest COPYONLY)
foreach(size 192 512)
  configure_file(${ICONS}/icon-${size}.png ${OUT}/icon-${size}.png COPYONLY)
endforeach()
configure_file(${MASKABLE_ICON} ${OUT}/icon-maskable-512.png COPYONLY)

# The version: every file the worker keeps, every picture it may fetch, and
# the page's own sources (the page is made from them and carries the version,
# as the cache its downloads go to).
set(files manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
set(sums "")
foreach(f ${files} ${kept_names})
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
endforeach()
foreach(f index.html loader.js sw.js.in)
  file(SHA256 ${SHELL}/${f} sum)
  string(APPEND sums "shell/${f} ${sum}\n")
endforeach()
set(WEB_FILES "\"index.html\"")
foreach(f ${files})
  string(APPEND WEB_FILES ", \"${f}\"")
endforeach()
set(WEB_HASHED "${hashed}")
# Each picture fetched as levels open, with the start of the SHA-256 of its
# bytes and its size: the worker keeps only those bytes.
file(GLOB_RECURSE fetched RELATIVE ${OUT}/assets ${OUT}/assets/*.png)
list(SORT fetched)
set(WEB_PICTURES "")
foreach(f ${fetched})
  file(SHA256 ${OUT}/assets/${f} sum)
  file(SIZE ${OUT}/assets/${f} size)
  string(APPEND sums "assets/${f} ${sum}\n")
  string(SUBSTRING ${sum} 0 24 sum)
  if(WEB_PICTURES)
    string(APPEND WEB_PICTURES ",")
  endif()
  string(APPEND WEB_PICTURES "\n  \"${f}\": [\"${sum}\", ${size}]")
endforeach()
string(APPEND WEB_PICTURES "\n")
string(SHA256 WEB_VERSION "${sums}")
string(SUBSTRING ${WEB_VERSION} 0 16 WEB_VERSION)

set(LOADER_FILES "[\n    ${loader_files}\n  ]")
file(READ ${SHELL}/loader.js LOADER)
string(CONFIGURE "${LOADER}" LOADER @ONLY)
configure_file(${SHELL}/index.html ${OUT}/index.html @ONLY)
configure_file(${SHELL}/sw.js.in ${OUT}/sw.js @ONLY)

# The compressed copies, of what compresses (PNG pictures do not), made
# again only when their file changed; gzip -n keeps the name and time out.
file(GLOB_RECURSE all RELATIVE ${OUT} ${OUT}/*)
foreach(f ${all})
  if(f MATCHES "\\.(gz|br|png)$")
    continue()
  endif()
  set(file ${OUT}/${f})
  if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
    execute_process(COMMAND ${BROTLI} --quality=11 --force --no-copy-stat --output=${file}.br ${file}
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${file}")
    endif()
    file(CHMOD ${file}.br PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
  endif()
endforeach()
# Copies whose file is gone.
file(GLOB_RECURSE copies RELATIVE ${OUT} ${OUT}/*.gz ${OUT}/*.br)
foreach(c ${copies})
  string(REGEX REPLACE "\\.(gz|br)$" "" f "${c}")
  if(NOT EXISTS ${OUT}/${f})
    file(REMOVE ${OUT}/${c})
  endif()
endforeach()
