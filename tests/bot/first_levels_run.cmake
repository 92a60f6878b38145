# The bot on the game's own first chapter, from an empty save in the main menu: it picks the first
# chapter's card as a player would, the opening levels are played by their own end conditions, and a
# second run prints the same lines. Arguments: GAME, PREFS (a scratch save, removed first).
function(play out_var)
  file(REMOVE ${PREFS})
  execute_process(
    COMMAND ${GAME} --headless --autoplay --seed 3 --prefs ${PREFS} --level-seconds 120
    OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
  string(REGEX REPLACE "wall [0-9.]+" "wall -" lines "${output}")
  string(REGEX REPLACE "speed [0-9.]+x" "speed -" lines "${lines}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

play(first)
# Any end condition counts (a failed level prints "failed:" instead), so how a level may be won
# stays the content's choice.
foreach(expected "level 0 [a-z-]+ game" "level 1 [a-z-]+ game")
  if(NOT first MATCHES "${expected}")
    message(FATAL_ERROR "expected a line starting \"${expected}\" in:\n${first}")
  endif()
endforeach()
play(second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with the same seed differ:\n--- first\n${first}--- second\n${second}")
endif()
