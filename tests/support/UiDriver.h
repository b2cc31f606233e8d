#pragma once
// The view-level driver (drivers/UiDriver.h) in the tests' namespace, and the fixture of a
// test with a key window of the device's screen size.
#include <memory>

#include "drivers/UiDriver.h"
#include "tests/support/AppTest.h"

namespace pf {
class Window;
}

namespace pf::test {

using namespace pf::driver;

class UiTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    Window& window() { return *window_; }

private:
    std::shared_ptr<Window> window_;
};

}  // namespace pf::test
