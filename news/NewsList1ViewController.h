#pragma once
// The news tab root (tab 资讯): the category strip and news lists.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty list and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class NewsList1ViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "资讯";
    NewsList1ViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "NewsList1ViewController"; }
    void viewDidLoad() override;
    // Shows the shell's custom tab bar again after the base hid it.
    void viewWillAppear(bool animated) override;

};
