#pragma once
// "个人信息": the signed-in member's details (SignedInMember, read from the stored sign-in), and
// their changes, each saved with UpdateConsultorBaseInfo (the whole set of details again;
// SJHM, DZYX, QQHM, HYMM and XMM go empty, the service's "unchanged"):
//   - the photo (header photo: "拍照" or "从相册获取", uploaded with UploadPersonPhoto),
//   - the name (header name: a prompt; 2 to 16 letters, digits or Chinese characters; a
//     failed save puts the previous name back, stored and shown),
//   - the sex (the 男/女 switch),
//   - the birthday (three wheels; days a month does not have, 29 February of a common
//     year among them, are refused and the wheels stay open).
// Rows lead to the sign-in mobile change and the password change, show the city, and
// offer logout ("退出登录": asks, then signs out and returns to the root). A member who is
// not signed in gets the sign-in screen pushed over this one on each appearance.
#include <memory>
#include <optional>
#include <string>

#include "screens/BasesViewController.h"
#include "screens/OBView.h"
#include "account/PersonalInfoRules.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/QRBPOPView.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

class OBTopView;
namespace pf {
class ScrollView;
class TextSwitch;
}  // namespace pf

class PersonalInformation : public BasesViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate,
                            public pf::PickerViewDataSource,
                            public pf::PickerViewDelegate,
                            public pf::TextFieldDelegate,
                            public pf::ImagePickerControllerDelegate,
                            public pf::ActionSheetDelegate,
                            public OBViewDelegate,
                            public QRBPOPViewDelegate {
public:
    PersonalInformation() : BasesViewController(ScreenBar{.title = "个人信息", .stackBar = ScreenBar::StackBar::Shown}) {}
    static constexpr int kPickerTag = 600;

    std::string className() const override { return "PersonalInformation"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void chickbackbut();

    // ---- table ----
    int numberOfSections(pf::TableView&) override { return 3; }
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForHeader(pf::TableView&, int) override { return 10; }
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    // The 性别 row: a cell of its own holding the sex switch.
    std::shared_ptr<pf::TableViewCell> sexCell(pf::TableView&);

    // ---- header and name prompt ----
    void OBView_index_model(OBView& view, int index, const std::any& model) override;
    void btnClick(pf::Control& sender) override;
    void QRBPOPViewBtnClick(pf::Button& button) override;

    // ---- photo ----
    void gestureAction();
    void clickedButtonAtIndex(pf::ActionSheet&, int buttonIndex) override;
    void clickOnButWithTag(int index);
    void imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController& picker) override;
    static std::shared_ptr<pf::Image> imageWithImageSimple(const std::shared_ptr<pf::Image>& image, pf::Size size);
    void sendPhoto(const std::shared_ptr<pf::Image>& image);

    // ---- birthday ----
    void updataBirthday();
    void addBirthdayView();
    void chickokbut1();
    void chickcaclebut();
    int numberOfComponents(pf::PickerView&) override { return 3; }
    int numberOfRowsInComponent(pf::PickerView&, int component) override;
    std::optional<std::string> titleForRow(pf::PickerView&, int row, int component) override;
    void didSelectRow(pf::PickerView&, int row, int component) override;

    // ---- sex, save, logout ----
    void switchAction(pf::TextSwitch& sender);
    bool UpdateConsultorBaseInfo();
    void loginButtonAndResignedButtonChange();
    bool textFieldShouldBeginEditing(pf::TextField&) override;
    void resumeViews();

    // What the screen shows and holds (for its owner and tests).
    const SignedInMember& member() const { return member_; }
    OBTopView* topView() const { return leTopBackView_.get(); }
    pf::TableView* tableView() const { return inFormationTableView_.get(); }
    pf::PickerView* picker() const { return picker_.get(); }
    QRBPOPView* popview() const { return popview_.get(); }
    const std::string& errorString() const { return errorString_; }
    // The text refusing the last chosen birthday ("" while none is refused).
    const std::string& refusedDateText() const { return refusedDate_; }

private:
    void topLayOut();
    void addTopViewAndTableView();
    void reloadInfo();
    void storeInfo();
    void closePicker();

    SignedInMember member_;
    std::string userName_;
    std::optional<std::string> theSex_, result_;
    std::string errorString_;
    personalinfo::BirthdayWheels wheels_;
    double pickHight_ = 0;
    std::int64_t ViewDissCount_ = 0;
    std::string refusedDate_;

    std::shared_ptr<pf::ScrollView> backScrollView_;
    std::shared_ptr<OBTopView> leTopBackView_;
    std::shared_ptr<pf::TableView> inFormationTableView_;
    std::shared_ptr<pf::TextSwitch> testswich_;
    std::shared_ptr<QRBPOPView> popview_;
    std::shared_ptr<pf::View> bgview1_;
    std::shared_ptr<pf::PickerView> picker_;
    pf::WeakHandles handles_{this};
};
