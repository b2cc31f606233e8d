#pragma once
// The template report entry (录报告). The opener sets person, the member the report is for, before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"
#include "family/PersonInfo.h"

class ExpandTxtReportViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "录报告";
    ExpandTxtReportViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "ExpandTxtReportViewController"; }
    void viewDidLoad() override;

    const std::shared_ptr<PersonInfo>& person() const { return person_; }
    void setPerson(std::shared_ptr<PersonInfo> v) { person_ = std::move(v); }

private:
    std::shared_ptr<PersonInfo> person_;
};
