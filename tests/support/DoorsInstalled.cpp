// Linked into every test binary and benchmark: the subsystems' doors are installed before
// any test runs, as the application's start-up installs them.
#include "app/InstallDoors.h"

namespace {

const bool installed = [] {
    app_doors::installAll();
    return true;
}();

}  // namespace
