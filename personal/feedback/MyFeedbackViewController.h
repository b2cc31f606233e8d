#pragma once
// 用户反馈: the member's feedback to the operator and the operator's replies as a
// conversation, with an input bar at the foot. No sign-in is needed.
//
// Opening it asks for page 1 of the member's feedback (pages of 10): the rows fill the list
// in the order they came and the list shows its last row. A member without feedback sees
// the tip page (thanks, the operator's QQ group and 立即加入) above the input bar instead.
// Pulling the list down ("下拉加载更多反馈", "松开加载更多反馈", "正在加载反馈意见") asks
// for the next page when the last page was full and stands it above the rows shown (which
// stay where they are on the screen), as one block in the order it came (without records
// already shown: feedback sent meanwhile moves older records onto later pages); after a shorter page it says "没有更多反馈建议" and asks
// nothing. The page number moves on only when a page with rows arrives: after a failed or
// empty page the next pull asks for the same page again (after a failed first page, page 1).
//
// 提交 sends the typed text (nothing happens for an empty one): on success it becomes the
// last row, without a reply, the tip page goes and the input is emptied; after a failure the
// text stays for another try. Failures say "网络不给力哦", or the server's message.
//
// The list is asked for with the member number of the stored sign-in record (empty when
// there is none) and this installation's identifier (made at random the first time it is
// needed and kept under "Only_OpenUUID_Feedback"); a feedback goes under the member number
// while signed in, else under the installation's identifier. Requests block until the reply
// has come.
//
// While the text is edited the screen rides up with the keyboard.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "personal/feedback/FeedBackCellFrame.h"
#include "platform/core/BlockList.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "screens/BasesViewController.h"
#include "screens/PagedListView.h"

namespace pf {
struct Notification;
}

class MyFeedbackViewController : public BasesViewController, public pf::TextViewDelegate {
public:
    static constexpr const char* kTitle = "用户反馈";
    static constexpr int kPageSize = 10;
    static constexpr double kInputBarHeight = 56;
    static constexpr const char* kNoMore = "没有更多反馈建议";
    static constexpr const char* kPlaceholder = "有话不说,憋得慌";
    static constexpr const char* kSendTitle = "提交";
    static constexpr const char* kJoinTitle = "立即加入";
    static constexpr const char* kPullTitle = "下拉加载更多反馈";
    static constexpr const char* kReleaseTitle = "松开加载更多反馈";
    static constexpr const char* kLoadingTitle = "正在加载反馈意见";
    static constexpr const char* kTipText =
        "感谢您使用悠衡家园,\n我们每天都在为您的需求而优化.\n请尽量详细的描述您的意见和建议,\n"
        "也许您的反馈即将出现在下一版本的新功能中.\n如果您的建议被采纳将获得精美礼品!";
    // Where this installation's identifier is kept.
    static constexpr const char* kInstallationKey = "Only_OpenUUID_Feedback";

    MyFeedbackViewController()
        : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    ~MyFeedbackViewController() override;
    std::string className() const override { return "MyFeedbackViewController"; }

    // This installation's identifier: the kept one, or a new random one kept from now on.
    static std::string installationIdentifier();
    // Developer aid: the declaration of a record type with one text property per key of the
    // dictionary, also written to the standard output.
    static std::string createModelCodeWithDictionary(const pf::Value& dictionary, const std::string& name);

    // Older pages go in above the rows shown: the rows are held as the blocks the pages came in.
    using Feedbacks = PagedList<FeedBackCellFrame, pf::BlockList<FeedBackCellFrame>>;
    // The conversation's rows (a tap on one runs `tapped`) and the key that tells a record
    // already shown.
    static Feedbacks::RowMaker rows(std::function<void()> tapped);
    static std::string rowKey(const FeedBackCellFrame& row);

    const pf::BlockList<FeedBackCellFrame>& allFeedbackArray() const { return list_->rows(); }
    // The last page that brought rows (1 before any).
    int PageIndex() const { return std::max(list_->counted(), 1); }
    // The rows that page brought.
    int recordCount() const { return static_cast<int>(list_->state().lastRowsCame); }
    pf::TableView* tableView() const { return &list_->table(); }
    // The tip page while it is shown, else null.
    const std::shared_ptr<pf::View>& showInfBackView() const { return showInfBackView_; }
    const std::shared_ptr<pf::TextView>& inputTextView() const { return inputTextView_; }
    const std::shared_ptr<pf::View>& inputBar() const { return inputBar_; }
    bool isPlaceholderShown() const { return !placeholderLabel_->isHidden(); }

    void userSenderMessage();
    void showTipInformation();
    void keyboardWillChange(const pf::Notification& notification);
    void scrollTotableViewBottomAnimate(bool animated);
    void joinQQGroup();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const pf::Touches& touches) override;

    void scrollViewDidEndDragging(pf::ScrollView& scrollView, bool willDecelerate) override;
    void textViewDidBeginEditing(pf::TextView&) override;
    void textViewDidEndEditing(pf::TextView&) override;
    void textViewDidChange(pf::TextView&) override;

private:
    void buildViews() override;
    void render() override;
    void makeList();
    void makeInputBar();
    // One page of the member's feedback, read at once.
    ServiceResult<Feedbacks::Page> fetchPage(int page) const;
    void pageShown(int page, std::size_t added);
    FeedBackCellFrame rowOf(FeedBackModel model) const;

    std::shared_ptr<Feedbacks> list_;
    // Whether a first page has arrived (a pull after a failed first page asks for it again).
    bool firstPageArrived_ = false;
    double contentTop_ = 0;
    bool keyboardManagerWasOn_ = true;
    std::shared_ptr<pf::View> showInfBackView_;
    std::shared_ptr<pf::View> inputBar_;
    std::shared_ptr<pf::TextView> inputTextView_;
    std::shared_ptr<pf::ImageView> placeholderImage_;
    std::shared_ptr<pf::Label> placeholderLabel_;
    std::shared_ptr<pf::Button> sendButton_;
    pf::WeakHandles handles_{this};
};
