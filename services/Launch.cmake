# Launching programs, documents and help, and the about box's texts.
tarvex_library(tarvex_launch
  PORTABLE
    ${CMAKE_CURRENT_LIST_DIR}/AboutInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormHelp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LaunchMenus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellExc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpawnApp.cpp
  LIBS tarvex_basics)

if(TARVEX_BUILD_TESTS AND NOT TARVEX_WINDOWS)
  tarvex_test(launch_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/AboutInfoTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/FormHelpTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/LaunchMenusTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/ShellErrorTextTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/SpawnAppTest.cpp
    LIBS tarvex_launch)
endif()
