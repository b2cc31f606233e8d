#pragma once
// The list row that shows one doctor, in one of two layouts chosen when the row is made:
//   - type 0, the my-question row: photo, name and title, hospital, then the count, duration
//     and fee of one of the member's consultations and the buttons "删除记录" and
//     "去评价" / "已评价" (the latter while the integer value of dEvaluateStr is not 0);
//   - any other type, the doctor-list row: photo, name and department, hospital, the
//     speciality ("擅长:…") and two service badges, "  图文咨询 <n>人" and "  电话咨询 <n>次",
//     whose icons tell whether the service is offered (the flag is "Y" exactly).
// On a white card (10 in from the row's sides and top, corner radius 5) on the #EEEFF3 row.
// The photo loads from dHeadImgStr with "women.jpg" while it loads and when it fails. A
// fill sets every part its layout shows, so a reused row keeps nothing of its last doctor.
// The buttons tell the delegate (held weakly) which row's button was tapped; without a
// delegate a tap does nothing.
#include <memory>
#include <string>

#include "records/QRBDoctorQuestionModel.h"
#include "screens/QRBImgTextView.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class QRBMyQuestionTableViewCell;

class QRBMyQuestionTableViewCellDelegate {
public:
    virtual ~QRBMyQuestionTableViewCellDelegate() = default;
    virtual void deletapMethod(QRBMyQuestionTableViewCell& cell) { (void)cell; }
    virtual void evaluateMethod(QRBMyQuestionTableViewCell& cell) { (void)cell; }
};

class QRBMyQuestionTableViewCell : public pf::TableViewCell {
public:
    // The reuse identifier the doctor lists use.
    static constexpr const char* kDoctorListIdentifier = "cell_G";

    QRBMyQuestionTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier, int type);
    // The doctor-list row filled with a doctor: one the table has under kDoctorListIdentifier,
    // else made afresh (a list of another feature that shows the consultation's doctors).
    static std::shared_ptr<QRBMyQuestionTableViewCell> doctorListRow(pf::TableView& table,
                                                                     const QRBDoctorQuestionModel& doctor);
    std::string className() const override { return "QRBMyQuestionTableViewCell"; }

    void myQuestionModel(const QRBDoctorQuestionModel& model);
    void questionListModel(const QRBDoctorQuestionModel& model);

    QRBMyQuestionTableViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(std::weak_ptr<QRBMyQuestionTableViewCellDelegate> d) { delegate_.set(std::move(d)); }
    void setDelegate(QRBMyQuestionTableViewCellDelegate* d) { delegate_.set(d); }

    bool isDoctorListRow() const { return questionListView_ != nullptr; }
    pf::ImageView* dHeadImgView() const { return dHeadImgView_.get(); }
    QRBImgTextView* dNameAndDPositionImgTextView() const { return nameLine_.get(); }
    pf::Label* dAddressLbl() const { return dAddressLbl_.get(); }
    QRBImgTextView* beGoodAtImgTextView() const { return beGoodAt_.get(); }
    QRBImgTextView* questionCountTextView() const { return tuwenBadge_.get(); }
    QRBImgTextView* favourImgTextView() const { return teleBadge_.get(); }
    pf::Button* ddeleBtn() const { return ddeleBtn_.get(); }
    pf::Button* dEvaluateBtn() const { return dEvaluateBtn_.get(); }

    void layoutSubviews() override;

private:
    void buildMyQuestionArea();
    void buildQuestionListArea();
    void showPhoto(const QRBDoctorQuestionModel& model);

    std::shared_ptr<pf::View> backView_;
    std::shared_ptr<pf::ImageView> dHeadImgView_;
    std::shared_ptr<QRBImgTextView> nameLine_;
    std::shared_ptr<pf::Label> dAddressLbl_;
    std::shared_ptr<pf::View> dLineView_;
    // my-question row
    std::shared_ptr<pf::View> myQuestionView_;
    std::shared_ptr<pf::Label> dQuestionCountLbl_, dQuestionTimeLbl_, dQuestionMoneyLbl_;
    std::shared_ptr<pf::Button> ddeleBtn_, dEvaluateBtn_;
    // doctor-list row
    std::shared_ptr<pf::View> questionListView_;
    std::shared_ptr<QRBImgTextView> beGoodAt_, tuwenBadge_, teleBadge_;
    pf::DelegateRef<QRBMyQuestionTableViewCellDelegate> delegate_;
};
