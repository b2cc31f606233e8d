#include "consultation/QDDoctorReviewsViewController.h"

#include "consultation/DoctorListParts.h"
#include "consultation/DoctorPageCalls.h"

QDDoctorReviewsViewController::QDDoctorReviewsViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
    setTitle(std::string(kTitle));
}

void QDDoctorReviewsViewController::buildViews() {
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    footer_ = doctor_list_parts::footer(handles_.bind([this] { footerRereshing(); }));
    tableView_->setRefreshFooter(footer_);
    contentView()->addSubview(tableView_);
    suportData(1);
}

void QDDoctorReviewsViewController::render() {
    if (tableView_) tableView_->reloadData();
}

void QDDoctorReviewsViewController::suportData(std::int64_t page) {
    loading_ = true;
    doctor_page_calls::reviews(doctorIDStr_, page, kPageSize,
                               handles_.bind([this, page](ServiceResult<pf::Value> result) { pageArrived(page, result); }));
}

void QDDoctorReviewsViewController::pageArrived(std::int64_t page, const ServiceResult<pf::Value>& result) {
    loading_ = false;
    footer_->endRefreshing();
    const pf::Value* reply = result.value();
    if (!reply) {
        if (result.transportError()) return toast(kNetworkFailure);
        return toast(result.refusalMessage().value_or("(null)"));
    }
    const pf::Value* list = reply->get("ResultList");
    if (!list || !list->isArray()) return toast(QRBDoctorQuestionModel::replyText(reply->get("ReturnMsg")));
    const pf::Value* first = list->at(0);
    if (!first) return toast("数据错误");
    recordCount_ = first->get("Recordcount") ? first->get("Recordcount")->intValue() : 0;
    const pf::Value* reviews = first->get("YSDetial");
    if (!reviews || !reviews->isArray()) return toast("数据错误");
    if (reviews->array()->empty()) return toast("该医生未有评论");
    dataSource_.append(*reviews->array());
    loadedPages_ = page;
    pageIndex_ = page;
    render();
}

void QDDoctorReviewsViewController::footerRereshing() {
    if (loading_) return;
    if (std::int64_t(dataSource_.size()) < recordCount_) return suportData(loadedPages_ + 1);
    footer_->endRefreshing();
    toast("没有更多评论了");
}

int QDDoctorReviewsViewController::numberOfRows(pf::TableView&, int) { return int(dataSource_.size()); }

std::shared_ptr<pf::TableViewCell> QDDoctorReviewsViewController::cellForRow(pf::TableView& table,
                                                                             const pf::IndexPath& path) {
    return dataSource_.cell(table, std::size_t(path.row));
}

double QDDoctorReviewsViewController::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    return dataSource_.height(std::size_t(path.row));
}
