// Heap allocations counted by replacing malloc and its companions with forwarders to
// glibc's own functions (glibc allows replacing them as a set).

#include "alloc_counter.h"

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
// The sanitizers supply their own malloc, so counting is switched off when clang reports one.
#define TALVEX_NO_ALLOC_COUNT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
// Counting is also off under GCC's AddressSanitizer macro and on any C library other than glibc.
#define TALVEX_NO_ALLOC_COUNT 1
#endif

namespace {
// Relaxed ordering is enough here, because only the total is read and not its order against other
// memory.
std::atomic<long> g_allocations{0};
} // namespace

#ifndef TALVEX_NO_ALLOC_COUNT
extern "C" {
// The replacements forward to glibc's own entry points instead of calling malloc, which would
// recurse into themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
// free is not counted: the count is of allocations made, not of blocks still held.
void free(void* block) {
    __libc_free(block);
}
}
#endif

namespace ui_test {

// Tests can check this and skip, since the count stays 0 when counting is disabled.
bool AllocationsCounted() {
#ifdef TALVEX_NO_ALLOC_COUNT
    return false;
#else
    return true;
#endif
}

long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace ui_test
