#pragma once
// The application bundle's version values and the device the application runs on (its
// screen is pf::Screen). Both are settable so that a test (or the tool) can play another device; tests start from the
// defaults below.
#include <mutex>
#include <string>


namespace pf {

class Bundle {
public:
    // The short version text ("3.7") and the build number text ("37").
    static std::string shortVersion();
    static std::string buildVersion();
    static void setShortVersion(const std::string& v);
    static void setBuildVersion(const std::string& v);
    static void resetForTesting();
};

class Device {
public:
    static Device& current();
    static void resetForTesting();

    // "8.1.2"; read as a number it is a single-precision 8.1.
    std::string systemVersion() const;
    void setSystemVersion(const std::string& v);
    float systemVersionFloat() const;

    std::string machineModel() const;  // "iPhone7,2"
    void setMachineModel(const std::string& v);
    std::string model() const;         // "iPhone"
    void setModel(const std::string& v);
    std::string name() const;
    void setName(const std::string& v);

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

private:
    Device() { resetLocked(); }
    void resetLocked();

    mutable std::mutex mutex_;
    std::string systemVersion_;
    float systemVersionFloat_ = 0;  // systemVersion_ read as a number, kept with it
    std::string machineModel_;
    std::string model_;
    std::string name_;
};

}  // namespace pf
