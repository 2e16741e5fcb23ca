# Cross-compiling for 64-bit Windows with MinGW-w64: the same sources, as a twin of the
# product for quick end-to-end runs under wine64 and for running where the machine runs
# no 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
