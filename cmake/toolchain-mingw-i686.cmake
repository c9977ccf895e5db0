# Windows i686 build: the 32-bit program that ships, and every Windows test
# built for it, run under 32-bit Wine.
set(TARVEX_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
