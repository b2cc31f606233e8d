#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace pf {

namespace {
std::mutex gMutex;
bool gCapturing = false;
bool gQuiet = false;
std::vector<std::string> gLines;
}  // namespace

void Log::write(const std::string& line) {
    std::lock_guard lock(gMutex);
    if (gCapturing) gLines.push_back(line);
    if (!gQuiet) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::startCapture() {
    std::lock_guard lock(gMutex);
    gCapturing = true;
    gLines.clear();
}

std::vector<std::string> Log::stopCapture() {
    std::lock_guard lock(gMutex);
    gCapturing = false;
    return std::move(gLines);
}

void Log::setQuiet(bool quiet) {
    std::lock_guard lock(gMutex);
    gQuiet = quiet;
}

}  // namespace pf
