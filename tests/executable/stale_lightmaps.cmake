# A stored lightmap that no longer matches what it was baked from is named by --check-lightmaps, which
# then fails: a unit whose fingerprint differs (its place changed since the bake) and a unit whose
# atlas is gone. The assets are links to the real ones but for a copy of lightmaps/.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB entries RELATIVE ${ASSETS} ${ASSETS}/*)
foreach(entry IN LISTS entries)
  if(NOT entry STREQUAL "lightmaps")
    file(CREATE_LINK ${ASSETS}/${entry} ${WORK}/${entry} SYMBOLIC)
  endif()
endforeach()
file(COPY ${ASSETS}/lightmaps DESTINATION ${WORK})
file(READ ${WORK}/lightmaps/levels/places/farm.json farm)
string(REGEX REPLACE "\"fingerprint\": \"[0-9a-f]+\"" "\"fingerprint\": \"0123456789abcdef\"" farm "${farm}")
file(WRITE ${WORK}/lightmaps/levels/places/farm.json "${farm}")
file(REMOVE ${WORK}/lightmaps/levels/level_01_0.png)

execute_process(COMMAND ${CMAKE_COMMAND} -E env HM_ASSETS=${WORK} ${GAME} --check-lightmaps
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "--check-lightmaps passed stale lightmaps:\n${output}")
endif()
foreach(expected "levels/places/farm is stale: its scene or meshes changed since it was baked"
                 "levels/level_01 is stale" "2 problems")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--check-lightmaps did not say \"${expected}\":\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
