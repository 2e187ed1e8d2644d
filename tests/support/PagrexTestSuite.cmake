# Where the test suites' programs come from: GoogleTest for the engine, Qt Test for the rest.
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
include(GoogleTest)

# pagrex_add_test_suite(<name> SOURCES <files...> LIBRARIES <targets...> [CLASSES <classes...>]
#                       [LAUNCHER <command...>] [ENVIRONMENT <VAR=value...>]
#                       [PROPERTIES <ctest properties...>] [INSTALLED_RENDERER])
#
# Adds a test suite: one program, <name>-tests (dots become dashes), built from SOURCES and
# linked with LIBRARIES. With CLASSES it is a Qt test program whose classes register with
# PAGREX_TEST_CLASS, and ctest runs each class as <name>.<class>, headless; without, it is a
# GoogleTest program whose tests ctest finds as <name>.<Group>.<Test>. LAUNCHER is a command
# that runs the program, ENVIRONMENT further variables for the Qt tests, PROPERTIES further
# ctest properties. Every test is labelled with the first part of <name> and is given the
# corpus folder as PAGREX_CORPUS_DIR. The engine's operations run in the renderer's test build
# (TestingRenderer.cpp), or with INSTALLED_RENDERER in the renderer as it is installed.
function(pagrex_add_test_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 suite "INSTALLED_RENDERER" "" "SOURCES;LIBRARIES;CLASSES;LAUNCHER;ENVIRONMENT;PROPERTIES")
  string(REPLACE "." "-" program ${name}-tests)
  string(REGEX REPLACE "\\..*" "" label ${name})
  add_executable(${program} ${suite_SOURCES})
  target_link_libraries(${program} PRIVATE ${suite_LIBRARIES})
  if(suite_INSTALLED_RENDERER)
    add_dependencies(${program} pagrex-render)
  else()
    target_link_libraries(${program} PRIVATE PagrexTestingRenderer)
  endif()
  set(corpus PAGREX_CORPUS_DIR=${PAGREX_CORPUS_DIR})
  if(suite_CLASSES)
    set_target_properties(${program} PROPERTIES AUTOMOC ON)
    target_link_libraries(${program} PRIVATE PagrexQtTestMain)
    set(environment QT_QPA_PLATFORM=offscreen ${corpus} ${suite_ENVIRONMENT})
    foreach(class ${suite_CLASSES})
      add_test(NAME ${name}.${class} COMMAND ${suite_LAUNCHER} $<TARGET_FILE:${program}> ${class})
      set_tests_properties(${name}.${class} PROPERTIES LABELS ${label} ENVIRONMENT "${environment}"
        ${suite_PROPERTIES})
    endforeach()
  else()
    # One variable only: a list would not survive the test discovery.
    target_link_libraries(${program} PRIVATE GTest::gtest_main)
    gtest_discover_tests(${program} TEST_PREFIX ${name}. DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${label} ENVIRONMENT ${corpus} ${suite_PROPERTIES})
  endif()
endfunction()
