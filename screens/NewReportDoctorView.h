#pragma once
// The doctor strip at the top of the report home, 120 high: a card per doctor the home hands
// over (photo, name, title), four cards to a page of a horizontally paging strip. The card
// at the tenth place and the last card are "更多医生" cards (the last doctor given is not
// shown), and so is a doctor whose name is empty. A tapped card goes to the strip's owner
// (DoctorStripDelegate), which opens the doctor's page or the doctor list. Until a load
// brings a doctor the strip shows the activity banner, which opens the activity page
// "活动详情" for anyone. A load of no doctors keeps the cards shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "records/QRBDoctorQuestionModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

// Told of a card tapped on the strip.
class DoctorStripDelegate {
public:
    virtual ~DoctorStripDelegate() = default;
    // The card's doctor, or null for a "更多医生" card.
    virtual void doctorStripChose(const std::shared_ptr<QRBDoctorQuestionModel>& doctor) = 0;
};

// One card of the strip (a plain view); a tap goes to `chose`.
class NewDoctorTableViewCell : public pf::View {
public:
    static constexpr const char* kMoreDoctors = "更多医生";
    explicit NewDoctorTableViewCell(std::function<void(const std::shared_ptr<QRBDoctorQuestionModel>&)> chose = {});
    std::string className() const override { return "NewDoctorTableViewCell"; }
    void loadDataWithModel(std::shared_ptr<QRBDoctorQuestionModel> model);
    const std::shared_ptr<QRBDoctorQuestionModel>& model() const { return model_; }
    pf::ImageView* headImageView() const { return headImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* doctorLabel() const { return doctorLabel_.get(); }
    void layoutSubviews() override;

private:
    void doctorDetail();
    std::shared_ptr<pf::ImageView> headImageView_;
    std::shared_ptr<pf::Label> nameLabel_, doctorLabel_;
    std::shared_ptr<QRBDoctorQuestionModel> model_;
    std::function<void(const std::shared_ptr<QRBDoctorQuestionModel>&)> chose_;
};

class NewReportDoctorView : public pf::View {
public:
    static constexpr double kHeight = 120;
    static constexpr const char* kActivityTitle = "活动详情";
    // On the operator's web host: the activity page and the banner's picture.
    static constexpr const char* kActivityPage = "hdzt.aspx";
    static constexpr const char* kBannerPicture = "hdzt/banner.png";

    NewReportDoctorView();
    std::string className() const override { return "NewReportDoctorView"; }

    // Replaces the doctors with these (an empty list keeps them) and builds the cards anew,
    // or the banner while there is no doctor.
    void loadDataWithArray(const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& doctors);

    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& dataSource() const { return dataSource_; }
    const std::vector<std::shared_ptr<NewDoctorTableViewCell>>& cards() const { return cards_; }
    pf::ScrollView* scrollView() const { return scrollView_.get(); }
    pf::ImageView* banner() const { return banner_.get(); }
    DoctorStripDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DoctorStripDelegate* d) { delegate_.set(d); }
    void layoutSubviews() override;

private:
    void createImageView();
    void chongzhi();
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> dataSource_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::View> containView_;
    std::vector<std::shared_ptr<NewDoctorTableViewCell>> cards_;
    std::shared_ptr<pf::ImageView> banner_;
    pf::DelegateRef<DoctorStripDelegate> delegate_;
};
