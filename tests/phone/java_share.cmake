# Compiles the game's activity against the stubs in java/stubs (Java 8, as
# the app) and runs ShareTest on it.
#   cmake -DJDK=<jdk folder> -DSOURCE=<repo> -DWORK=<scratch> -P java_share.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE sources ${CMAKE_CURRENT_LIST_DIR}/java/*.java)
list(APPEND sources ${SOURCE}/android/app/src/main/java/com/titostudio/queharia/QueHariaActivity.java)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${JDK}/bin/javac -Xlint:all -Xlint:-options -Werror --release 8
    -d ${WORK} ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "QueHariaActivity.java does not compile against the stubs")
endif()
execute_process(COMMAND ${JDK}/bin/java -cp ${WORK} ShareTest RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "QueHariaActivity.share does not do what the game expects")
endif()
