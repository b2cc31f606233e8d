#include "platform/core/SmallBlockAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/core/Sanitizers.h"

namespace pf::small_blocks {

namespace {

#if YH_ADDRESS_SANITIZER
constexpr bool kFromHeap = true;
#else
constexpr bool kFromHeap = false;
#endif

// Blocks are handed out in steps of this many bytes, which keeps every block aligned for
// any member type.
constexpr std::size_t kStep = 16;
// A chunk's count starts at kBias and loses one for every block given back. Its thread adds
// the blocks it took when it leaves the chunk (kBias less that many are taken off), so the
// count reaches zero exactly when the chunk is left and every block in it is back.
constexpr std::int64_t kBias = std::int64_t{1} << 40;

struct alignas(64) Chunk {
    std::atomic<std::int64_t> count{kBias};
};
static_assert(sizeof(Chunk) % kStep == 0);

std::atomic<std::size_t> gChunksHeld{0};

// Emptied chunks are kept, up to kSpareChunks, for the next chunk any thread starts: a thread
// reading reply after reply fills the same few chunks, whose pages are resident and cached,
// instead of asking the heap for fresh aligned memory each time. After a large reply is let
// go the heap hands its top back to the system, and every page of a fresh chunk taken from
// there is a page fault again.
constexpr std::size_t kSpareChunks = 8;
constexpr std::size_t kPageBytes = 4096;
std::mutex gSpareLock;
void* gSpare[kSpareChunks];
std::size_t gSpareCount = 0;

void release(Chunk* chunk) {
    chunk->~Chunk();
    gChunksHeld.fetch_sub(1, std::memory_order_relaxed);
    {
        const std::lock_guard<std::mutex> lock(gSpareLock);
        if (gSpareCount < kSpareChunks) {
            gSpare[gSpareCount++] = chunk;
            return;
        }
    }
    std::free(chunk);
}

void* newChunkMemory() {
    {
        const std::lock_guard<std::mutex> lock(gSpareLock);
        if (gSpareCount > 0) return gSpare[--gSpareCount];
    }
    return std::aligned_alloc(kChunkBytes, kChunkBytes);
}

// The thread's chunk being filled. Trivially destroyed, so that a block taken while the
// thread ends still finds it; Leaver leaves the chunk with the thread.
struct Filling {
    Chunk* chunk = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    std::int64_t taken = 0;
};
thread_local Filling tFilling;
thread_local bool tFillingOpen = false;
thread_local bool tFillingClosed = false;

void leave(Filling& f) {
    if (!f.chunk) return;
    const std::int64_t untaken = kBias - f.taken;
    if (f.chunk->count.fetch_sub(untaken, std::memory_order_acq_rel) == untaken) release(f.chunk);
    f = Filling{};
}

struct Leaver {
    ~Leaver() {
        leave(tFilling);
        tFillingClosed = true;
    }
};

void startChunk(Filling& f) {
    void* memory = newChunkMemory();
    if (!memory) throw std::bad_alloc();
    gChunksHeld.fetch_add(1, std::memory_order_relaxed);
    // Every page of the chunk is touched now, by the work that asked for it: a large reply
    // ends with its thread's chunk only partly filled, and its untouched pages would be the
    // page faults of whatever small reply the thread reads next.
    for (std::size_t at = kPageBytes; at < kChunkBytes; at += kPageBytes) static_cast<volatile char*>(memory)[at] = 0;
    f.chunk = new (memory) Chunk();
    f.next = static_cast<char*>(memory) + sizeof(Chunk);
    f.end = static_cast<char*>(memory) + kChunkBytes;
    f.taken = 0;
}

std::size_t rounded(std::size_t bytes) { return (bytes + kStep - 1) & ~(kStep - 1); }

}  // namespace

void* take(std::size_t bytes) {
    if (kFromHeap || bytes > kLargestBlock) return ::operator new(bytes);
    bytes = rounded(bytes);
    Filling& f = tFilling;
    if (static_cast<std::size_t>(f.end - f.next) < bytes) {
        if (tFillingClosed) {
            // The thread is ending and its chunk is left: the block gets a chunk of its own.
            Filling own;
            startChunk(own);
            void* block = own.next;
            own.taken = 1;
            leave(own);
            return block;
        }
        if (!tFillingOpen) {
            static thread_local Leaver leaver;
            (void)leaver;
            tFillingOpen = true;
        }
        leave(f);
        startChunk(f);
    }
    void* block = f.next;
    f.next += bytes;
    ++f.taken;
    return block;
}

void give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (kFromHeap || bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkBytes - 1));
    if (chunk->count.fetch_sub(1, std::memory_order_acq_rel) == 1) release(chunk);
}

// Emptied chunks kept for reuse are not counted: they hold no block.
std::size_t chunksHeld() { return gChunksHeld.load(std::memory_order_relaxed); }

}  // namespace pf::small_blocks
