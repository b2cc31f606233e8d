#include "consultation/QRBDoctorListViewController.h"

#include "consultation/DoctorListParts.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/KeyboardManager.h"
#include "doors/ArchiveDoors.h"
#include "screens/Theme.h"

namespace {

constexpr double kHeaderHeight = 45;
const pf::Color kFieldText = theme::hex(0x656565);
const pf::Color kSearchIdle = theme::hex(0xB3B3B3);
const pf::Color kSearchActive = theme::hex(0x26ADDF);

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

}  // namespace

QRBDoctorListViewController::QRBDoctorListViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QRBDoctorListViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(theme::kScreenBackground);
    doctor_list_parts::registerDoctorRow(*tableView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    footer_ = doctor_list_parts::footer([this] { footerRereshing(); });
    tableView_->setRefreshFooter(footer_);
    contentView()->addSubview(tableView_);
    buildSearchHeader();
    dataA(1);
}

void QRBDoctorListViewController::buildSearchHeader() {
    searchHeader_ = std::make_shared<pf::View>(pf::Rect(0, 0, tableView_->bounds().width(), kHeaderHeight));
    searchHeader_->setBackgroundColor(theme::kScreenBackground);
    const double w = searchHeader_->bounds().width();
    searchField_ = std::make_shared<pf::TextField>(pf::Rect(10, 5, w - 10 - 60, 35));
    searchField_->setBackgroundColor(pf::Color::whiteColor());
    searchField_->setPlaceholder(kSearchPlaceholder);
    searchField_->setTextLimit(typed_limits::kSearch);
    searchField_->setFont(pf::Font::systemFont(13));
    searchField_->setTextColor(kFieldText);
    searchField_->setClearButtonMode(pf::TextFieldViewMode::Always);
    searchField_->setReturnKeyType(pf::ReturnKeyType::Search);
    auto magnifierBox = std::make_shared<pf::View>(pf::Rect(0, 0, 35, 35));
    auto magnifier = std::make_shared<pf::ImageView>(pf::Image::imageNamed("seach_for_report"));
    magnifier->setFrame(pf::Rect(8, 10, 12, 15));
    magnifier->setContentMode(pf::ContentMode::AspectFit);
    magnifierBox->addSubview(magnifier);
    searchField_->setLeftView(magnifierBox);
    searchField_->setLeftViewMode(pf::TextFieldViewMode::Always);
    searchField_->setDelegate(this);
    searchHeader_->addSubview(searchField_);

    searchButton_ = std::make_shared<pf::Button>(pf::Rect(searchField_->frame().maxX(), 5, w - 10 - searchField_->frame().maxX(), 35));
    searchButton_->setTitle("搜索", pf::ControlState::Normal);
    searchButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    searchButton_->setBackgroundColor(kSearchIdle);
    searchButton_->addTarget(this, [this](pf::Control&) { searchDoctor(); }, pf::ControlEvents::TouchUpInside);
    searchHeader_->addSubview(searchButton_);
}

void QRBDoctorListViewController::render() {
    if (tableView_) tableView_->reloadData();
}

void QRBDoctorListViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    pf::KeyboardManager::shared().setEnable(true);
    pf::KeyboardManager::shared().setEnableAutoToolbar(true);
}

void QRBDoctorListViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
    pf::KeyboardManager::shared().setEnableAutoToolbar(false);
}

const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& QRBDoctorListViewController::rows() const {
    return state_.isSearching ? state_.searchArr : state_.dataArr;
}

// ---- loading ----

void QRBDoctorListViewController::pageEnded() {
    hideBusy(tableView_.get());
    footer_->endRefreshing();
}

void QRBDoctorListViewController::showFailure(const ServiceResult<DoctorPage>& result) {
    toast(doctor_list_parts::failureText(result));
}

