# Scenario and --frames runs (what tests and tools start) must leave the player's save alone: with
# the data folder pointed at an empty directory, no preference file may appear there.
# Arguments: -DGAME=<executable> -DDATA_HOME=<scratch folder> -DSCENARIO=<script that writes a pref>
file(REMOVE_RECURSE ${DATA_HOME})
file(MAKE_DIRECTORY ${DATA_HOME})
set(ENV{XDG_DATA_HOME} ${DATA_HOME})
set(ENV{HOME} ${DATA_HOME})
execute_process(COMMAND ${GAME} --headless --frames 30 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "hollowmarch --headless --frames 30 exited with ${result}")
endif()
execute_process(COMMAND ${GAME} --headless --scenario ${SCENARIO} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "hollowmarch --headless --scenario ${SCENARIO} exited with ${result}")
endif()
file(GLOB_RECURSE written ${DATA_HOME}/*)
if(written)
  message(FATAL_ERROR "a --frames or scenario run wrote into the data folder: ${written}")
endif()

# With --prefs naming a file, that file is the save and it is written.
execute_process(COMMAND ${GAME} --headless --frames 2 --prefs ${DATA_HOME}/chosen.sqlite RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS ${DATA_HOME}/chosen.sqlite)
  message(FATAL_ERROR "--prefs FILE did not open that file (exit ${result})")
endif()

# An empty --prefs would mean the player's real save; a folder named as the save is refused, untouched.
execute_process(COMMAND ${GAME} --headless --frames 2 --prefs "" RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 2 OR NOT said MATCHES "--prefs needs a file path")
  message(FATAL_ERROR "--prefs \"\" was not refused (exit ${result}): ${said}")
endif()
file(MAKE_DIRECTORY ${DATA_HOME}/Documents)
file(WRITE ${DATA_HOME}/Documents/letter.txt "keep me")
execute_process(COMMAND ${GAME} --headless --frames 2 --prefs ${DATA_HOME}/Documents RESULT_VARIABLE result
                ERROR_VARIABLE said)
if(NOT result EQUAL 2 OR NOT said MATCHES "names a folder" OR NOT EXISTS ${DATA_HOME}/Documents/letter.txt)
  message(FATAL_ERROR "--prefs FOLDER was not refused, or the folder was touched (exit ${result}): ${said}")
endif()

# A start scene that cannot load is a start-up error, not an empty world that exits 0.
file(MAKE_DIRECTORY ${DATA_HOME}/broken_assets/scenes)
file(WRITE ${DATA_HOME}/broken_assets/scenes/MainMenu.json "{ \"objects\": [ {\"id\": ")
set(ENV{HM_ASSETS} ${DATA_HOME}/broken_assets)
execute_process(COMMAND ${GAME} --headless --frames 2 --prefs :memory: RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 2 OR NOT said MATCHES "the start scene 'MainMenu' cannot be loaded")
  message(FATAL_ERROR "a broken start scene did not stop the start (exit ${result}): ${said}")
endif()
