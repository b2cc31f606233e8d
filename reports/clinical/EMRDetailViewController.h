#pragma once
// One medical record of a hospital visit (电子病历详情): a header card with the patient's
// name, age and sex, the record's sections as titled texts, and a footer with the doctor
// and the record date.
//
// The timeline sets HYBH, YYBH, JZBH, CXMM, BGBH, name, gender, age, qin and CXZH before the
// push. A partner-system record (qin "qin") is read from the cached detail of its row
// (YYBH, CXZH, HYBH) and always shows its seven sections; no request is sent. Any other
// record is asked from the medical-record service each time the screen opens: its entries
// become the rows; a lost sign-in shows the server's message and signs out; no reply shows
// "网络不给力". A reply for a closed screen is dropped.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "reports/clinical/EMRDetailRows.h"
#include "screens/QRBCustomNavigationViewController.h"

class EMRDetailViewController : public QRBCustomNavigationViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "电子病历详情";
    static constexpr double kHeaderHeight = 74, kFooterHeight = 77;

    EMRDetailViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "EMRDetailViewController"; }

    const std::string& HYBH() const { return HYBH_; }
    void setHYBH(std::string v) { HYBH_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }
    const std::string& JZBH() const { return JZBH_; }
    void setJZBH(std::string v) { JZBH_ = std::move(v); }
    const std::string& CXMM() const { return CXMM_; }
    void setCXMM(std::string v) { CXMM_ = std::move(v); }
    const std::string& BGBH() const { return BGBH_; }
    void setBGBH(std::string v) { BGBH_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& gender() const { return gender_; }
    void setGender(std::string v) { gender_ = std::move(v); }
    const std::string& age() const { return age_; }
    void setAge(std::string v) { age_ = std::move(v); }
    const std::string& qin() const { return qin_; }
    void setQin(std::string v) { qin_ = std::move(v); }
    const std::string& CXZH() const { return CXZH_; }
    void setCXZH(std::string v) { CXZH_ = std::move(v); }

    const std::vector<EMRDetailModel>& dataArray() const { return dataArray_; }
    const std::string& doctorStr() const { return doctorStr_; }
    const std::string& checkTimeStr() const { return checkTimeStr_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

    // The age number the header shows: the text before its first "岁", or all of it.
    static std::string ageNumber(const std::string& age);

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override;
    double heightForHeader(pf::TableView&, int) override { return kHeaderHeight; }
    double heightForFooter(pf::TableView&, int) override { return kFooterHeight; }
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int) override { return createTitleView(); }
    std::shared_ptr<pf::View> viewForFooter(pf::TableView&, int) override { return createfooter(); }

protected:
    void buildViews() override;

private:
    void supportingData();
    std::shared_ptr<pf::View> createTitleView() const;
    std::shared_ptr<pf::View> createfooter() const;

    std::string HYBH_, YYBH_, JZBH_, CXMM_, BGBH_, name_, gender_, age_, qin_, CXZH_;
    std::vector<EMRDetailModel> dataArray_;
    std::string doctorStr_, checkTimeStr_;
    std::shared_ptr<pf::TableView> tableView_;
    pf::WeakHandles handles_{this};
};
