#pragma once
// One outpatient prescription (opened from a 门诊处方 row of the report home, which hands
// over the row): a patient card (name, doctor, department, age, sex, date), the clinical
// diagnosis, and the prescription card with its tab "处方" over the medicines and their
// total.
//
// The medicines are fetched once: a partner-system row (YYJKDZ "qin") asks the partner's
// medicine list (ZHID = YYBH, MZBH = DABH, CFBH = BGBH) and keeps nothing; any other asks
// GetCFDetail, keeps the reply's YPXXList as the row's stored copy (a reply without one
// leaves the stored copy as it was) and, without a reply, shows the stored copy with
// "网络不给力" (a refusal with the server's words). A reply that says the sign-in is lost
// shows nothing stored and signs the member out once, told once. A reply for a closed
// screen is dropped.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "reports/clinical/RecipelModel.h"
#include "reports/clinical/RecipelView.h"
#include "screens/QRBCustomNavigationViewController.h"

class RecipelDetailViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "电子病历详情";
    RecipelDetailViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "RecipelDetailViewController"; }

    const PrescriptionReport& report() const { return report_; }
    void setReport(PrescriptionReport report) { report_ = std::move(report); }

    const std::vector<RecipelModel>& dataArray() const { return dataArray_; }
    const std::shared_ptr<RecipelView>& recipelView() const { return recipelView_; }
    const std::vector<std::shared_ptr<pf::Button>>& tabs() const { return tabs_; }

protected:
    void buildViews() override;

private:
    void initSubView();
    void supportingData();
    void show();
    void initViewWithModel(const RecipelModel& model);
    void addRecipelTitle(const std::string& title);
    void titleButtonOnClick(pf::Button& button);
    void layOut();

    PrescriptionReport report_;
    std::vector<RecipelModel> dataArray_;
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> titleView_, diagnoseView_, recipelGounpView_;
    std::shared_ptr<pf::Label> nameLabel_, doctorNameLabel_, hospitalNameLabel_, ageLabel_, sexLabel_,
        recipelDateLabel_, contentLabel_;
    std::shared_ptr<pf::ImageView> sexImageView_;
    std::shared_ptr<pf::ScrollView> rightView_;
    std::vector<std::shared_ptr<pf::Button>> tabs_;
    std::shared_ptr<RecipelView> recipelView_;
    pf::WeakHandles handles_{this};
};
