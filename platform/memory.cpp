// Free memory as the program's allocator could still obtain it.
#include "platform/memory.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include <sys/sysinfo.h>

long coreleft(void)
{
    unsigned long long avail = 0;
    // MemAvailable counts reclaimable caches too, as a program would see it.
    FILE *f = std::fopen("/proc/meminfo", "r");
    if (f) {
        char line[128];
        while (std::fgets(line, sizeof line, f)) {
            unsigned long long kb;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
                avail = kb * 1024ULL;
                break;
            }
        }
        std::fclose(f);
    }
    if (avail == 0) {
        struct sysinfo si;
        if (sysinfo(&si) == 0) avail = (unsigned long long)si.freeram * si.mem_unit;
    }
    if (avail > (unsigned long long)LONG_MAX) return LONG_MAX;
    return (long)avail;
}
