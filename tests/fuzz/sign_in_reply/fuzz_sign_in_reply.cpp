// libFuzzer target: see tests/fuzz/FuzzEntries.h. Seeds in corpus/, found faults in reproducers/.
// The target writes into the stores of a scratch application home.
#include "tests/fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useScratchHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::signInReply(data, size);
    return 0;
}
