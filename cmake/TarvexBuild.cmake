# Compiler settings shared by every target of the three builds.

add_library(tarvex_warnings INTERFACE)
target_compile_options(tarvex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor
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
  add_compile_definitions(NOMINMAX STRICT WINVER=0x0501 _WIN32_WINNT=0x0501)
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

# Adds a library whose PORTABLE sources build everywhere, WINDOWS sources only
# for Windows and POSIX sources only for the native build.
function(tarvex_library name)
  cmake_parse_arguments(ARG "" "" "PORTABLE;WINDOWS;POSIX;LIBS" ${ARGN})
  set(sources ${ARG_PORTABLE})
  if(TARVEX_WINDOWS)
    list(APPEND sources ${ARG_WINDOWS})
  else()
    list(APPEND sources ${ARG_POSIX})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE tarvex_warnings)
  else()
    # Nothing to build for this platform: the library only passes its own on.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()