void QRBDoctorListViewController::dataA(std::int64_t page) {
    state_.hospitalLoading = true;
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    const auto hospitals = HReportSql3::hReportSaveSql3().selectOnlyHospitalNumberWithHYBH(SignedInAccount::memberNumber());
    doctor_calls::hospitalDoctors(joined(hospitals), page, handles_.bind([this, page](ServiceResult<DoctorPage> result) {
        state_.hospitalLoading = false;
        pageEnded();
        DoctorPage* arrived = result.value();
        if (!arrived) return showFailure(result);
        state_.doctorCount = arrived->recordCount;
        if (arrived->doctors.empty()) {
            toast("没有推荐医生了");
        } else {
            state_.pageIndex = page;
            state_.dataArr.insert(state_.dataArr.end(), arrived->doctors.begin(), arrived->doctors.end());
        }
        render();
    }));
}

void QRBDoctorListViewController::downloadSearchData(std::int64_t page) {
    state_.searchLoading = true;
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    doctor_calls::searchDoctors(state_.searchString, page, searches_.bind([this, page](ServiceResult<DoctorPage> result) {
        state_.searchLoading = false;
        pageEnded();
        DoctorPage* arrived = result.value();
        if (!arrived) return showFailure(result);
        if (arrived->doctors.empty()) return toast("没有医生可供选择，请试试其他关键字吧");
        const bool shownNow = !state_.isSearching || page == 1;
        state_.isSearching = true;
        state_.searchPageIndex = page;
        state_.searchArr.insert(state_.searchArr.end(), arrived->doctors.begin(), arrived->doctors.end());
        render();
        if (shownNow) showFromTop();
    }));
}

void QRBDoctorListViewController::footerRereshing() {
    if (state_.isSearching) {
        if (state_.searchLoading) return;
        return downloadSearchData(state_.searchPageIndex + 1);
    }
    if (state_.hospitalLoading) return;
    if (std::int64_t(state_.dataArr.size()) >= state_.doctorCount) {
        footer_->endRefreshing();
        return toast("没有更多数据了");
    }
    dataA(state_.pageIndex + 1);
}

void QRBDoctorListViewController::searchDoctor() {
    if (searchField_->text().empty()) return toast("请输入关键字");
    view()->endEditing(true);
    searches_.invalidate();  // a page of an earlier search is stale now
    state_.searchString = searchField_->text();
    state_.searchArr.clear();
    state_.searchPageIndex = 0;
    render();
    downloadSearchData(1);
}

void QRBDoctorListViewController::showFromTop() {
    tableView_->setContentOffset({0, 0});
}

// ---- the search field ----

void QRBDoctorListViewController::textFieldDidBeginEditing(pf::TextField&) {
    searchButton_->setBackgroundColor(kSearchActive);
}

bool QRBDoctorListViewController::textFieldShouldReturn(pf::TextField&) {
    searchDoctor();
    return true;
}

bool QRBDoctorListViewController::textFieldShouldClear(pf::TextField&) {
    searches_.invalidate();
    if (state_.searchLoading) {
        state_.searchLoading = false;
        pageEnded();
    }
    const bool wasSearching = state_.isSearching;
    state_.isSearching = false;
    state_.searchString.clear();
    render();
    if (wasSearching) showFromTop();
    return true;
}

// ---- the table ----

int QRBDoctorListViewController::numberOfRows(pf::TableView&, int) { return int(rows().size()); }

std::shared_ptr<pf::TableViewCell> QRBDoctorListViewController::cellForRow(pf::TableView& table,
                                                                         const pf::IndexPath& path) {
    return doctor_list_parts::doctorRow(table, *rows().at(std::size_t(path.row)));
}

double QRBDoctorListViewController::heightForHeader(pf::TableView&, int) { return kHeaderHeight; }

std::shared_ptr<pf::View> QRBDoctorListViewController::viewForHeader(pf::TableView&, int) { return searchHeader_; }

void QRBDoctorListViewController::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || std::size_t(path.row) >= rows().size()) return;
    if (auto* nav = navigationController()) doctor_list_parts::openDoctor(*nav, rows()[std::size_t(path.row)]);
}
