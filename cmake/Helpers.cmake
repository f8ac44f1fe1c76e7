# Strict warnings on our own targets only (third-party headers come in as SYSTEM).
function(bp_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

# bp_library(NAME SOURCES... [DEPS ...]) : a static library of one layer.
function(bp_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  bp_warnings(${name})
endfunction()

# bp_test(NAME SOURCES... [DEPS ...]) : one GoogleTest executable registered with CTest.
function(bp_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BP_TEST_DATA_DIR="${BP_TEST_DATA_DIR}" BP_DATA_DIR="${BP_DATA_DIR}" BP_BIN_DIR="${BP_BIN_DIR}"
    BP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  bp_warnings(${name})
  # Parameterised cases are named by their suite's name generator; the printed value
  # would put byte dumps and addresses into the test name.
  gtest_discover_tests(${name} TEST_PREFIX "${name}." NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES ${ARG_PROPERTIES})
endfunction()

# bp_benchmark(NAME SOURCES... [DEPS ...]) : a Google Benchmark executable (not run by CTest).
function(bp_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  bp_warnings(${name})
endfunction()

# Targets that write into build/data; the game depends on all of them through bp_data.
function(bp_add_data_target target)
  set_property(GLOBAL APPEND PROPERTY BP_DATA_TARGETS ${target})
endfunction()

# bp_tests_from_glob(PREFIX DEPS ...) : every *Test.cpp in the current source directory
# becomes its own test executable test_<PREFIX>_<Stem>, so one broken suite never
# blocks building the others.
function(bp_tests_from_glob prefix)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${dep})
      return()
    endif()
  endforeach()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(stem ${src} NAME_WE)
    bp_test(test_${prefix}_${stem} SOURCES ${src} DEPS ${ARG_DEPS} PROPERTIES ${ARG_PROPERTIES})
  endforeach()
endfunction()
