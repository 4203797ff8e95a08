// SPDX-License-Identifier: MIT
// Pages whose access the fence tests choose: mmap and mprotect, or
// VirtualAlloc and VirtualProtect on Windows, where Wine faults on
// PAGE_NOACCESS as Windows does.
#ifndef QY_TESTS_PAGES_H
#define QY_TESTS_PAGES_H

#include <stddef.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pages {

enum class Access { none, read, read_write };

inline size_t size()
{
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// `bytes` readable and writable bytes, a whole number of pages; null on
// failure.
inline char *map(size_t bytes)
{
#ifdef _WIN32
    return static_cast<char *>(
        VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<char *>(p);
#endif
}

inline bool protect(char *p, size_t bytes, Access access)
{
#ifdef _WIN32
    DWORD flags = access == Access::none   ? PAGE_NOACCESS
                  : access == Access::read ? PAGE_READONLY
                                           : PAGE_READWRITE;
    DWORD old;
    return VirtualProtect(p, bytes, flags, &old) != 0;
#else
    int prot = access == Access::none   ? PROT_NONE
               : access == Access::read ? PROT_READ
                                        : PROT_READ | PROT_WRITE;
    return mprotect(p, bytes, prot) == 0;
#endif
}

inline void unmap(char *p, size_t bytes)
{
#ifdef _WIN32
    (void)bytes;
    VirtualFree(p, 0, MEM_RELEASE);
#else
    munmap(p, bytes);
#endif
}

} // namespace pages

#endif
