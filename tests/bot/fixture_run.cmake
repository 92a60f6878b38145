# The bot on a fixture chapter through the real executable, from an empty save: its output must hold
# a line matching each line of EXPECTED (regular expressions; wall-clock figures read "-"), it must
# exit non-zero (the fixtures end in a level they do not have), and a second run must print the same.
# Arguments: GAME, ASSETS (the game's assets), FIXTURE (the chapter scene), EXPECTED, WORK (scratch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/assets)
# The whole of the game's art comes along: the templates name meshes, materials and sounds.
file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
configure_file(${FIXTURE} ${WORK}/assets/scenes/GamePlay.json COPYONLY)

function(play run out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HM_ASSETS=${WORK}/assets
            ${GAME} --headless --autoplay --scene GamePlay --seed 7 --prefs ${WORK}/save${run}.db --level-seconds 60
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 240)
  if(result EQUAL 0)
    message(FATAL_ERROR "run ${run}: the bot reported success on a chapter that ends in a missing level:\n${output}")
  endif()
  string(REGEX REPLACE "wall [0-9.]+" "wall -" lines "${output}")
  string(REGEX REPLACE "speed [0-9.]+x" "speed -" lines "${lines}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

play(1 first)
file(STRINGS ${EXPECTED} expected_lines)
foreach(expected IN LISTS expected_lines)
  if(NOT first MATCHES "${expected}")
    message(FATAL_ERROR "expected a line like \"${expected}\" in:\n${first}")
  endif()
endforeach()
play(2 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with the same seed differ:\n--- first\n${first}--- second\n${second}")
endif()
