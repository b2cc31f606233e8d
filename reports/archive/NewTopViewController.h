#pragma once
// 首页, the report home: the health archive of one family member on a timeline.
//
// Under the blue bar (the member cover button at the left, "悠衡家园", the "+" add button at
// the right) a strip switches between the archive (健康档案) and the latest messages
// (最新消息). The archive shows the doctor strip of the member's hospitals, then the member's
// newest blood-pressure and blood-sugar readings (the ideal values while he has none), then
// his reports of every kind, newest first. Signed out, the readings rows show the ideal
// values and a card under them invites the member to sign in; a sign-in begun here comes
// back to this home. The members, the rows and an open member panel are read again whenever
// the member store announces a change (after a sign-in the family arrives while the home is
// already in view). A sign-out, wherever it happens, takes the home back to its signed-out
// state at once: the screens opened from it close, the panel, popup and messages go, and no
// row opens until a member signs in again.
//
// What a member does here:
//   - the cover button: the side member panel to choose another family member (its
//     "修改" opens the member list in choose mode, "添加成员" the member list);
//     the list of that member shows at once and is downloaded again when his last download
//     is more than a day old. A download that fails leaves the list as it was and is told
//     (the server's words for a refusal); a late answer for a member no longer chosen is
//     dropped. A reply that says the sign-in is lost (the list's or the doctor strip's)
//     signs the member out once, told once.
//   - a report's kind icon: only the reports of that kind; the icon again: all rows.
//   - a long press on a report: "请选择操作" 删除 / 取消; 删除 deletes it on the server and,
//     once the server confirmed, on the phone; a failure is told and changes nothing.
//   - "+": the add-report popup (查报告, 拍报告, 录报告).
//   - 百科 (the book left of "+"): the encyclopedia hub.
//   - a row: the screen of its kind (readings, report detail, typed-in reading, lab sheet,
//     medical record, prescription, gene report, photographed report).
// The first time the home is loaded a guide points at the add button.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doors/FamilyDoors.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "reports/archive/CustomAddView.h"
#include "reports/archive/QDDeleteReportDelegate.h"
#include "reports/archive/ReportHomeModel.h"
#include "screens/IntroduceView.h"
#include "screens/LeftMemberView.h"
#include "screens/NewReportDoctorView.h"
#include "screens/NewCoverNaviButton.h"
#include "screens/QRBCustomNavigationViewController.h"

class HomeMessageList;

