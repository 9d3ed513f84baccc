# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   the engine and its tests only:
#     cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKEYPANE_ENGINE_ONLY=ON
#   the whole program, against the Qt for Windows that scripts/windows_qt.sh builds:
#     cmake -S . -B build-windows-gui -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#       -DKEYPANE_WINDOWS_QT=$HOME/.cache/keypane/qt6-mingw-6.4.2/prefix
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KEYPANE_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: with the win32 one, GoogleTest's std::mutex does not exist.
set(CMAKE_C_COMPILER ${KEYPANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEYPANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KEYPANE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the target's tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KEYPANE_MINGW_TRIPLE})
if(KEYPANE_WINDOWS_QT)
  # Qt's libraries are the Windows ones; its build tools (moc, rcc, uic) the host's, of the same version.
  list(APPEND CMAKE_FIND_ROOT_PATH ${KEYPANE_WINDOWS_QT})
  list(APPEND CMAKE_PREFIX_PATH ${KEYPANE_WINDOWS_QT})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the engine's executables need no DLLs from the compiler beside them. Against Qt the
# runtime is the shared one that Qt's DLLs use too (its DLLs ship beside Qt's): one C++ runtime in
# the process, not one in the program and another in Qt.
if(NOT KEYPANE_WINDOWS_QT)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
endif()

# ctest runs the executables through wine when it is there. Debian's wine64 package has no
# wrapper on PATH (that comes with the wine package), so look in its own folder too.
find_program(KEYPANE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KEYPANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KEYPANE_WINE})
endif()
