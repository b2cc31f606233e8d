#include "doors/Installed.h"

#include <cstdio>
#include <cstdlib>

namespace doors_kit {

void notInstalled(const char* which) {
    // Written straight to standard error: a quiet console must not hide why the program stops.
    std::fprintf(stderr, "%s: a door was used before the start-up installed the doors\n", which);
    std::abort();
}

}  // namespace doors_kit
