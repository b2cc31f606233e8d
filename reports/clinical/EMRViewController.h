#pragma once
// The medical records of one hospital query account on a timeline (电子病历): under the
// green strip " 就诊时间", a green line with a marker per year (newest year first) and,
// per record, a white card (record type and chief complaint) beside its month and day.
// A tap on a card opens the record's detail.
//
// The opener sets HYBH (the account), YYBH (hospital), CXZH (the query account: the
// opened row's number), CXMM (the stored password digest) and qin (the opened row's
// outside-service address). A partner-system record (qin "qin") is shown from the row's
// cached detail alone. Any other opening asks QueryDZBLByPWD: every record found is stored
// (a record found again is updated) and the reply's list becomes the opened row's cached
// detail; a refusal shows the server's message; no records shows the not-found message
// (the demo account's own) and returns to the root 2 seconds later; no reply shows the
// cached list, when there is one, with "网络不给力". A reply for a closed screen is dropped.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/EMRTimeline.h"
#include "screens/QRBCustomNavigationViewController.h"

class EMRItemView;

class EMRViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "电子病历";
    // The query account of the demo record.
    static constexpr const char* kDemoAccount = "797986154996";
    static constexpr const char* kDemoGone = "示范报告删除后不能重复添加";
    static constexpr const char* kNotFound = "没有查到报告，请确认输入的账号密码是否正确";
    // A long message stays this long.
    static constexpr double kLongToastSeconds = 3;
    // The partner marker of a row's outside-service address.
    static constexpr const char* kPartner = "qin";

    EMRViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "EMRViewController"; }

    const std::string& HYBH() const { return HYBH_; }
    void setHYBH(std::string v) { HYBH_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }
    const std::string& CXMM() const { return CXMM_; }
    void setCXMM(std::string v) { CXMM_ = std::move(v); }
    const std::string& CXZH() const { return CXZH_; }
    void setCXZH(std::string v) { CXZH_ = std::move(v); }
    const std::string& qin() const { return qin_; }
    void setQin(std::string v) { qin_ = std::move(v); }

    const std::vector<EMRYearGroup>& groups() const { return groups_; }
    const std::vector<std::shared_ptr<EMRItemView>>& cards() const { return cards_; }

protected:
    void buildViews() override;

private:
    void supportingData();
    void showReply(const clinical_calls::MedicalRecords& found);
    // The stored timeline, when there is one, and the failure told.
    void showCached(const std::string& failure);
    void showNothingFound();
    void initSubView();
    void itemViewOnClick(const EMRItemView& card);
    void longToast(const std::string& text);
    void goToRoot();

    std::string HYBH_, YYBH_, CXMM_, CXZH_, qin_;
    bool partner_ = false;
    std::vector<EMRYearGroup> groups_;
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> container_;
    std::vector<std::shared_ptr<EMRItemView>> cards_;
    pf::WeakHandles handles_{this};
};
