#pragma once
// 图文咨询: the member's written consultation with the doctors' desk. The history comes in
// pages of five, newest first, each page landing above the rows shown, which stay where they
// are on the screen (pull down for older messages; pull up for the newest page again); the
// member's own messages are added at the foot. With the input bar the member puts a first question (a text or a picture)
// when no consultation is open, and follow-ups into the open one; 结束咨询 ends it, after
// which the screen is read-only and offers the evaluation row (去评价).
//
// The consultation outlives the screen: its number under "Doctor_ZXBH", its state under
// "isConsulting" ("1" none open) and the member it belongs to under "local_HYBH", and for
// the running process in UVSingleTon. Opened from the consultation list the screen shows
// that consultation read-only (isInputViewHidden) and, when not yet evaluated, the
// evaluation row.
//
// Texts, questions, pictures and ends are sent only for a signed-in member (else the
// sign-in screen opens). Replies that come after the screen has gone change nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consultation/ConsultRows.h"
#include "consultation/QRBInputFunctionView.h"
#include "consultation/QRBMessageFrame.h"
#include "consultation/QRBMessageTableViewCell.h"
#include "consultation/ViewController.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

// Told when the evaluation of a consultation opened from the consultation list has been
// answered.
namespace doctor_calls {
struct ConsultHistory;
struct HistoryMessage;
struct OpenedConsultation;
}  // namespace doctor_calls

class ChangeEvalutionStateDelegate {
public:
    virtual ~ChangeEvalutionStateDelegate() = default;
    virtual void changeEvalutionState() {}
};

class QRBConsultDoctorViewController : public QRBCustomNavigationViewController,
                                       public pf::ScrollViewDelegate,
                                       public QRBInputFunctionViewDelegate,
                                       public QRBMessageTableViewCellDelegate,
                                       public EvalutionSuccessDelegate {
public:
    static constexpr const char* kTitle = "图文咨询";
    static constexpr const char* kEndTitle = "结束咨询";
    static constexpr std::int64_t kPageSize = 5;
    using History = PagedList<std::shared_ptr<QRBMessageFrame>>;

    QRBConsultDoctorViewController();
    ~QRBConsultDoctorViewController() override;
    std::string className() const override { return "QRBConsultDoctorViewController"; }

    // ---- set by the opener before the screen shows ----
    const std::string& doctorZXBH() const { return doctorZXBH_; }
    void setDoctorZXBH(const std::string& v) { doctorZXBH_ = v; }
    int isConsulting() const { return isConsulting_; }
    void setIsConsulting(int v) { isConsulting_ = v; }
    bool isInputViewHidden() const { return isInputViewHidden_; }
    void setIsInputViewHidden(bool v) { isInputViewHidden_ = v; }
    void setPreviousTime(const std::optional<std::string>& v) {
        timeline_.previous.reset();
        if (v) timeline_.previous.emplace(QRBMessageObject::readTime(v));
    }
    void setEvaluateButtonText(const std::string& v) { evaluateButtonText_ = v; }
    void setStateDelegate(ChangeEvalutionStateDelegate* d) { stateDelegate_.set(d); }
    // The doctor who answered the consultation, where the opener knows him (a row of my
    // consultations); else 去评价 looks him up in the member's list of consultations.
    void setDoctorYSBH(const std::string& v) { doctorYSBH_ = v; }

    const std::vector<std::shared_ptr<QRBMessageFrame>>& dataSource() const;
    const std::shared_ptr<QRBInputFunctionView>& inputBar() const { return IFView_; }
    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }
    // A history page has been asked and not yet answered.
    bool isLoadingHistory() const { return list_ && list_->loading(); }

    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void rightBarButtonClick(pf::Button& button) override;

    void scrollViewWillBeginDragging(pf::ScrollView&) override;

    void sendMessage(QRBInputFunctionView& bar, const std::string& text) override;
    void sendPicture(QRBInputFunctionView& bar, std::shared_ptr<pf::Image> picture) override;
    void ChangeFrame(QRBInputFunctionView& bar, double changeTime) override;
    void headImageDidClick(QRBMessageTableViewCell& cell, std::int64_t userFrom) override;
    void dealEvaluateClick(QRBMessageTableViewCell& cell, pf::Button& evaluateButton) override;
    pf::View* editingView() override { return view().get(); }
    void evalutionSuccess() override;

private:
    void buildViews() override;
    void render() override;

    // ---- history ----
    void makeList(pf::Rect frame);
    void askHistory(int page, ServiceCallback<History::Page> answer);
    // Fetches the pictures of a history page's reply (the main thread turning meanwhile),
    // then reads it.
    void historyArrived(int page, ServiceResult<doctor_calls::ConsultHistory> result,
                        ServiceCallback<History::Page> answer);
    // Reads a history page's reply, does what it says to the screen and the stored
    // consultation, and hands the list its rows (or leaves the rows as they are).
    void historyAnswered(int page, const ServiceResult<doctor_calls::ConsultHistory>& result,
                         const ServiceCallback<History::Page>& answer,
                         const consult_rows::Pictures& pictures);
    void historyFailed(const std::string& text);
    void rowTapped();
    void showDoctorTipMessage();
    void creatGoToEvaluateButton();
    void hideInputViewChangeTableViewF();
    void removeEndButton();

    // ---- rows ----
    // A row from a message dictionary, with the time-label rule; advances previousTime
    // when it shows its label (unless told not to).
    std::shared_ptr<QRBMessageFrame> buildRow(const pf::Dict& d, std::shared_ptr<pf::Image> picture = nullptr,
                                              bool advancesTime = true);
    pf::Dict memberMessage(pf::Dict d) const;
    void append(std::shared_ptr<QRBMessageFrame> row);
    // A history page's rows, top to bottom.
    std::vector<std::shared_ptr<QRBMessageFrame>> pageRows(const std::vector<doctor_calls::HistoryMessage>& items,
                                                           bool storesNumber,
                                                           const consult_rows::Pictures& pictures);

    // ---- sending and ending ----
    void addSpecifiedItem(pf::Dict d, std::shared_ptr<pf::Image> picture);
    void addPictureItem(pf::Dict d, std::shared_ptr<pf::Image> picture);
    void firstQuestionAnswered(const ServiceResult<doctor_calls::OpenedConsultation>& result,
                               std::shared_ptr<QRBMessageFrame> row, bool picture);
    void endConfirmed();
    void openEvaluation();
    std::optional<std::string> memberOrSignIn();

    // ---- layout ----
    void setTableHeight(double height);
    void lowerInputBar(double duration);
    void tableViewScrollToBottom();
    void keyboardChange(const pf::Notification& note, bool showing);

    std::string doctorZXBH_;
    int isConsulting_ = 0;
    bool isInputViewHidden_ = false;
    consult_rows::Timeline timeline_;
    std::string evaluateButtonText_;
    pf::DelegateRef<ChangeEvalutionStateDelegate> stateDelegate_;
    std::string doctorYSBH_;
    bool lookingForDoctor_ = false;

    std::int64_t recordCount_ = 0, isWorking_ = 0;
    // The newest page asked again (pulled up) since the first load.
    int footNum_ = 0;
    bool historyAsked_ = false;
    std::shared_ptr<History> list_;
    std::shared_ptr<QRBInputFunctionView> IFView_;
    pf::WeakHandles handles_{this};
};
