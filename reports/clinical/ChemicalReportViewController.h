#pragma once
// 化验单详情, one hospital lab sheet: a header card with the patient's sex, name, examining
// doctor, age and date, and under it the sheet's items with their results, reference ranges
// and units. The opener sets HYBH (the account), YYBH (the hospital), JYDH (the sheet's
// number) and CXMM (its query password) before pushing it.
//
// The sheet is asked of the lab-sheet service each time the screen opens (the password
// travels only inside a digest with the request's own random tag). A reply is shown and
// kept as the cached detail of the sheet's row in the report store (a sheet without a row
// is shown, not kept); no reply shows "网络不给力" and the cached copy when there is one; a
// lost sign-in shows the server's message and signs out. Tapping an item's name opens its
// interpretation. The back button leaves for the root of the stack.
//
// A reply arriving after the member left still writes the cache.
#include <memory>
#include <string>

#include "reports/clinical/ClinicalCalls.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "records/EntryItems.h"
#include "records/SendDataToController.h"
#include "doors/ReadingDoors.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/ExpandItemView.h"
#include "screens/ExpandReadTopView.h"

class ChemicalReportViewController : public QRBCustomNavigationViewController, public SendDataToController {
public:
    static constexpr const char* kTitle = "化验单详情";
    // The report read while no one is signed in, and its member number.
    static constexpr const char* kDemoPublishID = "NL718850484439755152";
    static constexpr const char* kDemoMember = "JW753340744700503144";
    static constexpr double kHeaderHeight = 90, kHeaderSide = 5, kListGap = 2;

    ChemicalReportViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "ChemicalReportViewController"; }

    const std::string& HYBH() const { return HYBH_; }
    void setHYBH(std::string v) { HYBH_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }
    const std::string& JYDH() const { return JYDH_; }
    void setJYDH(std::string v) { JYDH_ = std::move(v); }
    const std::string& CXMM() const { return CXMM_; }
    void setCXMM(std::string v) { CXMM_ = std::move(v); }

    const pf::Value& baseDict() const { return baseDict_; }
    const pf::Value& detailDict() const { return detailDict_; }
    const std::shared_ptr<ExpandReadTopView>& topView() const { return topView_; }
    // The item table (the report entry's ExpandReportItemView).
    const std::shared_ptr<ExpandReportItemView>& itemView() const { return itemView_; }

    // The back button: to the root of the stack.
    void leftBarButtonClick(pf::Button& button) override;
    // A tapped item name: its interpretation.
    void sendDataToController(const std::string& name) override;

protected:
    void buildViews() override;

private:
    void getData();
    void showSheet(const clinical_calls::LabSheet& sheet);
    void createTopView();
    void createItemResultView();

    std::string HYBH_, YYBH_, JYDH_, CXMM_;
    pf::Value baseDict_, detailDict_;
    clinical_calls::LabSheetHead head_;
    std::string kind_;
    std::vector<LabSheetItem> items_;
    std::shared_ptr<ExpandReadTopView> topView_;
    std::shared_ptr<ExpandReportItemView> itemView_;
    pf::WeakHandles handles_{this};
};
