#pragma once
// The console. Lines go to standard error; a test can capture them to check what was
// (and what was never) written.
#include <string>
#include <vector>

namespace pf {

class Log {
public:
    static void write(const std::string& line);
    static void startCapture();
    static std::vector<std::string> stopCapture();
    static void setQuiet(bool quiet);  // tests keep the console clean
};

}  // namespace pf
