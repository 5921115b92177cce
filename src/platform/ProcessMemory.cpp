#include "platform/ProcessMemory.h"

#include <cstdio>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace platform {
namespace {

/// A "Name:   1234 kB" line of /proc/self/status, in MB.
int StatusMB(const char* name) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    int mb = -1;
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        char key[64];
        // The width 63 leaves room for the terminator; lines whose value is not a number yield
        // fewer than two fields and are skipped.
        if (std::sscanf(line, "%63[^:]: %ld", key, &kb) == 2 && std::string_view(key) == name) {
            // Rounds down: 204800 kB gives 200, and under 1024 kB gives 0, distinct from the -1
            // for failure.
            mb = static_cast<int>(kb / 1024);
            break;
        }
    }
    std::fclose(f);
    return mb;
}

}  // namespace

int ResidentMemoryMB() {
    return StatusMB("VmRSS");
}

int PeakResidentMemoryMB() {
    int mb = StatusMB("VmHWM");
#if defined(__unix__)
    if (mb < 0) {
        // Linux gives ru_maxrss in kilobytes, hence the same division.
        rusage usage{};
        if (getrusage(RUSAGE_SELF, &usage) == 0) mb = static_cast<int>(usage.ru_maxrss / 1024);
    }
#endif
    return mb;
}

void ReturnFreedMemoryPromptly() {
#if defined(__GLIBC__)
    // Setting the threshold at all switches its growth off.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // A software rasteriser bins every frame's triangles in several MB of small blocks that it
    // frees when the frame is drawn; trimmed at once, the next frame would fault them all in
    // again (some 600 faults a frame). Up to 16 MB free at the heap's top stays for it.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
}

void TrimFreedMemory() {
#if defined(__GLIBC__)
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
#endif
}

}  // namespace platform
