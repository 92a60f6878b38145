# The bot on the two-level fixture chapter, through the real executable: it wins levels 0 and 1 by
# their kills (picking up the pistol on the way), says it cannot finish level 2, which the chapter
# does not have (whatever the chapter makes of the missing level), and exits non-zero; a second run from an empty save prints the same lines.
# Arguments: GAME, ASSETS (the game's assets), FIXTURE (the chapter scene), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/assets/scenes)
file(COPY ${ASSETS}/templates DESTINATION ${WORK}/assets)
configure_file(${FIXTURE} ${WORK}/assets/scenes/GamePlay.json COPYONLY)

function(play run out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HM_ASSETS=${WORK}/assets
            ${GAME} --headless --autoplay --scene GamePlay --seed 7 --prefs ${WORK}/save${run}.db --level-seconds 20
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 240)
  if(result EQUAL 0)
    message(FATAL_ERROR "run ${run}: the bot reported success on a chapter without level 2:\n${output}")
  endif()
  # Wall-clock figures differ from run to run; everything else must not.
  string(REGEX REPLACE "wall [0-9.]+" "wall -" lines "${output}")
  string(REGEX REPLACE "speed [0-9.]+x" "speed -" lines "${lines}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

play(1 first)
foreach(expected
    "level 0 all-killed game [0-9.]+ wall - kills 2 headshots 0 deaths 0"
    "level 1 all-killed game [0-9.]+ wall - kills 2 headshots 0 deaths 0"
    "level [2-9] failed: out of time"
    "total levels [2-9] game [0-9.]+ wall - kills 4 headshots 0 deaths 0 speed -")
  if(NOT first MATCHES "${expected}")
    message(FATAL_ERROR "expected a line like \"${expected}\" in:\n${first}")
  endif()
endforeach()
play(2 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with the same seed differ:\n--- first\n${first}--- second\n${second}")
endif()
