#pragma once
// The screen-level driver (drivers/ScreenDriver.h) in the tests' namespace.
#include "drivers/ScreenDriver.h"
#include "tests/support/UiDriver.h"
