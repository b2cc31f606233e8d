#pragma once
// The prescription detail. The opener hands it the prescription's row dictionary (setSenderDict) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "platform/core/Value.h"

class RecipelDetailViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "处方详情";
    RecipelDetailViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "RecipelDetailViewController"; }
    void viewDidLoad() override;

    const pf::Dict& senderDict() const { return senderDict_; }
    void setSenderDict(pf::Dict v) { senderDict_ = std::move(v); }

private:
    pf::Dict senderDict_;
};
