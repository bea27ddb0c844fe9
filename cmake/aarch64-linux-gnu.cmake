# Cross build for 64-bit ARM Linux (the phones' processor) with Debian's cross
# compilers and its multiarch :arm64 libraries (tools/cross-arm64.sh installs
# both). Test programs run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Programs (the build's tools) come from the host; libraries, headers and
# package configs only from the arm64 side of the multiarch tree.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

find_program(DEEPRIG_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64)
if(DEEPRIG_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DEEPRIG_QEMU_AARCH64})
endif()

# The cross g++ looks for ld.lld only beside its own binutils: a folder in the
# build tree that holds a link to the host's lld lets -fuse-ld=lld find it
# (DEEPRIG_LLD), as the native build does.
find_program(DEEPRIG_HOST_LLD ld.lld)
if(DEEPRIG_HOST_LLD)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cross-ld)
  file(CREATE_LINK ${DEEPRIG_HOST_LLD} ${CMAKE_BINARY_DIR}/cross-ld/ld.lld SYMBOLIC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${CMAKE_BINARY_DIR}/cross-ld")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-B${CMAKE_BINARY_DIR}/cross-ld")
endif()
