// Linked into the screen kit's test binary, which holds no feature: every feature's doors
// are their recording fakes, installed before any test runs.
#include "tests/support/DoorFakeKit.h"

namespace {

const bool kAllFakesInstalled = [] {
    door_fakes::installAllFakes();
    return true;
}();

}  // namespace
