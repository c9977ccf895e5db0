# The printed report of the restoration list.
tarvex_library(tarvex_printing
  PORTABLE
    ${CMAKE_CURRENT_LIST_DIR}/ReportPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RestorationReport.cpp
  LIBS tarvex_mainwindow)

if(TARVEX_BUILD_TESTS AND NOT TARVEX_WINDOWS)
  tarvex_test(printing_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/ReportPagesTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/RestorationReportTest.cpp
    LIBS tarvex_printing)
endif()
