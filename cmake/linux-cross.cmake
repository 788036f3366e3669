# SPDX-License-Identifier: MIT
# Cross-compiling the calculation for another Linux architecture with
# Debian's cross compiler for RODID_CROSS_TRIPLE (aarch64-linux-gnu,
# s390x-linux-gnu, ...); its tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RODID_CROSS_TRIPLE)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${RODID_CROSS_TRIPLE}")
set(CMAKE_C_COMPILER ${RODID_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${RODID_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${RODID_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR};-L;/usr/${RODID_CROSS_TRIPLE})
# The programs carry pointer authentication (-mbranch-protection). qemu's
# emulation of the architecture's own signing algorithm (QARMA) made the
# tests seven times slower; the implementation-defined one signs and checks
# as well, quickly.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  list(INSERT CMAKE_CROSSCOMPILING_EMULATOR 1 -cpu max,pauth-impdef=on)
endif()
