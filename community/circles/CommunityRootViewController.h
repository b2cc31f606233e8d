#pragma once
// The community tab root (tab 社区): my circles, recommended circles and topics.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty list and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class CommunityRootViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "社区";
    CommunityRootViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "CommunityRootViewController"; }
    void viewDidLoad() override;
    // Shows the shell's custom tab bar again after the base hid it.
    void viewWillAppear(bool animated) override;

};
