#pragma once
// "咨询", the consultation menu: an advertising picture (a tap opens the promotion-code page)
// over four rows, 免费咨询 (the free picture-text consultation, with the number of
// consultation messages), 医生咨询 (the hospital doctor list), 社区咨询 (the community circle
// "体检咨询") and 我的咨询 (the member's consultations).
//
// Each appearance asks the server for the number of consultation messages (type 23, with
// whatever member number is stored, also when signed out); a success shows it on the first
// row; a signed-in member whose count cannot be read is told so, the count shown staying.
// A tap while signed out opens the sign-in with return code "2". Signed in: the first row clears its count at once and opens the entry screen
// when "isConsulting" reads 1, else the open web consultation; the community row opens the
// circle at once when the community user is known, else asks the community server for it
// first (the network-failure text when that fails; nothing is kept then). The back button returns one screen
// when the readings pages opened the menu (isFromBloodPressure), else to the stack's root.
#include <memory>
#include <string>

#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QRBDoctorConsultViewController : public QRBCustomNavigationViewController,
                                       public pf::TableViewDataSource,
                                       public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "咨询";
    static constexpr double kRowHeight = 80;
    static constexpr double kBannerHeight = 140;

    QRBDoctorConsultViewController();
    std::string className() const override { return "QRBDoctorConsultViewController"; }
    void viewWillAppear(bool animated) override;

    int messageCount() const { return messageCount_; }
    void setMessageCount(int v) { messageCount_ = v; }
    bool isFromBloodPressure() const { return isFromBloodPressure_; }
    void setIsFromBloodPressure(bool v) { isFromBloodPressure_ = v; }
    pf::TableView* tableView() const { return tableView_.get(); }

    void leftBarButtonClick(pf::Button& button) override;

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

private:
    void buildViews() override;
    void render() override;
    void askMessageCount();
    void openCommunityCircle();
    void pushCircle(bool fetchedJustNow);

    int messageCount_ = 0;
    bool isFromBloodPressure_ = false;
    bool lookingUpCommunity_ = false;
    std::shared_ptr<pf::TableView> tableView_;
    pf::WeakHandles handles_{this};
};
