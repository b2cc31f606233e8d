#include "tools/Runner.h"

int main(int argc, char** argv) { return runnerMain(argc, argv); }
