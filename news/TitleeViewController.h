#pragma once
// A titled web page (a push's page, a message's page): made for an address, titled by the
// opener; with the push tag "push" its back button dismisses it instead of popping.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <optional>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class TitleeViewController : public QRBCustomNavigationViewController {
public:
    // The address gets "http://" when it names no scheme.
    static std::shared_ptr<TitleeViewController> initWIthURLString(const std::optional<std::string>& url);
    std::string className() const override { return "TitleeViewController"; }
    void viewDidLoad() override;
    void leftBarButtonClick(pf::Button& button) override;

    const std::string& urlString() const { return urlString_; }
    const std::optional<std::string>& pushTitle() const { return pushTitle_; }
    void setPushTitle(std::optional<std::string> t) {
        pushTitle_ = std::move(t);
        setTitle(pushTitle_);
    }
    const std::string& pushTag() const { return pushTag_; }
    void setPushTag(std::string t) { pushTag_ = std::move(t); }

private:
    std::string urlString_;
    std::optional<std::string> pushTitle_;
    std::string pushTag_;
};
