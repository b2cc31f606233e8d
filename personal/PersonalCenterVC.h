#pragma once
// The personal centre tab root (tab 我的): the member header and the entries of the personal centre.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty list and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/BasesViewController.h"

class PersonalCenterVC : public BasesViewController {
public:
    static constexpr const char* kTitle = "我的";
    PersonalCenterVC() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "PersonalCenterVC"; }
    void viewDidLoad() override;
    // Shows the shell's custom tab bar again after the base hid it.
    void viewWillAppear(bool animated) override;

};
