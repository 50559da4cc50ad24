# Script mode: splits the assets of the host build for the browser. The
# package (STAGE, packed into queharia.data) holds everything the first visit
# needs: the interface pictures at both densities, fonts, sounds, texts, and
# the first level's strip and preview. The other levels' strips and previews
# are served as plain files in OUT/assets/pictures, fetched as they open; the
# package lists them in pictures/on-demand.txt, and nothing else is fetched.
# The music goes in as Ogg Vorbis (OGGENC) rather than the desktop's FLAC: a
# fifth of the bytes on a first visit, for a little more decoding as it plays.
#   cmake -DASSETS=host/assets -DSTAGE=dir -DOUT=web -DOGGENC=oggenc -P WebAssets.cmake
cmake_minimum_required(VERSION 3.25)
set(first_level 1)
file(REMOVE_RECURSE ${STAGE})
file(COPY ${ASSETS}/ DESTINATION ${STAGE}
  PATTERN "*.wav" EXCLUDE
  PATTERN "icon" EXCLUDE
  REGEX "/pictures/s_[0-9]+(_thumb)?(@[0-9]x)?\\.png$" EXCLUDE)
file(GLOB streamed ${STAGE}/sounds/*.flac)
foreach(flac ${streamed})
  string(REGEX REPLACE "\\.flac$" ".ogg" ogg "${flac}")
  execute_process(COMMAND ${OGGENC} -Q -q 3 --serial 1 -o ${ogg} ${flac} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc could not encode ${flac}")
  endif()
  file(REMOVE ${flac})
endforeach()
file(GLOB levels RELATIVE ${ASSETS} ${ASSETS}/pictures/s_*.png)
list(SORT levels)
set(list "")
set(kept "")
file(MAKE_DIRECTORY ${OUT}/assets/pictures)
foreach(f ${levels})
  if(NOT f MATCHES "^pictures/s_([0-9]+)(_thumb)?(@[0-9]x)?\\.png$")
    continue()
  endif()
  if(CMAKE_MATCH_1 EQUAL first_level)
    file(COPY ${ASSETS}/${f} DESTINATION ${STAGE}/pictures)
  else()
    string(APPEND list "${f}\n")
    list(APPEND kept ${OUT}/assets/${f})
    file(COPY ${ASSETS}/${f} DESTINATION ${OUT}/assets/pictures)
  endif()
endforeach()
file(WRITE ${STAGE}/pictures/on-demand.txt "${list}")
# What an older build served and this one does not.
file(GLOB served ${OUT}/assets/pictures/*)
foreach(f ${served})
  if(NOT f IN_LIST kept)
    file(REMOVE ${f})
  endif()
endforeach()
