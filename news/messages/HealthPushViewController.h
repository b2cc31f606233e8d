#pragma once
// 历史消息 in one list: the report messages the operator pushed to the signed-in member
// ("MobilePush/List" by "u.HYBH"), each row a message of the reply. Page 1 is asked
// for when the screen opens. A pull-down asks for page 1 again and puts its rows in place of
// the list when it arrives; a pull-up asks for the page after the last one that arrived with
// messages while fewer rows are shown than the server's "TotalRecord", else says
// "已经加载到最后一条了". A refusal shows the server's "error", a failed request
// "网络不给力哦"; either keeps the rows shown, and the next pull asks for the same page again.
//
// A row opens as a report-list message does (message_items::openReportListMessage) and is
// drawn as read from then on: a report message once the server took its read mark, any
// other message at once. The read look lasts while the screen is open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/QRBHistoryObject.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

class HealthPushViewController : public BasesViewController {
public:
    static constexpr const char* kTitle = "历史消息";
    static constexpr const char* kReuseIdentifier = "contentCell";
    static constexpr const char* kLastRow = "已经加载到最后一条了";
    static constexpr double kRowHeight = 110;
    using List = PagedList<QRBHistoryObject>;

    HealthPushViewController();
    std::string className() const override { return "HealthPushViewController"; }
    void viewWillAppear(bool animated) override;

    // The messages shown, in server order.
    const std::vector<QRBHistoryObject>& dataArray() const;
    // The server's "TotalRecord".
    std::int64_t totalCount() const;
    // The list's table (null before the screen is built).
    std::shared_ptr<pf::TableView> tableView() const;

    class Row;

private:
    void buildViews() override;
    void open(pf::TableView& table, std::size_t row);

    std::shared_ptr<List> list_;
    pf::WeakHandles handles_{this};
};
