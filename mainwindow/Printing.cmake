# The printed report of the restoration list.
tarvex_library(tarvex_printing
  PORTABLE
    ${CMAKE_CURRENT_LIST_DIR}/PrintDialogFailure.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintMenus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RestorationReport.cpp
  WINDOWS
    ${CMAKE_CURRENT_LIST_DIR}/DeviceMeasure_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintCommands_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintText_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrinterChoice_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrinterFont_win.cpp
  LIBS tarvex_mainwindow tarvex_launch)
if(TARVEX_WINDOWS)
  target_link_libraries(tarvex_printing PUBLIC comdlg32 gdi32 winspool)
endif()

if(TARVEX_BUILD_TESTS AND NOT TARVEX_WINDOWS)
  tarvex_test(printing_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/PrintDialogFailureTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/PrintMenusTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/ReportPagesTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/RestorationReportTest.cpp
    LIBS tarvex_printing)
elseif(TARVEX_BUILD_TESTS)
  # Prints for real: the script starts a print scheduler with a PDF printer.
  add_executable(print_window_tests ${CMAKE_CURRENT_LIST_DIR}/tests/PrintTest_win.cpp)
  target_link_libraries(print_window_tests PRIVATE
    tarvex_printing tarvex_test_support tarvex_platform tarvex_windows_test_main tarvex_warnings)
  target_precompile_headers(print_window_tests REUSE_FROM tarvex_test_headers)
  target_compile_options(print_window_tests PRIVATE -O0)
  add_dependencies(tarvex_tests print_window_tests)
  tarvex_wine_test(print_window_tests LABELS gui
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/tests/print-test.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:print_window_tests>)
  set_tests_properties(print_window_tests PROPERTIES SKIP_RETURN_CODE 77)
endif()
