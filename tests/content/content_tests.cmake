# The game's content: included by tests/CMakeLists.txt.
# The assets are what tools/content/make_content.py makes; the level checks; every level of every
# chapter scene plays ten seconds of game time without an error line.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME content.generated_files_match
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/content/make_content.py --check ${CMAKE_SOURCE_DIR}/assets)
hm_test(NAME content DEPS hm_engine hm_scenario hm_prefs hm_input hm_audio hm_particles hm_navigation
        hm_animation hm_render hm_ui hm_app hm_physics hm_fps hm_progress hm_level hm_game_ui hm_adservices
        hm_ads hm_combat hm_inventory hm_environment)
if(TARGET test_content)
  # The level checks build the chapter scenes with the executable's own registration and systems.
  target_sources(test_content PRIVATE ${CMAKE_SOURCE_DIR}/src/main/game_setup.cpp)
  target_include_directories(test_content PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()
foreach(level RANGE 0 19)
  add_test(NAME content.level_${level}_runs_clean
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:hollowmarch> -DLEVEL=${level}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/content -P ${CMAKE_CURRENT_SOURCE_DIR}/content/level_runs_clean.cmake)
  set_tests_properties(content.level_${level}_runs_clean PROPERTIES ENVIRONMENT "HM_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endforeach()
# The start of level 0 in a real window under Xvfb, driven by xdotool; skipped where either is missing.
add_test(NAME content.level_0_in_a_window
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/content/play_level0_smoke.sh $<TARGET_FILE:hollowmarch>
                 ${CMAKE_SOURCE_DIR}/assets ${CMAKE_CURRENT_BINARY_DIR}/content_window)
set_tests_properties(content.level_0_in_a_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
