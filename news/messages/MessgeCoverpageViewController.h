#pragma once
// The message-centre list of one kind of pushed message, opened from the report home's
// message rows. The opener sets the kind before pushing it: "体检报告" lists the report
// messages under 系统消息, any other kind the health tips under 健康贴士.
//
// The list is loaded a page at a time (the server decides the page size), page 1 when the
// screen opens and the next page on each pull-up while fewer messages are shown than the
// server counts (a reply without messages changes no count); a page number advances only
// when its page arrives with messages, so after a failed or empty page the next pull-up asks
// for the same page again. A failed
// page says "网络不给力", a reply without messages "没有历史消息" (the health tips take an
// empty list silently), and pulling up with everything shown "已经是全部数据了".
//
// Tapping a report message opens the report search by name; an unread one is first marked
// read on the server (its read-mark address) and turns read only when the server took the
// mark. A report-list message of another type opens its web page and stays unread. A
// health tip turns read on this device and opens its titled web page.
#include <memory>
#include <string>
#include <vector>

#include "news/messages/MessageItems.h"
#include "records/QRBHistoryObject.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class MessgeCoverpageViewController : public QRBCustomNavigationViewController {
public:
    using List = PagedList<QRBHistoryObject>;

    static constexpr const char* kReportKind = "体检报告";
    static constexpr const char* kReportTitle = "系统消息";
    static constexpr const char* kTipsTitle = "健康贴士";
    static constexpr const char* kNoMessages = "没有历史消息";
    static constexpr const char* kAllShown = "已经是全部数据了";
    static constexpr const char* kAddReportKey = "YHNL_UserName_AddReport";

    MessgeCoverpageViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = kTipsTitle, .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "MessgeCoverpageViewController"; }

    const std::string& messgaeType() const { return messgaeType_; }
    // Before the screen is shown; the kind is fixed from then on.
    void setMessgaeType(std::string v);

    bool isReportList() const { return isReportList_; }
    const std::vector<QRBHistoryObject>& dataSource() const;
    // The server's count of messages, as the last page read said it.
    std::int64_t recordCount() const { return list_ ? list_->total().value_or(0) : 0; }
    // The page the next load asks for.
    std::int64_t pageIndex() const { return list_ ? list_->nextPage() : 1; }
    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }

private:
    void buildViews() override;
    // A page asked: the messages of the reply, or the failure said ("没有历史消息" for a
    // reply without them).
    void fetch(int page, ServiceCallback<List::Page> answer);
    ServiceResult<List::Page> pageOf(const ServiceResult<message_items::HistoryPage>& result);
    void open(pf::TableView& table, std::size_t row);

    std::string messgaeType_;
    bool isReportList_ = false;
    std::shared_ptr<List> list_;
    pf::WeakHandles handles_{this};
};
