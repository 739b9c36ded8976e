# Small helpers so that each source folder declares its target in a few lines and new files need no
# CMake edits (sources are globbed per folder).

# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order.
function(wv_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# wv_library(NAME [SOURCES_DIR dir] DEPS ...): a static library of every .cpp below the current folder.
function(wv_library name)
  cmake_parse_arguments(L "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${L_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs)
    # Header-only (or not yet written) module.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# wv_headers_of(TARGET LIB ...): the include folders of each imported LIB, without linking it; the
# engine opens those libraries at their first use (engine/core/LazyLibrary.h).
function(wv_headers_of target)
  foreach(lib ${ARGN})
    target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# wv_engine_module(NAME DEPS ...): library wv_engine_NAME, also part of the aggregate wv_engine.
function(wv_engine_module name)
  wv_library(wv_engine_${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY WV_ENGINE_MODULES wv_engine_${name})
endfunction()

# wv_test(NAME LIBS ...): one GoogleTest executable of every .cpp in the current folder.
function(wv_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} wv_test_support GTest::gtest_main GTest::gmock wv_allocator)
  # The environment the tests need (SDL drivers, source and content folders) is set by
  # scripts/run-tests.sh: gtest_discover_tests cannot carry a list-valued ENVIRONMENT property.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# wv_bench(NAME LIBS ...): one Google Benchmark executable of every .cpp in the current folder.
function(wv_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main wv_allocator)
endfunction()
