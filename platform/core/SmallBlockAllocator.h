#pragma once
// Storage for the small blocks of dictionaries: their member lists and the shared blocks that
// values hold them in. Reading a reply makes and drops them by the thousand, and the heap's
// free lists are slow to take back that many blocks of the sizes of a record's members.
//
// Each thread takes its blocks from a chunk of its own, one after another, and a chunk goes
// back to the heap when the last block in it has been given back, from whatever thread. A
// block never moves and no room in a chunk is used twice: taking costs a pointer bump and
// giving one atomic decrement. A block that stays alive keeps its chunk (kChunkBytes) alive,
// so a survivor among many dropped blocks holds at most that much. Blocks larger than
// kLargestBlock come from the heap as usual.
//
// Under AddressSanitizer every block comes from the heap, so that it checks them one by one.
#include <cstddef>
#include <memory>
#include <utility>

namespace pf {

namespace small_blocks {
inline constexpr std::size_t kChunkBytes = std::size_t{32} << 10;
inline constexpr std::size_t kLargestBlock = 2048;

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;
// The chunks not yet back on the heap, of every thread (for tests).
std::size_t chunksHeld();
}  // namespace small_blocks

template <class T>
class SmallBlockAllocator {
public:
    using value_type = T;
    SmallBlockAllocator() = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= 16, "small blocks are aligned to 16 bytes");
        return static_cast<T*>(small_blocks::take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { small_blocks::give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};

// A shared object whose block (object and counts together) is a small block.
template <class T, class... Args>
std::shared_ptr<T> makeSmallShared(Args&&... args) {
    return std::allocate_shared<T>(SmallBlockAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace pf
