#include "tvk/alloc.h"

#include "tvk/memory/PoolSizes.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace tvk {
namespace {

#ifndef TVK_NO_BLOCK_POOL
std::atomic<uint8_t> used[CBufferPool::kBlockCount];
char* blocks[CBufferPool::kBlockCount];
// Bounds of all blocks, so that operator delete rejects most pointers with
// two compares.
uintptr_t lowest = UINTPTR_MAX;
uintptr_t highest = 0;
std::atomic<bool> initialised{false};
std::mutex initMutex;

int FindBlock(const void* pointer)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    if (address < lowest || address > highest) return -1;
    for (int i = 0; i < CBufferPool::kBlockCount; ++i)
        if (blocks[i] == pointer) return i;
    return -1;
}
#endif

}  // namespace

namespace detail {
size_t poolTextStreamSize = 393512;
size_t poolBinaryStreamSize = 393540;
}  // namespace detail

using detail::poolBinaryStreamSize;
using detail::poolTextStreamSize;

int CBufferPool::SetStreamSizes(size_t textSize, size_t binarySize)
{
    if (IsInitialised() || textSize == 0 || binarySize == 0) return -1;
    poolTextStreamSize = textSize;
    poolBinaryStreamSize = binarySize;
    return 0;
}

bool CBufferPool::IsPoolSize(size_t size) { return detail::IsPoolSize(size); }

#ifndef TVK_NO_BLOCK_POOL

int CBufferPool::Init()
{
    std::lock_guard<std::mutex> guard(initMutex);
    if (initialised.load(std::memory_order_acquire)) return 0;
    const size_t streamBlockSize =
        poolTextStreamSize > poolBinaryStreamSize ? poolTextStreamSize : poolBinaryStreamSize;
    for (int i = 0; i < kBlockCount; ++i) {
        // From the run time's array allocation, as operator delete expects;
        // the blocks are never freed.
        blocks[i] = new (std::nothrow) char[i < kStreamBlocks ? streamBlockSize : kSmallBlockSize];
        if (!blocks[i]) {
            for (int j = 0; j < i; ++j) {
                delete[] blocks[j];
                blocks[j] = nullptr;
            }
            return -1;
        }
        used[i].store(0, std::memory_order_relaxed);
    }
    for (char* block : blocks) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(block);
        lowest = address < lowest ? address : lowest;
        highest = address > highest ? address : highest;
    }
    initialised.store(true, std::memory_order_release);
    return 0;
}

bool CBufferPool::IsInitialised() { return initialised.load(std::memory_order_acquire); }

void* CBufferPool::Take(size_t size)
{
    int first = 0;
    int last = -1;
    if (size == poolTextStreamSize || size == poolBinaryStreamSize) {
        last = kStreamBlocks - 1;
    } else if (size == kSmallBlockSize) {
        first = kStreamBlocks;
        last = kBlockCount - 1;
    }
    // A program that never called Init still gets its pool rather than a
    // null for every load stream.
    if (last < 0 || (!initialised.load(std::memory_order_acquire) && Init() != 0)) return nullptr;
    for (int i = first; i <= last; ++i) {
        uint8_t expected = 0;
        if (used[i].compare_exchange_strong(expected, 1, std::memory_order_acquire)) return blocks[i];
    }
    return nullptr;
}

bool CBufferPool::Release(void* pointer)
{
    const int index = FindBlock(pointer);
    if (index < 0) return false;
    used[index].store(0, std::memory_order_release);
    return true;
}

void* CBufferPool::GetBlock(int index) { return index >= 0 && index < kBlockCount ? blocks[index] : nullptr; }

#else  // TVK_NO_BLOCK_POOL: the sanitizers see every allocation.

int CBufferPool::Init() { return 0; }

bool CBufferPool::IsInitialised() { return false; }

void* CBufferPool::Take(size_t) { return nullptr; }

bool CBufferPool::Release(void*) { return false; }

void* CBufferPool::GetBlock(int) { return nullptr; }

#endif

}  // namespace tvk

#ifndef TVK_NO_BLOCK_POOL

// Pool blocks go back to the pool; everything else was allocated by the run
// time's operator new, which takes its memory from malloc.
void operator delete(void* pointer) noexcept
{
    if (pointer && !tvk::CBufferPool::Release(pointer)) std::free(pointer);
}

void operator delete[](void* pointer) noexcept { operator delete(pointer); }

void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }

void operator delete[](void* pointer, size_t) noexcept { operator delete(pointer); }

void operator delete(void* pointer, const std::nothrow_t&) noexcept { operator delete(pointer); }

void operator delete[](void* pointer, const std::nothrow_t&) noexcept { operator delete(pointer); }

#endif
