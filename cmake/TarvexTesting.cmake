# GoogleTest from the Debian source package, built with this build's own
# compiler and sanitizer flags (also for the Windows builds).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TARVEX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(WIN32)
  # GoogleTest and everything that reads its headers: its thread start
  # signal on a Win32 event, as the win32 thread model has no std::mutex.
  target_compile_definitions(gtest PUBLIC GTEST_HAS_NOTIFICATION_=1)
  target_compile_options(gtest PUBLIC -include ${PROJECT_SOURCE_DIR}/tests/support/GtestNotification_win.h)
endif()

include(GoogleTest)

# Every test program builds with this target: `cmake --build DIR --target tarvex_tests`.
add_custom_target(tarvex_tests)

set(TARVEX_ARTIFACT_DIR ${CMAKE_BINARY_DIR}/artifacts)
file(MAKE_DIRECTORY ${TARVEX_ARTIFACT_DIR})
# The folder a person gets, made from this build by the release script; the
# program-level tests run its own files.
set(TARVEX_RELEASE_TEST_DIR
    ${CMAKE_BINARY_DIR}/release-test/Tarvex-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})

# The headers every test program reads, compiled once per build. Test code
# needs no optimisation: the code under test keeps the build's own.
add_library(tarvex_test_headers OBJECT ${PROJECT_SOURCE_DIR}/tests/support/TestHeaders.cpp)
target_link_libraries(tarvex_test_headers PRIVATE GTest::gmock tarvex_warnings)
target_precompile_headers(tarvex_test_headers PRIVATE <gmock/gmock.h> <gtest/gtest.h> <string> <vector>)
if(WIN32)
  target_precompile_headers(tarvex_test_headers PRIVATE <windows.h>)
  target_compile_options(tarvex_test_headers PRIVATE -O0)

  # The main of the Windows test programs: a failure leaves the list of
  # windows and a picture of the screen behind. With it, real trees on the
  # disk under Wine.
  add_library(tarvex_windows_test_main STATIC
    ${PROJECT_SOURCE_DIR}/tests/support/DeniedFolder_win.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/FailureEvidence_win.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/LinuxCommand_win.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/WindowsTestMain_win.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/WinTree_win.cpp)
  tarvex_headers(support_view tests/support)
  target_include_directories(tarvex_windows_test_main PUBLIC ${support_view})
  target_link_libraries(tarvex_windows_test_main PUBLIC GTest::gmock tarvex_basics PRIVATE tarvex_warnings)
endif()

# tarvex_wine_test(NAME LABELS ... COMMAND ...): a test run under Wine, one
# at a time, its output kept under the artifacts (logs/NAME.log; a failing
# run's log stays beside it under a name of its own).
function(tarvex_wine_test name)
  cmake_parse_arguments(ARG "" "" "LABELS;COMMAND" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/logged-run.sh ${TARVEX_ARTIFACT_DIR}/logs ${name} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "wine;${ARG_LABELS}" TIMEOUT 900
    ENVIRONMENT "TARVEX_ARTIFACT_DIR=${TARVEX_ARTIFACT_DIR}")
endfunction()

# tarvex_test(NAME SOURCES ... LIBS ... [TEST_HEADERS folder...] [LABELS ...] [THREADS])
# LIBS are what the program tests and the test support it uses. THREADS marks
# a program whose code starts threads: the ThreadSanitizer build builds and
# runs only those. Native tests are discovered one by one; a Windows test
# program runs under Wine as one test, so nothing runs at build time.
function(tarvex_test name)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;LIBS;LABELS;TEST_HEADERS" ${ARGN})
  if(TARVEX_SANITIZE STREQUAL "thread" AND NOT ARG_THREADS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  tarvex_test_includes(${name} SOURCES ${ARG_SOURCES} TEST_HEADERS ${ARG_TEST_HEADERS})
  target_precompile_headers(${name} REUSE_FROM tarvex_test_headers)
  add_dependencies(tarvex_tests ${name})
  if(CMAKE_CROSSCOMPILING)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} tarvex_windows_test_main tarvex_warnings)
    target_compile_options(${name} PRIVATE -O0)
    tarvex_wine_test(${name} LABELS ${ARG_LABELS} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main tarvex_warnings)
    gtest_discover_tests(${name} PROPERTIES LABELS "native;${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
