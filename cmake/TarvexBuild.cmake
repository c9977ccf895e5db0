# Compiler settings shared by every target of the three builds.

add_library(tarvex_warnings INTERFACE)
target_compile_options(tarvex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  # Settings are filled with designated initialisers that leave defaults out.
  -Wno-missing-field-initializers)
# GCC 12 reports std::string concatenation as overlapping copies when optimising
# (a known false alarm of that version).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tarvex_warnings INTERFACE -Wno-restrict)
endif()

if(WIN32)
  # One self-contained executable: no MinGW runtime DLLs beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # The headers of Windows 95 and NT 4: a function of a later Windows does
  # not compile, except where the code looks it up at run time.
  add_compile_definitions(NOMINMAX STRICT WINVER=0x0400 _WIN32_WINNT=0x0400 _WIN32_IE=0x0400)
  set(TARVEX_WINDOWS ON)
else()
  set(TARVEX_WINDOWS OFF)
endif()

if(TARVEX_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
elseif(TARVEX_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT TARVEX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown TARVEX_SANITIZE value '${TARVEX_SANITIZE}'")
endif()

# A program that ships (tarvex.exe, setup.exe): its runtime made to work on
# Windows 95, 98 and ME as well (cmake/Win95Runtime.c).
function(tarvex_shipped_program target)
  if(TARVEX_WINDOWS)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Win95Runtime.c)
  endif()
endfunction()

# The headers of one folder (not its subfolders), seen under their own path
# from a folder of links in the build: `tarvex_headers(VAR controls)` sets VAR
# to a folder in which "controls/X.h" is found and nothing else is. A library
# exports only the view of its own folder, so a file sees the headers of the
# libraries it links and an include from a layer above it does not compile.
function(tarvex_headers out folder)
  string(REPLACE "/" "_" key "${folder}")
  set(view ${PROJECT_BINARY_DIR}/headers/${key})
  get_property(made GLOBAL PROPERTY tarvex_headers_${key})
  if(NOT made)
    set_property(GLOBAL PROPERTY tarvex_headers_${key} ON)
    file(REMOVE_RECURSE ${view})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    file(MAKE_DIRECTORY ${view}/${folder})
    foreach(header ${headers})
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${view}/${folder}/${header_name} SYMBOLIC)
    endforeach()
  endif()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# The folder of the current CMakeLists.txt, from the top of the tree.
function(tarvex_current_folder out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# Adds the library of the current folder: its PORTABLE sources build
# everywhere, WINDOWS sources only for Windows and POSIX sources only for the
# native build. LIBS are the libraries below it that it may use.
function(tarvex_library name)
  cmake_parse_arguments(ARG "" "" "PORTABLE;WINDOWS;POSIX;LIBS" ${ARGN})
  set(sources ${ARG_PORTABLE})
  if(TARVEX_WINDOWS)
    list(APPEND sources ${ARG_WINDOWS})
  else()
    list(APPEND sources ${ARG_POSIX})
  endif()
  tarvex_current_folder(folder)
  tarvex_headers(view ${folder})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE tarvex_warnings)
  else()
    # Nothing to build for this platform: the library only passes its headers
    # and its own libraries on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# A program of the current folder that is no library (a tool, a probe, a
# benchmark): it sees its own folder's headers and those of what it links.
function(tarvex_program_headers target)
  tarvex_current_folder(folder)
  tarvex_headers(view ${folder})
  target_include_directories(${target} PRIVATE ${view})
endfunction()

# The folders of a test program's (or a benchmark's, a fuzz target's) own SOURCES, and the other test folders
# named in TEST_HEADERS, and the test stand-ins of tests/support give it
# their headers; the rest comes from LIBS.
function(tarvex_test_includes target)
  cmake_parse_arguments(ARG "" "" "SOURCES;TEST_HEADERS" ${ARGN})
  set(folders tests/support ${ARG_TEST_HEADERS})
  foreach(source ${ARG_SOURCES})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(source_dir ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source_dir})
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    tarvex_headers(view ${folder})
    target_include_directories(${target} PRIVATE ${view})
  endforeach()
endfunction()