class NewTopViewController : public QRBCustomNavigationViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate,
                             public QDDeleteReportDelegate,
                             public CustomAddReportDelegate,
                             public pf::AlertViewDelegate,
                             public tapIntroduceViewProtocol,
                             public changeMemberDelegate,
                             public DoctorStripDelegate {
public:
    static constexpr const char* kTitle = "首页";
    NewTopViewController();
    ~NewTopViewController() override;
    std::string className() const override { return "NewTopViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Reads the chosen member's rows from the stores and shows them.
    void selectDataFromSQLDataBase();
    // The member switch's answer: the member at that position of the account's list.
    void selectMemberAtIndex(int index);
    // Shows the archive (false) or the latest messages (true).
    void showMessages(bool messages);

    // QDDeleteReportDelegate
    void changeReportType(const std::string& type) override;
    void deleteHealthReportWithModel(const ReportHomeRow& model) override;
    // CustomAddReportDelegate: a row of the add-report popup, or -1 for its close button.
    void hideReportView(int index) override;
    // The side member panel: a member chosen, "添加成员", "修改", or the backdrop tapped.
    void selectMemberWithRow(std::int64_t row) override;
    void addPerson() override;
    void editPerson() override;
    void hiddenSelf() override;
    LeftMemberView* memberPanel() const { return memberPanel_.get(); }
    // A card of the doctor strip: the sign-in first for a member not signed in (back here
    // after it), then the doctor's page, or the doctor list for "更多医生".
    void doctorStripChose(const std::shared_ptr<QRBDoctorQuestionModel>& doctor) override;
    NewReportDoctorView* doctorStrip() const { return doctorStrip_.get(); }
    // The first-use guide was tapped: it goes.
    void tapintroduceView(IntroduceView& overlay) override;

    // What the screen shows, for the ones that drive it.
    const std::vector<ReportHomeRow>& rows() const { return filter_ ? filtered_ : all_; }
    std::optional<std::string> filterKind() const { return filter_; }
    int selectedMemberIndex() const { return selected_; }
    const std::vector<std::shared_ptr<PersonInfo>>& members() const { return members_; }
    bool isSignedIn() const { return signedIn_; }
    bool isShowingMessages() const { return showingMessages_; }
    // Whether the red dot of 最新消息 shows (a doctor's message arrived since the last switch).
    bool showsMessageDot() const { return messageDot_ && !messageDot_->isHidden(); }
    pf::TableView* tableView() const { return table_.get(); }
    pf::TableView* messageTableView() const;
    pf::Button* addButton() const { return addButton_.get(); }
    // 百科 on the bar, left of the add button: the encyclopedia hub.
    pf::Button* encyclopediaButton() const { return encyclopediaButton_.get(); }
    pf::Button* doctorButton() const { return doctorButton_.get(); }
    NewCoverNaviButton* coverButton() const { return cover_.get(); }
    CustomAddView* addView() const { return addView_.get(); }

    // TableViewDataSource / TableViewDelegate
    int numberOfRows(pf::TableView&, int) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;
    // AlertViewDelegate: the delete question.
    void clickedButtonAtIndex(pf::AlertView&, int buttonIndex) override;

private:
    void buildViews() override;
    void buildSwitch();
    void render() override;
    void readSignInState();
    void chooseMember();
    // The side panel's names and report counts of the account's members.
    std::pair<std::vector<std::string>, std::vector<std::string>> panelLists() const;
    // The member signed out: back to the signed-out home, with nothing of his left in view.
    void memberSignedOut();
    // The stored members changed: read them again, with the rows, and the open panel.
    void membersDidChange();
    // The whole archive is due for a refresh (its stamp is more than a day old, or the account
    // holds nothing): every member's list is made due and the stamp renewed.
    void refreshWholeStoreIfDue();
    // After the holder's download: the name prompt over the home, for an empty archive.
    void offerNamePromptIfEmpty();
    // The chosen member's stored rows, then a refresh when they are stale and the doctor strip.
    void showMemberReports();
    // Answers still out for the member shown until now are dropped when they come.
    void dropPendingDownloads();
    void refreshIfStale();
    void refreshFromServer();
    void loadDoctors();
    void openRow(const ReportHomeRow& row);
    void openSignIn(const char* returnCode);
    const std::shared_ptr<PersonInfo>* selectedMember() const;
    std::vector<std::string> otherMemberIds() const;

    bool signedIn_ = false;
    std::optional<std::string> account_;
    std::vector<std::shared_ptr<PersonInfo>> members_;
    int selected_ = 0;
    // Every row of the member, and the rows of the kind filtered for while a filter is on.
    std::vector<ReportHomeRow> all_, filtered_;
    std::optional<std::string> filter_;
    bool showingMessages_ = false;
    bool refreshing_ = false;  // the chosen member's download is out
    std::optional<ReportHomeRow> pendingDelete_;
    std::optional<std::string> doctorsKey_;  // account and hospitals the strip was asked for

    std::shared_ptr<NewCoverNaviButton> cover_;
    std::shared_ptr<pf::Button> addButton_, archiveTab_, messagesTab_;
    std::shared_ptr<pf::Button> encyclopediaButton_, doctorButton_;
    std::shared_ptr<pf::View> tabIndicator_, messageDot_, signInCard_;
    std::shared_ptr<NewReportDoctorView> doctorStrip_;
    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<HomeMessageList> messages_;
    std::shared_ptr<CustomAddView> addView_;
    std::shared_ptr<pf::AlertView> alert_;
    std::shared_ptr<IntroduceView> introduce_;
    std::shared_ptr<LeftMemberView> memberPanel_;
    pf::WeakHandles handles_{this};
    pf::WeakHandles downloads_{this};  // the member choice a download belongs to
};
