#pragma once
// The client identity ("OperationLog") the operator's services log with every call:
// "YHNL,<platform word>,<short version>,<device model>,<system version>,App Store,<member
// number>", read anew for every request; an absent value is written as "(null)" (before
// sign-in the member number is "(null)"). The blocking clients write the platform word
// "IOS", the asynchronous diet service "iOS".
#include <string>

class ClientIdentity {
public:
    static std::string operationLog(const std::string& platformWord = "IOS");
};
