#include "platform/core/RunLoop.h"
#include "tools/Runner.h"

int main(int argc, char** argv) {
    const int status = runnerMain(argc, argv);
    pf::SerialQueue::stopProcessWide();
    return status;
}
