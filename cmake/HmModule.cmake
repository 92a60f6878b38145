# Every source folder is one static library named hm_<name>; its sources are the .cpp files in it.
# Include paths are rooted at src/, so headers are included as "platform/engine/world.h".

set(HM_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Wunused -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
)
# GCC 12 reports false overlaps inside std::string at -O3 (a known compiler fault).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND HM_WARNINGS -Wno-restrict)
endif()

function(hm_apply_options target)
  target_compile_options(${target} PRIVATE ${HM_WARNINGS})
  if(HM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(HM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# hm_module(NAME <name> [DEPS targets...] [SYSTEM_DEPS targets...] [PUBLIC_SYSTEM_DEPS targets...])
# DEPS are the modules whose headers this one includes: the module graph, which the module_graph test
# holds the sources to. SYSTEM_DEPS are the libraries the module wraps, linked PRIVATE so that no other
# module reaches them; PUBLIC_SYSTEM_DEPS are the few whose types the module's own headers show.
function(hm_module)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SYSTEM_DEPS;PUBLIC_SYSTEM_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "hm_${ARG_NAME} left out: no sources yet")
    return()
  endif()
  add_library(hm_${ARG_NAME} STATIC ${sources})
  target_include_directories(hm_${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(hm_${ARG_NAME} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_SYSTEM_DEPS} PRIVATE ${ARG_SYSTEM_DEPS})
  hm_apply_options(hm_${ARG_NAME})
  # Public libraries are written with a "+", so the check can hold wrapping modules to private ones.
  set(words ${ARG_DEPS})
  foreach(library ${ARG_PUBLIC_SYSTEM_DEPS})
    list(APPEND words "+${library}")
  endforeach()
  string(REPLACE ";" " " deps "${words}")
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY HM_MODULE_GRAPH "hm_${ARG_NAME} ${folder} ${deps}")
endfunction()

# Writes the module graph, one module a line ("target folder dependencies... +public-libraries..."), for the module_graph
# test; `extra` adds lines for targets that are not modules (the executable).
function(hm_write_module_graph file)
  get_property(lines GLOBAL PROPERTY HM_MODULE_GRAPH)
  list(APPEND lines ${ARGN})
  list(JOIN lines "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

# Modules are built by several people at once: a test or benchmark whose folder or module is not
# in this checkout yet is left out with a status line rather than breaking the configure step.
function(hm_missing_parts out_var folder)
  set(missing "")
  if(NOT EXISTS ${folder})
    set(missing "folder ${folder}")
  endif()
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      set(missing "${missing} ${dep}")
    endif()
  endforeach()
  set(${out_var} "${missing}" PARENT_SCOPE)
endfunction()

# hm_test(NAME <name> [DEPS targets...]): one GoogleTest executable from tests/<name>/*.cpp.
function(hm_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  hm_missing_parts(missing ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_NAME} ${ARG_DEPS})
  if(missing)
    message(STATUS "test_${ARG_NAME} left out: missing ${missing}")
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_NAME}/*.cpp)
  add_executable(test_${ARG_NAME} ${sources})
  target_link_libraries(test_${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(test_${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  hm_apply_options(test_${ARG_NAME})
  gtest_discover_tests(test_${ARG_NAME} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "HM_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# hm_bench(NAME <name> [DEPS targets...]): one Google Benchmark executable from bench/<name>/*.cpp.
function(hm_bench)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  hm_missing_parts(missing ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_NAME} ${ARG_DEPS})
  if(missing)
    message(STATUS "bench_${ARG_NAME} left out: missing ${missing}")
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_NAME}/*.cpp)
  add_executable(bench_${ARG_NAME} ${sources})
  target_link_libraries(bench_${ARG_NAME} PRIVATE ${ARG_DEPS} hm_bench_support benchmark::benchmark)
  hm_apply_options(bench_${ARG_NAME})
endfunction()
