# Reads a save through the game itself (a scenario that prints every key) into PREF_<key> variables of
# the caller, and checks single values. Needs GAME.
function(read_save save)
  get_filename_component(folder ${save} DIRECTORY)
  file(WRITE ${folder}/print_prefs.scn "print prefs\n")
  execute_process(
    COMMAND ${GAME} --headless --prefs ${save} --scenario ${folder}/print_prefs.scn
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the save could not be read (${status}):\n${output}${errors}")
  endif()
  string(REGEX MATCHALL "pref [A-Za-z0-9_]+: [a-z]+ [^\n]*" entries "${output}")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^pref ([A-Za-z0-9_]+): [a-z]+ (.*)$")
      set(PREF_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# A key the save does not hold reads as 0, as the game reads it.
macro(expect_pref key value)
  set(_found "${PREF_${key}}")
  if(_found STREQUAL "")
    set(_found 0)
  endif()
  if(NOT _found STREQUAL "${value}")
    message(FATAL_ERROR "the save holds ${key} = '${_found}', expected ${value}")
  endif()
endmacro()
