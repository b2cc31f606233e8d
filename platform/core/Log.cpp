/*
 * Writes lines to standard error and, while capturing, also stores them; one mutex guards the
 * flags and the stored lines. Quiet mode silences the console only, so capture still works.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace pf {

namespace {
std::mutex gLogMutex;
bool gCapturing = false;
bool gQuiet = false;
std::vector<std::string> gLines;
}  // namespace

void Log::write(const std::string& line) {
    std::lock_guard lock(gLogMutex);
    if (gCapturing) gLines.push_back(line);
    if (!gQuiet) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::startCapture() {
    std::lock_guard lock(gLogMutex);
    gCapturing = true;
    gLines.clear();
}

// Hands the lines over by moving them out; startCapture() clears the list before it is used again.
std::vector<std::string> Log::stopCapture() {
    std::lock_guard lock(gLogMutex);
    gCapturing = false;
    return std::move(gLines);
}

void Log::setQuiet(bool quiet) {
    std::lock_guard lock(gLogMutex);
    gQuiet = quiet;
}

}  // namespace pf
