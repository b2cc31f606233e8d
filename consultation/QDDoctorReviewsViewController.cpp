/*
 * Shows a doctor's reviews in a list that loads page by page. The list asks suportData for a page;
 * pageArrived stores the reply's reviews in dataSource_ and returns only their indices, which the
 * row maker turns back into cells and heights. Rows and dataSource_ must therefore grow together.
 * The doctor's number has to be set before buildViews runs, because that ends by starting the
 * first load.
 */
#include "consultation/QDDoctorReviewsViewController.h"

#include "consultation/DoctorPageCalls.h"
#include "records/QRBDoctorQuestionModel.h"

QDDoctorReviewsViewController::QDDoctorReviewsViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
    setTitle(std::string(kTitle));
}

void QDDoctorReviewsViewController::buildViews() {
    paged_list::Options options;
    // Compares the reviews held with the total from the last readable reply: with recordCount_ at
    // 45, holding 40 allows another page and holding 45 does not.
    options.moreWhile = [this](const paged_list::PagingState&) {
        return std::int64_t(dataSource_.size()) < recordCount_;
    };
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.noMoreText = "没有更多评论了";
    list_ = std::make_shared<Reviews>(
        contentView()->bounds(), options,
        handles_.bind([this](int page, ServiceCallback<Reviews::Page> answer) { suportData(page, std::move(answer)); }),
        Reviews::RowMaker{
            .cell = [this](pf::TableView& table, const pf::IndexPath&, std::size_t review) {
                return dataSource_.cell(table, review);
            },
            .height = [this](std::size_t review, int) { return dataSource_.height(review); },
            .tap = {}});
    list_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    list_->table().setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    list_->setFailureHandler(handles_.bind([this](const ServiceResult<Reviews::Page>& result) { showFailure(result); }));
    contentView()->addSubview(list_);
    list_->load();
}

void QDDoctorReviewsViewController::render() {
    if (list_) list_->table().reloadData();
}

void QDDoctorReviewsViewController::suportData(int page, ServiceCallback<Reviews::Page> answer) {
    doctor_page_calls::reviews(doctorIDStr_, page, kPageSize,
                               handles_.bind([this, answer = std::move(answer)](
                                                 ServiceResult<doctor_page_calls::ReviewPage> result) {
                                   answer(pageArrived(result));
                               }));
}

ServiceResult<QDDoctorReviewsViewController::Reviews::Page> QDDoctorReviewsViewController::pageArrived(
    const ServiceResult<doctor_page_calls::ReviewPage>& result) {
    const doctor_page_calls::ReviewPage* reviews = result.value();
    if (!reviews) return result.failureAs<Reviews::Page>();
    // The count is the page's only once its reviews could be read.
    recordCount_ = reviews->Recordcount;
    // The total is already stored at this point, but dataSource_ stays as it was, so existing row
    // indices remain valid.
    if (reviews->YSDetial->empty()) return paged_list::saying("该医生未有评论");
    Reviews::Page page;
    // New indices continue after the held ones: with 20 reviews held and 20 arriving, the page's
    // rows are 20 to 39.
    const std::size_t from = dataSource_.size();
    dataSource_.append(reviews->reviews);
    for (std::size_t i = from; i < dataSource_.size(); ++i) page.rows.push_back(i);
    return page;
}
