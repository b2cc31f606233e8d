#pragma once
// The device's network address: the IPv4 address of the second interface that is up
// (the first is normally the loopback interface).
#include <string>

class DeviceNetWorkInfo {
public:
    // The address text; empty when fewer than two interfaces are up or the interface list
    // cannot be read. Not to be called from two threads at once.
    static std::string deviceIPAdress();
};
