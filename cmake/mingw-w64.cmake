# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix-thread variant, which
# std::thread and std::mutex need). The programs run under Wine.
#   cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BD_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BD_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BD_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${BD_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries (libstdc++, libgcc, winpthread) go into each program, so a test
# program runs under Wine without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
