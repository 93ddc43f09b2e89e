# Cross build for ARM64 (aarch64) on Debian 12 with the arm64 architecture added (multiarch), as
# the README's "ARM64" section gives it:
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries, package configs and pkg-config files come from the arm64 packages' folders.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
# Tests run under qemu-user with the loader and the libraries of the arm64 packages (under /). The
# cross compiler's own folder (-L /usr/aarch64-linux-gnu) holds a loader of another glibc build:
# together with the arm64 C library it hangs at the first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L / -E LD_LIBRARY_PATH=/usr/lib/aarch64-linux-gnu)
