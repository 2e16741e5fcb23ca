# Cross-compiling for 64-bit Windows with MinGW-w64: the same sources, for running the
# end-to-end tests where the machine runs no 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
