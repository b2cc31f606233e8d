#include "consultation/ExpertListVC.h"

#include "consultation/DoctorListParts.h"

namespace {
// More pages are asked while the last reply's total exceeds this.
constexpr std::int64_t kLastPageTotal = 9;
}  // namespace

ExpertListVC::ExpertListVC()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void ExpertListVC::buildViews() {
    homeTableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    homeTableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    homeTableView_->setBackgroundColor(pf::Color::clear());
    homeTableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    doctor_list_parts::registerDoctorRow(*homeTableView_);
    homeTableView_->setDataSource(this);
    homeTableView_->setDelegate(this);
    header_ = doctor_list_parts::header([this] { headerRereshing(); });
    footer_ = doctor_list_parts::footer([this] { footerRereshing(); });
    homeTableView_->setRefreshHeader(header_);
    homeTableView_->setRefreshFooter(footer_);
    contentView()->addSubview(homeTableView_);
    GetMyTableViewData(1);
}

void ExpertListVC::render() {
    if (homeTableView_) homeTableView_->reloadData();
}

void ExpertListVC::ended() {
    footer_->endRefreshing();
    header_->endRefreshing();
}

void ExpertListVC::GetMyTableViewData(std::int64_t page) {
    loading_ = true;
    auto part = [this](std::size_t i) { return i < reportDetailArray_.size() ? reportDetailArray_[i] : std::string(); };
    doctor_calls::reportDoctors(YYBH_, part(0), part(1), page, loads_.bind([this, page](ServiceResult<DoctorPage> result) {
        loading_ = false;
        ended();
        DoctorPage* arrived = result.value();
        if (!arrived) return toast(doctor_list_parts::failureText(result));
        curCount_ = arrived->recordCount;
        if (!arrived->doctors.empty()) {
            pageNum_ = page;
            doctorListArrays_.insert(doctorListArrays_.end(), arrived->doctors.begin(), arrived->doctors.end());
        }
        if (doctorListArrays_.empty()) toast("很抱歉,没有为你找到专家");
        render();
    }));
}

void ExpertListVC::headerRereshing() {
    loads_.invalidate();  // a page of the list being replaced is stale now
    pageNum_ = 0;
    curCount_ = 0;
    doctorListArrays_.clear();
    render();
    GetMyTableViewData(1);
}

void ExpertListVC::footerRereshing() {
    if (loading_) return;
    if (curCount_ > kLastPageTotal) return GetMyTableViewData(pageNum_ + 1);
    toast("已经加载到最后一条了");
    ended();
}
