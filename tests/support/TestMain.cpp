// The test binaries' entry: every test, then the process-wide queues stopped before the
// process's own objects are torn down, so that work a test left queued (a picture decode,
// say) never runs against objects already destroyed.
#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    pf::SerialQueue::stopProcessWide();
    return result;
}
