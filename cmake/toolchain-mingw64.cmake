# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread),
# the tests run under Wine:
#   cmake -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake ...
# scripts/test-windows.sh does it all, GoogleTest for MinGW included.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAZ_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KAZ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAZ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KAZ_MINGW_TRIPLET}-windres)

# Libraries and headers of the target only; programs of the build machine. Qt for MinGW
# (scripts/build-qt-mingw.sh) is a second root when KAZ_QT_MINGW names it.
set(CMAKE_FIND_ROOT_PATH /usr/${KAZ_MINGW_TRIPLET})
if(DEFINED ENV{KAZ_QT_MINGW})
    list(APPEND CMAKE_FIND_ROOT_PATH $ENV{KAZ_QT_MINGW})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the test programs (and GoogleTest's test discovery) through Wine.
find_program(KAZ_WINE wine)
if(KAZ_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KAZ_WINE})
endif()
