/*
 * Sets up a paged doctor list and feeds it from the report doctor request. The list decides when a
 * page is needed and calls fetch, which sends the search values with the page number and hands the
 * reply back in the list's own page form. Rows, heights and taps are passed on to the subclass.
 * The search values are read at each fetch, so they must be set before the view is built, when the
 * first page is asked.
 */
#include "consultation/ExpertListVC.h"

#include "consultation/DoctorCalls.h"
#include "consultation/DoctorListParts.h"

namespace {
// More pages are asked while the last reply's total exceeds this.
constexpr std::int64_t kLastPageTotal = 9;
}  // namespace

ExpertListVC::ExpertListVC()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& ExpertListVC::doctorListArrays() const {
    // A lasting empty vector, so that the returned reference stays valid even before the list
    // exists.
    static const std::vector<std::shared_ptr<QRBDoctorQuestionModel>> kNone;
    return list_ ? list_->rows() : kNone;
}

void ExpertListVC::buildViews() {
    paged_list::Options options;
    options.pullDown = true;
    options.pullDownWhileLoading = true;
    options.clearOnReload = paged_list::Clear::WhenSent;
    // A last total of 10 allows another page, 9 ends the list, and a missing total counts as 0 and
    // ends it too.
    options.moreWhile = [](const paged_list::PagingState& s) { return s.total.value_or(0) > kLastPageTotal; };
    options.emptyShows = paged_list::EmptyShows::Toast;
    options.emptyText = "很抱歉,没有为你找到专家";
    options.noMoreText = "已经加载到最后一条了";
    options.emptyPageSaysNoMore = false;
    list_ = std::make_shared<Doctors>(
        contentView()->bounds(), options,
        handles_.bind([this](int page, ServiceCallback<Doctors::Page> answer) { fetch(page, std::move(answer)); }),
        Doctors::RowMaker{
            .cell = [this](pf::TableView& table, const pf::IndexPath&,
                           const std::shared_ptr<QRBDoctorQuestionModel>& doctor) { return doctorCell(table, *doctor); },
            .height = [this](const std::shared_ptr<QRBDoctorQuestionModel>&, int) { return doctorRowHeight(); },
            .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath& path,
                                        const std::shared_ptr<QRBDoctorQuestionModel>&) {
                // Only the index is handed on; a subclass finds the doctor through rows().
                doctorTapped(std::size_t(path.row));
            })});
    list_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    list_->setFailureHandler(handles_.bind(
        [this](const ServiceResult<Doctors::Page>& result) { toast(result.failureText()); }));
    auto& table = list_->table();
    table.setBackgroundColor(pf::Color::clear());
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    doctor_list_parts::registerDoctorRow(table);
    contentView()->addSubview(list_);
    // Comes last, so the row type, the failure handler and the list's place in the view are ready
    // before the first answer.
    list_->load();
}

void ExpertListVC::render() {
    // Does nothing until buildViews has made the list.
    if (list_) list_->table().reloadData();
}

void ExpertListVC::fetch(int page, ServiceCallback<Doctors::Page> answer) {
    // Stands in the empty text for a missing entry: with one entry set, part(1) is "" rather than
    // a read past the end.
    auto part = [this](std::size_t i) { return i < reportDetailArray_.size() ? reportDetailArray_[i] : std::string(); };
    doctor_calls::reportDoctors(YYBH_, part(0), part(1), page,
                                [answer = std::move(answer)](ServiceResult<DoctorPage> result) {
                                    answer(result.map([](const DoctorPage& arrived) {
                                        // The record count becomes the list's total, which
                                        // moreWhile tests before the next page is asked.
                                        return Doctors::Page{arrived.doctors, arrived.recordCount};
                                    }));
                                });
}
