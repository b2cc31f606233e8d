// libFuzzer target: see tests/fuzz/FuzzEntries.h. Seeds in corpus/, found faults in reproducers/.
#include "tests/fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::soapNames(data, size);
    return 0;
}
