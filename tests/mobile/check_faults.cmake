# The project check must catch each fault: every case breaks one real file in
# a copy and expects the check to fail naming that fault.
#   cmake -DSOURCE=<repo> -DWORK=<scratch folder> -P check_faults.cmake
cmake_minimum_required(VERSION 3.25)
set(android ${SOURCE}/android/app)
# variable|file|text in it|replaced by|message expected
set(cases
  "PLIST|${SOURCE}/ios/Info.plist.in|<string>UIInterfaceOrientationPortraitUpsideDown</string>|<string>UIInterfaceOrientationLandscapeLeft</string>|a landscape orientation is allowed"
  "PLIST|${SOURCE}/ios/Info.plist.in|<string>com.titostudio.queharia</string>|<string>com.example.game</string>|CFBundleIdentifier is not com.titostudio.queharia"
  "PLIST|${SOURCE}/ios/Info.plist.in|<key>UIStatusBarHidden</key>\n\t<true/>|<key>UIStatusBarHidden</key>\n\t<false/>|the status bar is not hidden"
  "PLIST|${SOURCE}/ios/Info.plist.in|<string>\${GAME_VERSION_CODE}</string>|<string>7</string>|CFBundleVersion is not the version file's versionCode"
  "GRADLE|${android}/build.gradle|applicationId 'com.titostudio.queharia'|applicationId 'com.titostudio.quehari'|applicationId is not com.titostudio.queharia"
  "GRADLE|${android}/build.gradle|targetSdk 35|targetSdk 33|targetSdk is not stated or below 35"
  "GRADLE|${android}/build.gradle|versionCode Integer.parseInt(gameVersion.getProperty('versionCode'))|versionCode 3|versionCode does not come from the version file"
  "GRADLE|${android}/build.gradle|storePassword signingValue('QUEHARIA_KEYSTORE_PASSWORD')|storePassword 'hunter2'|a signing password is written in the file"
  "MANIFEST|${android}/src/main/AndroidManifest.xml|android:screenOrientation=\"portrait\"|android:screenOrientation=\"sensor\"|the activity is not portrait only"
  "ACTIVITY|${android}/src/main/java/com/titostudio/queharia/QueHariaActivity.java|setType(\"text/plain\")|setType(\"text/html\")|share does not send text/plain")
set(failed 0)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 var)
  list(GET case 1 file)
  list(GET case 2 from)
  list(GET case 3 to)
  list(GET case 4 expected)
  string(REPLACE "\\n" "\n" from "${from}")
  string(REPLACE "\\t" "\t" from "${from}")
  string(REPLACE "\\n" "\n" to "${to}")
  string(REPLACE "\\t" "\t" to "${to}")
  file(READ ${file} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${file}: the case for \"${expected}\" finds no \"${from}\" to break")
    set(failed 1)
    continue()
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  math(EXPR n "${n} + 1")
  get_filename_component(name ${file} NAME)
  set(broken ${WORK}/case${n}/${name})
  file(WRITE ${broken} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -D${var}=${broken}
    -P ${CMAKE_CURRENT_LIST_DIR}/check_projects.cmake
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  string(FIND "${err}" "${expected}" found)
  if(status EQUAL 0 OR found EQUAL -1)
    message(SEND_ERROR "${broken}: expected the check to fail with \"${expected}\", got: ${err}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the project check misses faults")
endif()
