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

if(TARVEX_WINDOWS)
  target_sources(tarvex_launch PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/About_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlHelpAPI_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlHelpViewer_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellExc_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellLauncher_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemFolders_win.cpp)
  target_link_libraries(tarvex_launch PUBLIC tarvex_platform shell32 user32)
endif()

if(TARVEX_BUILD_TESTS AND TARVEX_WINDOWS)
  # A small help file with a contents page and context 150, compiled here.
  find_program(TARVEX_CHMCMD NAMES chmcmd chmcmd-3.2.2 REQUIRED)
  set(test_help_sources
    ${CMAKE_CURRENT_LIST_DIR}/tests/help/launch-test.hhp
    ${CMAKE_CURRENT_LIST_DIR}/tests/help/launch-test.hhc
    ${CMAKE_CURRENT_LIST_DIR}/tests/help/launch-test.hhk
    ${CMAKE_CURRENT_LIST_DIR}/tests/help/contents.html
    ${CMAKE_CURRENT_LIST_DIR}/tests/help/topic150.html)
  set(test_help_dir ${CMAKE_CURRENT_BINARY_DIR}/test-help)
  add_custom_command(OUTPUT ${test_help_dir}/launch-test.chm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${test_help_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${test_help_sources} ${test_help_dir}
    COMMAND ${TARVEX_CHMCMD} launch-test.hhp
    WORKING_DIRECTORY ${test_help_dir}
    DEPENDS ${test_help_sources}
    VERBATIM)
  add_custom_target(launch_test_help DEPENDS ${test_help_dir}/launch-test.chm)

  add_library(foreign_library SHARED ${CMAKE_CURRENT_LIST_DIR}/tests/ForeignLibrary_win.cpp)

  tarvex_test(launch_window_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/LaunchTest_win.cpp
    LIBS tarvex_launch tarvex_test_support tarvex_platform
    LABELS gui)
  add_dependencies(launch_window_tests launch_test_help foreign_library)
  set_property(TEST launch_window_tests APPEND PROPERTY ENVIRONMENT
    "TARVEX_TEST_CHM=${test_help_dir}/launch-test.chm" "TARVEX_FOREIGN_LIBRARY=$<TARGET_FILE:foreign_library>")
endif()
