# Small helpers so that every folder declares its target in one line.
#
#   loopline_library(NAME DEPS ... [EXCLUDE file.cpp ...])
#                                    a static library of every .cpp in the current folder but those excluded
#   loopline_test(NAME LIBS ...)     a GoogleTest program of every .cpp in the current folder
#   loopline_bench(NAME LIBS ...)    a Google Benchmark program of every .cpp in the current folder
#
# Every library made with loopline_library is listed in the global property LOOPLINE_LIBRARIES.

function(loopline_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY LOOPLINE_LIBRARIES ${name})  # the fuzz targets link them all
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)  # headers only, for now
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE loopline_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# The tests' temporary folder, the build's own (scripts/test points TMPDIR here).
set(LOOPLINE_TEST_TMPDIR ${PROJECT_BINARY_DIR}/tmp)
file(MAKE_DIRECTORY ${LOOPLINE_TEST_TMPDIR})

function(loopline_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(tests_${name} ${sources})
  target_link_libraries(tests_${name} PRIVATE ${ARG_LIBS} GTest::gmock_main loopline_warnings)
  target_include_directories(tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC bug 105329: in optimised builds g++ 12 reports a bogus -Wrestrict inside libstdc++ for
    # `"literal" + std::string&&`, a pattern tests use to build names. Fixed in GCC 13.
    target_compile_options(tests_${name} PRIVATE -Wno-restrict)
  endif()
  # scripts/test sets SDL_VIDEODRIVER, LOOPLINE_SCREENSHOT_DIR, and TMPDIR and TEST_TMPDIR to the
  # build's tmp folder (a list of variables does not survive gtest_discover_tests' properties).
  gtest_discover_tests(tests_${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "LOOPLINE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

function(loopline_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark loopline_warnings)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(loopline_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
