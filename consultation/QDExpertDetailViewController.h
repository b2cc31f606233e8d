#pragma once
// The page of one doctor. Over a picture band (transparent at first, opaque as the page
// scrolls 64 points) stand the back and menu buttons, and, after the first load, the
// doctor's photo and "name  title"; the photo shrinks beside the name alone once the page
// has scrolled past 30. Below, one table: the statistics row, the practice location, the
// speciality and the introduction (each folded to one line and opened by its arrow), the
// two services with their fees, and the newest reviews with "查看更多" to the full list.
//
// The opener sets `model` (the page reads its doctor number) and, to hear of follow
// changes, `collectDelegate` (held weakly). The detail is asked with the signed-in member's
// number, or the guest number for a visitor; each successful load replaces the record the
// rows, the menu, the share and the chat read. The photo, the name and the menu are built
// once, at the first successful load. Until then the table has no rows; a first load that
// fails (no reply, a refusal, a reply without its record) leaves a panel with its text and
// "重新加载" below the back button, besides the toast.
//
// An offered service opens the notice dialog; its 确定 starts the chat (图文咨询) or the
// phone road (电话咨询): signed in, the mobile number confirmed as this telephone's (or
// confirmed on the sheet), the booking on the server, then the call to the number it
// returns; a balance too low leads to the recharge screen 3 seconds after the alert.
// The menu follows or unfollows the doctor, shares him and opens the evaluation; following
// and evaluating need a signed-in member. Replies that arrive after the page closed change
// nothing.
#include <memory>
#include <string>

#include "consultation/DoctorReviewRows.h"
#include "records/QRBDoctorQuestionModel.h"
#include "consultation/ViewController.h"
#include "foundation/QDCollectDelegate.h"
#include "foundation/ui/QRBPointOutView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class DialogueAttentionView;
class DoctorAddButton;

class QDExpertDetailViewController : public QRBCustomNavigationViewController,
                                     public pf::TableViewDataSource,
                                     public pf::TableViewDelegate,
                                     public EvalutionSuccessDelegate,
                                     public QRBPointOutViewDelegate {
public:
    static constexpr const char* kTitle = "医生详情";
    static constexpr double kBandHeight = 64;

    QDExpertDetailViewController();
    std::string className() const override { return "QDExpertDetailViewController"; }
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<QRBDoctorQuestionModel>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBDoctorQuestionModel> m) { model_ = std::move(m); }
    std::shared_ptr<QDCollectDelegate> collectDelegate() const { return collectDelegate_.lock(); }
    void setCollectDelegate(std::weak_ptr<QDCollectDelegate> d) { collectDelegate_ = std::move(d); }
    // The record of the latest successful load; null before the first.
    const std::shared_ptr<QRBDoctorQuestionModel>& doctorModel() const { return doctorModel_; }

    // ---- views, for the screen's own tests ----
    pf::TableView* tableView() const { return tableView_.get(); }
    pf::ImageView* naviImageView() const { return naviImageView_.get(); }
    pf::Button* backButton() const { return backButton_.get(); }
    pf::Button* addButton() const { return addButton_.get(); }
    pf::ImageView* headImageView() const { return headImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::View* popView() const { return popView_.get(); }
    DoctorAddButton* collectButton() const { return collectButton_.get(); }
    DialogueAttentionView* attentionViewIfShown() const { return attentionView_.get(); }
    bool shanChanOpen() const { return shanChanOpen_; }
    bool jiejianOpen() const { return jiejianOpen_; }

    // ---- operations ----
    void downloadDoctorDetail();
    void backLastController();
    void goToCommentVC();
    void startConsultDoctor();
    void askDoctor();
    void togglePopView();
    void changeExpertCollectState();
    void didSelectShare();
    void evaluateDoctor();
    void evalutionSuccess() override;
    // "重新加载" on the failure panel.
    void refurbishValue() override;

    // ---- the table ----
    // None before the first record.
    int numberOfSections(pf::TableView&) override;
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForHeader(pf::TableView&, int section) override;
    double heightForFooter(pf::TableView&, int section) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;
    std::shared_ptr<pf::View> viewForFooter(pf::TableView&, int section) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    void scrollViewDidScroll(pf::ScrollView&) override;

private:
    void buildViews() override;
    void render() override;
    using Doctor = std::shared_ptr<QRBDoctorQuestionModel>;
    void detailArrived(const ServiceResult<Doctor>& result);
    void loadFailed(const std::string& text);
    void createPopView();
    void layOutHead(bool compact);
    void closePopView();
    void offerService(int row);
    DialogueAttentionView& attentionView();
    void dropAttentionView();
    std::string MemberConsulte();
    void phoneToDoctor(const std::string& number);
    void confirmThisPhone();
    // Books and dials; a booking that comes to nothing leaves the notice and the member on
    // the page, an answer without a verdict told as the doctor's service not offered.
    void consult();
    void shareWithTitleDoctor(const std::string& title, const std::string& webUrl);
    double textHeight(const std::string& text) const;
    bool askSignIn();

    std::shared_ptr<QRBDoctorQuestionModel> model_, doctorModel_;
    std::weak_ptr<QDCollectDelegate> collectDelegate_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::ImageView> naviImageView_, headImageView_;
    std::shared_ptr<pf::Button> backButton_, addButton_;
    std::shared_ptr<pf::Label> nameLabel_;
    std::shared_ptr<pf::View> popView_;
    std::shared_ptr<DoctorAddButton> collectButton_;
    std::shared_ptr<DialogueAttentionView> attentionView_;
    std::shared_ptr<QRBPointOutView> failureView_;
    DoctorReviewRows reviewRows_{0.8};  // the record's newest reviews
    bool shanChanOpen_ = false, jiejianOpen_ = false;
    bool collecting_ = false;
    bool scrolling_ = false;
    pf::WeakHandles handles_{this};
};
