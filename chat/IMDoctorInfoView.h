#pragma once
// The doctor's header above the chat: the round photo (a placeholder until it loads), the
// name with a thin divider and the hospital beside it, and under the name two green badges,
// the department and the title. A missing text shows a row of X; a tap anywhere on the
// header tells the delegate, which opens the doctor's page.
#include <memory>

#include "doors/ConsultationDoors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace pf {
class ViewController;
}

class IMDoctorInfoView;

class IMDoctorInfoViewDelegate {
public:
    virtual ~IMDoctorInfoViewDelegate() = default;
    virtual void headerClicked(IMDoctorInfoView& header, const QRBDoctorQuestionModel& doctor) {
        (void)header, (void)doctor;
    }
};

class IMDoctorInfoView : public pf::View {
public:
    static constexpr double kHeight = 70;

    explicit IMDoctorInfoView(pf::Rect frame);
    std::string className() const override { return "IMDoctorInfoView"; }

    const std::shared_ptr<QRBDoctorQuestionModel>& model() const { return model_; }
    IMDoctorInfoViewDelegate* delegate() const { return delegate_; }
    void setDelegate(IMDoctorInfoViewDelegate* d) { delegate_ = d; }
    std::shared_ptr<pf::ViewController> superVC() const { return superVC_.lock(); }
    void setSuperVC(const std::shared_ptr<pf::ViewController>& vc) { superVC_ = vc; }

    pf::ImageView* headImgView() const { return head_.get(); }
    pf::Label* nameLabel() const { return name_.get(); }
    pf::ImageView* verLineView() const { return line_.get(); }
    pf::Label* hospitalLabel() const { return hospital_.get(); }
    pf::Label* keshiLabel() const { return keshi_.get(); }
    pf::Label* yishiLabel() const { return yishi_.get(); }

    // Keeps the record, loads the photo and fills the texts, then lays them out again.
    void showDoctorInfo(std::shared_ptr<QRBDoctorQuestionModel> doctor);
    void layoutSubviews() override;

private:
    void doctorHeadClick();

    std::shared_ptr<QRBDoctorQuestionModel> model_;
    IMDoctorInfoViewDelegate* delegate_ = nullptr;
    std::weak_ptr<pf::ViewController> superVC_;
    std::shared_ptr<pf::ImageView> head_, line_;
    std::shared_ptr<pf::Label> name_, hospital_, keshi_, yishi_;
};
