# Prints the C++ compiler a toolchain file names, as tools/build.sh asks:
#   cmake -DTOOLCHAIN=FILE -P cmake/toolchain-compiler.cmake
include(${TOOLCHAIN})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${CMAKE_CXX_COMPILER})
