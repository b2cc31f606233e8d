#pragma once
// The list and component driver (drivers/ListDriver.h) in the tests' namespace.
#include "drivers/ListDriver.h"
#include "tests/support/UiDriver.h"
