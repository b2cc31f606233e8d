/*
 * Keeps the application's two version texts in file-level strings under one mutex, and the
 * device's description in a single shared object under its own. Getters return copies made under
 * the lock, so a caller's text does not change when a setter runs later. The reset functions put
 * the built-in defaults back.
 */
#include "platform/core/Device.h"

#include "platform/core/Text.h"

namespace pf {

namespace {
std::mutex gBundleMutex;
constexpr const char* kShortVersion = "3.7";
constexpr const char* kBuildVersion = "37";
std::string gShortVersion = kShortVersion;
std::string gBuildVersion = kBuildVersion;
}  // namespace

std::string Bundle::shortVersion() {
    std::lock_guard lock(gBundleMutex);
    return gShortVersion;
}

std::string Bundle::buildVersion() {
    std::lock_guard lock(gBundleMutex);
    return gBuildVersion;
}

void Bundle::setShortVersion(const std::string& v) {
    std::lock_guard lock(gBundleMutex);
    gShortVersion = v;
}

void Bundle::setBuildVersion(const std::string& v) {
    std::lock_guard lock(gBundleMutex);
    gBuildVersion = v;
}

void Bundle::resetForTesting() {
    std::lock_guard lock(gBundleMutex);
    gShortVersion = kShortVersion;
    gBuildVersion = kBuildVersion;
}

// The object is made on the first call, and its constructor fills in the defaults, so no reset is
// needed before the first read.
Device& Device::current() {
    static Device instance;
    return instance;
}

void Device::resetForTesting() {
    Device& d = current();
    std::lock_guard lock(d.mutex_);
    d.resetLocked();
}

// Expects mutex_ to be held, as resetForTesting() does; the constructor calls it without the lock
// because no other thread can reach the object yet. The number is derived from the text, so
// "8.1.2" must be stored first.
void Device::resetLocked() {
    systemVersion_ = "8.1.2";
    systemVersionFloat_ = Text::floatValue(systemVersion_);
    machineModel_ = "iPhone7,2";
    model_ = "iPhone";
    name_ = "iPhone";
}

std::string Device::systemVersion() const {
    std::lock_guard lock(mutex_);
    return systemVersion_;
}

void Device::setSystemVersion(const std::string& v) {
    std::lock_guard lock(mutex_);
    systemVersion_ = v;
    // Updated under the same lock as the text, so no reader finds a new version text beside an old
    // number.
    systemVersionFloat_ = Text::floatValue(v);
}

float Device::systemVersionFloat() const {
    std::lock_guard lock(mutex_);
    return systemVersionFloat_;
}

std::string Device::machineModel() const {
    std::lock_guard lock(mutex_);
    return machineModel_;
}

void Device::setMachineModel(const std::string& v) {
    std::lock_guard lock(mutex_);
    machineModel_ = v;
}

std::string Device::model() const {
    std::lock_guard lock(mutex_);
    return model_;
}

void Device::setModel(const std::string& v) {
    std::lock_guard lock(mutex_);
    model_ = v;
}

std::string Device::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

void Device::setName(const std::string& v) {
    std::lock_guard lock(mutex_);
    name_ = v;
}

}  // namespace pf
