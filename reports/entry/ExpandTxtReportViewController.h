#pragma once
// The template report entry "录报告". For editing a typed-in report the opener sets
// oldReportInfo (the report) and oldDataSource (its saved items that have a result, item
// number text -> item record with JGZ and FLMC); for a new report it sets person.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "family/PersonInfo.h"
#include "platform/core/Value.h"
#include "reports/archive/PersonPhysicalReportInfo.h"

class ExpandTxtReportViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "录报告";
    ExpandTxtReportViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "ExpandTxtReportViewController"; }
    void viewDidLoad() override;

    const std::shared_ptr<PersonInfo>& person() const { return person_; }
    void setPerson(std::shared_ptr<PersonInfo> v) { person_ = std::move(v); }
    const std::shared_ptr<PersonPhysicalReportInfo>& oldReportInfo() const { return oldReportInfo_; }
    void setOldReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { oldReportInfo_ = std::move(v); }
    const std::optional<pf::Dict>& oldDataSource() const { return oldDataSource_; }
    void setOldDataSource(std::optional<pf::Dict> v) { oldDataSource_ = std::move(v); }

private:
    std::shared_ptr<PersonInfo> person_;
    std::shared_ptr<PersonPhysicalReportInfo> oldReportInfo_;
    std::optional<pf::Dict> oldDataSource_;
};
