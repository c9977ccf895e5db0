# What both Windows builds share; the toolchain files set TARVEX_MINGW_TRIPLE first.
set(CMAKE_SYSTEM_NAME Windows)
# The win32 thread model: its runtime needs only what Windows 95 has (the
# posix one brings winpthreads, which needs XP and Vista functions). The
# program's threads and locks are basics/ThreadPrimitives.h.
set(CMAKE_C_COMPILER ${TARVEX_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${TARVEX_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${TARVEX_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TARVEX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Picks the 32-bit or 64-bit Wine loader from each program's header.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
