// libFuzzer target: see tests/fuzz/FuzzEntries.h. Seeds in corpus/, found faults in reproducers/.
// The target opens screens that write into the stores of a scratch application home, and
// other subsystems' screens through their doors, installed as the start-up installs them;
// the main run loop goes by a virtual clock, as in the tests.
#include "app/InstallDoors.h"
#include "platform/core/RunLoop.h"
#include "tests/fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useScratchHome();
    app_doors::installAll();
    // Time moves only when an input is done with (see fuzz::selfTest).
    pf::RunLoop::main().useVirtualClock(1465956000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::selfTest(data, size);
    return 0;
}
