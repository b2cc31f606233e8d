#pragma once
// Told the name of an item tapped in a report's item table (the lab sheet's screen hears of
// the items of the table the report entry makes for it).
#include <string>

class SendDataToController {
public:
    virtual ~SendDataToController() = default;
    virtual void sendDataToController(const std::string& name) { (void)name; }
};
