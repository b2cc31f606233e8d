#pragma once
// What the two hospital pickers share: which picker an opener pushes, the key the chosen
// hospital goes back under, and the outcome toasts.
#include <memory>
#include <optional>

#include "family/HospitalListRequest.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class HospitalPickers {
public:
    // The postal-area picker when the account has a usable postal code, else the province
    // picker; the province picker's return rule reads the same answer.
    static std::shared_ptr<pf::ViewController> pickerForOpener();
    // Stores the entry whole under "User_Selected_Hospital" and writes the defaults out.
    static void storeChoice(const pf::Value& hospital);
    // The toast of a failed or refused list (the mild network-failure text or the server's text).
    static void showFailure(pf::View& view, const HospitalListOutcome& outcome);
};
