#pragma once
// The gene-report detail. The opener hands it the report's row dictionary (setInfoDict) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "platform/core/Value.h"

class GeneticPEViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "基因报告";
    GeneticPEViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "GeneticPEViewController"; }
    void viewDidLoad() override;

    const pf::Dict& infoDict() const { return infoDict_; }
    void setInfoDict(pf::Dict v) { infoDict_ = std::move(v); }

private:
    pf::Dict infoDict_;
};
