#pragma once
// The customer-service hotline as the personal centre and the about page show and dial it:
// the number as set (with its dashes), and "tel://" followed by its digits alone.
#include <string>

class ServiceHotline {
public:
    static std::string number();
    static std::string dialAddress();
    // Asks the application object to call the number (true when it could).
    static bool dial();
};
