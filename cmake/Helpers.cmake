# Small helpers so that each folder's CMakeLists stays a few lines long.

# es_library(NAME SOURCES ... [DEPS ...]): a static library of the core.
function(es_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# The test programs' own code (not the code under test) is built at -O1 with
# line tables: most of a test file's compile time goes to the assertion
# macros' code and its debug information, which a test run does not need.
# They share one precompiled GoogleTest and standard-library header
# (es_test_pch, made in tests/CMakeLists.txt); ccache caches such compiles
# when told to ignore the header's time stamps and predefined macros.
# -fPIC and -pthread for all of them alike: the Qt host's and the media
# tests' targets ask for them, and one precompiled header serves only
# compiles of the same code model and threading macros.
set(ES_TEST_CXX_OPTIONS -O1 -g1 -fPIC -pthread ${ES_O1_WARNING_OPTIONS})
function(es_test_build_options name)
  target_compile_options(${name} PRIVATE ${ES_TEST_CXX_OPTIONS})
  if(CCACHE_PROGRAM)
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
      "env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
  endif()
  if(TARGET es_test_pch AND NOT name STREQUAL "es_test_pch")
    target_precompile_headers(${name} REUSE_FROM es_test_pch)
  endif()
endfunction()

# es_test(NAME SOURCES ... [SEPARATE ...] [DEPS ...] [LABELS ...] [SERIAL] [HOST]):
# a GoogleTest executable registered with CTest. Unit tests carry the label
# "unit", tests that need the real display, sound or speech carry
# "integration". SEPARATE sources compile on their own instead of in the unity
# batches, for files whose fixtures use the same names as another fixture of
# the target. HOST: tests on the Qt host, registered once more (as
# "wenquanyi_alone.<test>") with WenQuanYi the only Chinese face in view,
# chosen by the tests' own fontconfig file, so that the faces drawn and the
# layouts made with them hold with the Song face the set-up installs and
# without it.
function(es_test name)
  cmake_parse_arguments(ARG "SERIAL;HOST" "" "SOURCES;SEPARATE;DEPS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  # SERIAL: the tests run alone, e.g. because they listen to the one sound
  # server, where the sound of other tests would be heard too.
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  add_executable(${name} ${ARG_SOURCES} ${ARG_SEPARATE})
  # A test program that drives the composed program holds every state its
  # tests reach against what the learner must see.
  if("program_headless" IN_LIST ARG_DEPS)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/test_support/composed_check.cpp)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/test_support/composed_check.cpp
      TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(ARG_SEPARATE)
    set_source_files_properties(${ARG_SEPARATE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  es_test_build_options(${name})
  target_compile_definitions(${name} PRIVATE
    ES_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ES_PROGRAM_DIR="${ES_PROGRAM_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}" RUN_SERIAL ${serial}
    DISCOVERY_TIMEOUT 60)
  if(ARG_HOST)
    gtest_discover_tests(${name}
      TEST_PREFIX "wenquanyi_alone."
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${ARG_LABELS}" RUN_SERIAL ${serial}
        ENVIRONMENT "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/wenquanyi-alone.conf"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# es_benchmark(NAME SOURCES ... [DEPS ...]): a Google Benchmark executable.
# The test command runs every benchmark once in a short mode so they keep
# building and running.
function(es_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    ES_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ES_PROGRAM_DIR="${ES_PROGRAM_DIR}")
  add_test(NAME bench.${name}
    COMMAND ${name} --benchmark_min_time=0.01 --benchmark_format=console)
  set_tests_properties(bench.${name} PROPERTIES LABELS benchmark)
endfunction()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in name
# order, so that a new subsystem folder needs no edit here.
function(es_add_subfolders dir)
  file(GLOB children RELATIVE ${dir} ${dir}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(sub ${child} DIRECTORY)
    add_subdirectory(${dir}/${sub})
  endforeach()
endfunction()
