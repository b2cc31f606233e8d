#pragma once
// "评价信息": the reviews members wrote about one doctor, twenty a page in the server's
// order; pulling up at the bottom asks the next page while fewer than the reply's
// Recordcount are shown, and says "没有更多评论了" once all are. A pull while a page is
// loading is ignored; the page number advances only when its page arrived with reviews, so
// a failed or empty page is asked again. Failures: the server's ReturnMsg, "数据错误" for a
// reply without its lists, "该医生未有评论" for a page without reviews, the network-failure
// text for a failed exchange; loaded rows stay.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "consultation/DoctorPageCalls.h"
#include "consultation/DoctorReviewRows.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "services/ServiceResult.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDDoctorReviewsViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "评价信息";
    static constexpr std::int64_t kPageSize = 20;
    static constexpr double kBottomWidth = 5;
    // A row is the review's place in dataSource().
    using Reviews = PagedList<std::size_t>;

    QDDoctorReviewsViewController();
    std::string className() const override { return "QDDoctorReviewsViewController"; }

    const std::string& doctorIDStr() const { return doctorIDStr_; }
    void setDoctorIDStr(std::string id) { doctorIDStr_ = std::move(id); }
    const std::vector<doctor_page_calls::DoctorReview>& dataSource() const { return dataSource_.reviews(); }
    // The last page that arrived with reviews (1 before any).
    std::int64_t pageIndex() const { return std::max(1, list_ ? list_->counted() : 0); }
    std::int64_t recordCount() const { return recordCount_; }
    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }

private:
    void buildViews() override;
    void render() override;
    void suportData(int page, ServiceCallback<Reviews::Page> answer);
    // A page's reply read into its rows (the reviews kept in dataSource_); what does not
    // bring reviews is a refusal with the text it shows.
    ServiceResult<Reviews::Page> pageArrived(const ServiceResult<doctor_page_calls::ReviewPage>& result);

    std::string doctorIDStr_;
    DoctorReviewRows dataSource_{kBottomWidth};
    std::int64_t recordCount_ = 0;
    std::shared_ptr<Reviews> list_;
    pf::WeakHandles handles_{this};
};
