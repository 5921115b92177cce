# Cross build for 64-bit ARM (the phones' CPU) with Debian's cross compiler and the arm64
# libraries installed beside the native ones (multiarch). Programs built here run on this
# machine under qemu's user-mode emulator: CMake runs the build-time generators and CTest runs
# the tests through it.
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Headers are shared between architectures in /usr/include; libraries, CMake packages and
# pkg-config files of arm64 live under /usr/lib/aarch64-linux-gnu.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

find_program(KR_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64)
if(KR_QEMU_AARCH64)
  # The arm64 loader and libraries are where multiarch puts them, so no sysroot is needed.
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KR_QEMU_AARCH64}")
endif()
