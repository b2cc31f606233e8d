#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Sanitizers.h"
#include "platform/core/SmallBlockAllocator.h"
#include "platform/core/Value.h"

using namespace pf;

namespace {

#if YH_ADDRESS_SANITIZER
constexpr bool kChunked = false;
#else
constexpr bool kChunked = true;
#endif

// Records the size of a reply's, made on a thread of their own that ends before they are used.
std::vector<Value> recordsMadeOnAnotherThread(int count) {
    std::vector<Value> records;
    std::thread([&] {
        for (int i = 0; i < count; ++i) {
            Dict d;
            d.set("CYBH", Value(std::to_string(i)));
            d.set("CYMC", Value("家庭成员" + std::to_string(i)));
            d.set("BZ", Value(std::string(40, 'x')));
            records.emplace_back(std::move(d));
        }
    }).join();
    return records;
}

}  // namespace

TEST(SmallBlockAllocatorTest, ChunksGoBackWhenTheirLastBlockIsGivenBackFromAnyThread) {
    const std::size_t before = small_blocks::chunksHeld();
    std::vector<Value> records = recordsMadeOnAnotherThread(5000);
    if (kChunked) {
        EXPECT_GT(small_blocks::chunksHeld(), before + 10);
    }
    for (int i : {0, 2500, 4999}) {
        EXPECT_EQ(records[static_cast<std::size_t>(i)].text("CYBH"), std::to_string(i));
        EXPECT_EQ(records[static_cast<std::size_t>(i)].text("CYMC"), "家庭成员" + std::to_string(i));
    }
    // Handed on and dropped by a third thread: the maker has ended, and every chunk goes back.
    std::thread([moved = std::move(records)]() mutable { moved.clear(); }).join();
    EXPECT_EQ(small_blocks::chunksHeld(), before);
}

TEST(SmallBlockAllocatorTest, ASurvivorKeepsOnlyItsOwnChunk) {
    const std::size_t before = small_blocks::chunksHeld();
    std::vector<Value> records = recordsMadeOnAnotherThread(5000);
    Value kept = records[1234];
    records.clear();
    EXPECT_EQ(small_blocks::chunksHeld(), before + (kChunked ? 1 : 0));
    EXPECT_EQ(kept.text("CYBH"), "1234");

    // A copy that is changed is a block of its own; the survivor's chunk goes with it.
    Value changed = kept;
    changed.dict()->set("GX", Value("父亲"));
    kept = Value();
    EXPECT_EQ(changed.text("CYBH"), "1234");
    EXPECT_EQ(changed.text("GX"), "父亲");
    changed = Value();
    // This thread's own chunk (the changed copy's) stays while the thread fills it.
    EXPECT_LE(small_blocks::chunksHeld(), before + (kChunked ? 1 : 0));
}
