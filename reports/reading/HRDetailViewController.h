#pragma once
// The hospital exam report detail. The opener hands it the report's row dictionary (the report
// store's keys: HYBH, YYBH, BGBH, YYMC, TJRQ, YYJKDZ, ...) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"
#include "platform/core/Value.h"

class HRDetailViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "体检报告";
    HRDetailViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "HRDetailViewController"; }
    void viewDidLoad() override;

    const pf::Value& reportDict() const { return reportDict_; }
    void setReportDict(pf::Value v) { reportDict_ = std::move(v); }

private:
    pf::Value reportDict_;
};
