# GoogleTest from the Debian source package, built with this build's own
# compiler and sanitizer flags (also for the Windows builds).
set(TARVEX_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TARVEX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

include(GoogleTest)

# tarvex_test(NAME SOURCES ... LIBS ... [LABELS ...])
# Native tests are discovered one by one; Windows test programs run under the
# cross-compiling emulator (wine64) as one test each, so nothing runs at build time.
function(tarvex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main tarvex_warnings)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "wine;${ARG_LABELS}" TIMEOUT 900)
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS "native;${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
