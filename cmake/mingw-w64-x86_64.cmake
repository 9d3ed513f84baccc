# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKEYPANE_ENGINE_ONLY=ON
# Only the engine and its tests build this way (Qt for Windows is not packaged in Debian).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KEYPANE_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: with the win32 one, GoogleTest's std::mutex does not exist.
set(CMAKE_C_COMPILER ${KEYPANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEYPANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KEYPANE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the target's tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KEYPANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the executables need no DLLs from the compiler beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest runs the executables through wine when it is there. Debian's wine64 package has no
# wrapper on PATH (that comes with the wine package), so look in its own folder too.
find_program(KEYPANE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KEYPANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KEYPANE_WINE})
endif()
