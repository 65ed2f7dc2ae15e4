# Cross toolchain: 64-bit Windows with Debian's MinGW-w64 (posix thread model,
# so std::thread and std::mutex work), linked fully static, tests run under Wine.
#
#   cmake -S . -B build-win64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-win64.cmake
#
# Third-party libraries come from the prefix that tools/setup.sh fills:
#   ${IMAGESAVER_DEPS:-$HOME/.cache/imagesaver-deps}/win64   (include/, lib/)
# Pass -DIMAGESAVER_DEPS_PREFIX=<dir> to use another one.
#
# With it these work unchanged: find_package(ZLIB), find_package(PNG),
# find_package(JPEG), find_package(GIF), pkg_check_modules(... libmpg123), and
# for mpg123 also find_package(mpg123 CONFIG) -> MPG123::libmpg123, or the
# variables MPG123_INCLUDE_DIR, MPG123_LIBRARY and MPG123_LIBRARIES (the last
# adds shlwapi, which the static libmpg123 needs on Windows).
# libwebp, libwebpdemux, libde265, dav1d, libheif and libexif are static too:
# link pkg_check_modules' <prefix>_STATIC_* results, which add their private
# dependencies (cmake/picture_libraries.cmake does).
# SQLite is static too, found by find_package(SQLite3) -> SQLite::SQLite3
# (cmake/sqlite.cmake); it needs no other library.

# This file is also loaded as the rules override (see the end), from
# CMake<LANG>Information.cmake: then it only re-applies the library suffixes.
if(CMAKE_PARENT_LIST_FILE MATCHES "/CMake[A-Za-z_]+Information\\.cmake$")
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  return()
endif()

set(CMAKE_SYSTEM_NAME Windows)
# "x86_64", not "AMD64": libraries such as libpng pick their SIMD code by it.
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_imagesaver_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_imagesaver_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_imagesaver_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_imagesaver_triple}-windres)

if(NOT IMAGESAVER_DEPS_PREFIX)
  if(DEFINED ENV{IMAGESAVER_DEPS} AND NOT "$ENV{IMAGESAVER_DEPS}" STREQUAL "")
    set(_imagesaver_deps "$ENV{IMAGESAVER_DEPS}")
  else()
    set(_imagesaver_deps "$ENV{HOME}/.cache/imagesaver-deps")
  endif()
  set(IMAGESAVER_DEPS_PREFIX "${_imagesaver_deps}/win64"
      CACHE PATH "Prefix holding the static win64 third-party libraries")
endif()
# try_compile() projects get the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES IMAGESAVER_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${IMAGESAVER_DEPS_PREFIX}" /usr/${_imagesaver_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No runtime DLLs to ship: libgcc, libstdc++ and winpthread go into the binary.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# pkg-config looks only at the win64 prefix, never at the host's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${IMAGESAVER_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# mpg123 ships no CMake find module; hand out its paths when it is built.
if(EXISTS "${IMAGESAVER_DEPS_PREFIX}/lib/libmpg123.a")
  set(MPG123_INCLUDE_DIR "${IMAGESAVER_DEPS_PREFIX}/include")
  set(MPG123_LIBRARY "${IMAGESAVER_DEPS_PREFIX}/lib/libmpg123.a")
  set(MPG123_LIBRARIES "${MPG123_LIBRARY};shlwapi")
endif()

# CTest and add_custom_command run the .exe files through Wine.
if(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
else()
  find_program(IMAGESAVER_WINE64 wine64)
  if(IMAGESAVER_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${IMAGESAVER_WINE64}")
  endif()
endif()

# Prefer static archives. Platform/Windows-GNU.cmake resets
# CMAKE_FIND_LIBRARY_SUFFIXES (import libraries first) after the toolchain
# file has run, so the value is applied again from the rules override, which
# CMake loads after the platform files.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
if(NOT CMAKE_USER_MAKE_RULES_OVERRIDE)
  set(CMAKE_USER_MAKE_RULES_OVERRIDE "${CMAKE_CURRENT_LIST_FILE}")
endif()
