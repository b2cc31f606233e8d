/*
 * Shows two paged doctor lists in turn under a fixed search header: the doctors of the member's
 * hospitals, loaded at once, and the results of a keyword search. makeList gives both the same
 * rows, tap and failure handling, while dataA and downloadSearchData fetch their pages.
 * searchDoctor starts a search, and its first page with doctors brings the result list forward
 * through showList; clearing the field brings the hospital list back. isSearching_ records which
 * list is on the screen, and searches_ holds the search replies apart from handles_, so that they
 * can be dropped without touching the hospital list.
 */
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

// Puts a comma before a part only once there is text in front of it: "12" and "40" give "12,40", a
// single number stays as it is, and no numbers give an empty string.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// dataArr and searchArr return references, so the empty result they give before the lists are
// built must be an object that outlives the call.
const std::vector<std::shared_ptr<QRBDoctorQuestionModel>> kNoDoctors;

}  // namespace

QRBDoctorListViewController::QRBDoctorListViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QRBDoctorListViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    const pf::Rect content = contentView()->bounds();
    // The search header stands over the lists, where it stays as their rows pass under it.
    buildSearchHeader(content.width());
    contentView()->addSubview(searchHeader_);
    const pf::Rect below(0, kHeaderHeight, content.width(), content.height() - kHeaderHeight);

    paged_list::Options hospitals;
    // The hospital list asks for another page only while it holds fewer rows than the server's
    // last reported total: with doctorCount_ at 12, 10 rows allow another page and 12 do not. The
    // count is read at each check, so it follows every reply.
    hospitals.moreWhile = [this](const paged_list::PagingState& s) { return std::int64_t(s.rows) < doctorCount_; };
    hospitals.noMoreText = "没有更多数据了";
    hospitalList_ = makeList(below, hospitals, [this](int page, ServiceCallback<Doctors::Page> answer) {
        dataA(page, std::move(answer));
    });
    // A search asks its next page on every pull; another search empties the list at once.
    paged_list::Options search;
    search.clearOnReload = paged_list::Clear::WhenSent;
    // Built here but not added to the content view; showList adds it when a search first has
    // doctors to show.
    searchList_ = makeList(below, search, [this](int page, ServiceCallback<Doctors::Page> answer) {
        downloadSearchData(page, std::move(answer));
    });
    contentView()->addSubview(hospitalList_);
    hospitalList_->load();
}

std::shared_ptr<QRBDoctorListViewController::Doctors> QRBDoctorListViewController::makeList(
    pf::Rect frame, paged_list::Options options, Doctors::Fetcher fetcher) {
    // Both lists leave the telling of an empty result to their fetchers, which answer with their
    // own words; the list's own empty view and no-more text are switched off for that case.
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.emptyPageSaysNoMore = false;
    options.toastOver = [this] { return view().get(); };
    auto list = std::make_shared<Doctors>(
        frame, std::move(options), handles_.bind(std::move(fetcher)),
        Doctors::RowMaker{
            .cell = [](pf::TableView& table, const pf::IndexPath&,
                       const std::shared_ptr<QRBDoctorQuestionModel>& doctor) {
                return doctor_list_parts::doctorRow(table, *doctor);
            },
            .height = [](const std::shared_ptr<QRBDoctorQuestionModel>&, int) { return kRowHeight; },
            .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&,
                                        const std::shared_ptr<QRBDoctorQuestionModel>& doctor) {
                if (auto* nav = navigationController()) doctor_list_parts::openDoctor(*nav, doctor);
            })});
    list->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    auto& table = list->table();
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.setBackgroundColor(theme::kScreenBackground);
    doctor_list_parts::registerDoctorRow(table);
    // A failed page is told in a toast and no list is swapped, so the member stays on the list
    // shown.
    list->setFailureHandler(handles_.bind(
        [this](const ServiceResult<Doctors::Page>& result) { toast(result.failureText()); }));
    return list;
}

void QRBDoctorListViewController::buildSearchHeader(double width) {
    searchHeader_ = std::make_shared<pf::View>(pf::Rect(0, 0, width, kHeaderHeight));
    searchHeader_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    searchHeader_->setBackgroundColor(theme::kScreenBackground);
    const double w = searchHeader_->bounds().width();
    // The field leaves 60 points on its right, and the button fills them up to a 10 point margin.
    // At a width of 320 the field runs from 10 to 260 and the button from 260 to 310.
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
    // Both lists are reloaded, the hidden one too, so that showList can swap them without a reload
    // of its own.
    if (hospitalList_) hospitalList_->table().reloadData();
    if (searchList_) searchList_->table().reloadData();
}

void QRBDoctorListViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    // The keyboard manager is shared by the whole app, so it is switched on only while this screen
    // shows; viewWillDisappear must undo both settings or they would carry over to the next
    // screen.
    pf::KeyboardManager::shared().setEnable(true);
    pf::KeyboardManager::shared().setEnableAutoToolbar(true);
}

void QRBDoctorListViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
    pf::KeyboardManager::shared().setEnableAutoToolbar(false);
}

const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& QRBDoctorListViewController::dataArr() const {
    return hospitalList_ ? hospitalList_->rows() : kNoDoctors;
}

const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& QRBDoctorListViewController::searchArr() const {
    return searchList_ ? searchList_->rows() : kNoDoctors;
}

pf::TableView* QRBDoctorListViewController::tableView() const {
    // Follows isSearching_, so a search that has been sent but has not yet brought doctors still
    // gives the list that was on the screen.
    const auto& shown = isSearching_ ? searchList_ : hospitalList_;
    return shown ? &shown->table() : nullptr;
}

// ---- loading ----

void QRBDoctorListViewController::dataA(int page, ServiceCallback<Doctors::Page> answer) {
    pf::TableView* table = &hospitalList_->table();
    showBusy(BusyText::LoadingPleaseWait, table);
    // Read again for every page, so the request goes by the hospital numbers stored for the member
    // at that moment.
    const auto hospitals = HReportSql3::hReportSaveSql3().selectOnlyHospitalNumberWithHYBH(SignedInAccount::memberNumber());
    doctor_calls::hospitalDoctors(
        joined(hospitals), page,
        handles_.bind([this, table, answer = std::move(answer)](ServiceResult<DoctorPage> result) {
            // The busy sign was put over this table, so it is taken off the same one, and before
            // the result is looked at, so that failure and empty replies clear it too.
            hideBusy(table);
            DoctorPage* arrived = result.value();
            if (!arrived) return answer(result.failureAs<Doctors::Page>());
            // Stored before the rows are handed over, because the list's moreWhile compares its
            // rows with doctorCount_. The page's own total is therefore left empty.
            doctorCount_ = arrived->recordCount;
            if (arrived->doctors.empty()) return answer(paged_list::saying("没有推荐医生了"));
            answer(Doctors::Page{.rows = std::move(arrived->doctors), .total = {}});
        }));
}

void QRBDoctorListViewController::downloadSearchData(int page, ServiceCallback<Doctors::Page> answer) {
    pf::TableView* table = &searchList_->table();
    showBusy(BusyText::LoadingPleaseWait, table);
    // Sends searchString_ and not the field's present text, so later pages keep to the keyword the
    // search began with even when the member has typed on. The reply is bound to searches_, which
    // a new search or the clear button invalidates.
    doctor_calls::searchDoctors(
        searchString_, page,
        searches_.bind([this, table, page, answer = std::move(answer)](ServiceResult<DoctorPage> result) {
            hideBusy(table);
            DoctorPage* arrived = result.value();
            if (!arrived) return answer(result.failureAs<Doctors::Page>());
            // An empty reply returns before showList: a first search without a hit leaves the
            // hospital list on the screen with the message over it.
            if (arrived->doctors.empty()) return answer(paged_list::saying("没有医生可供选择，请试试其他关键字吧"));
            // Worked out before the rows are handed over. Page 1, or any page arriving while the
            // hospital list shows, brings the results forward from the top; page 2 of a list
            // already shown must not, since showList scrolls to the top and the member would lose
            // the place.
            const bool shownNow = !isSearching_ || page == 1;
            answer(Doctors::Page{.rows = std::move(arrived->doctors), .total = {}});
            if (shownNow) showList(true);
        }));
}

void QRBDoctorListViewController::searchDoctor() {
    // An empty keyword stops here, before anything is dropped, so the earlier results and a page
    // under way are left alone.
    if (searchField_->text().empty()) return toast("请输入关键字");
    view()->endEditing(true);
    searches_.invalidate();  // a page of an earlier search is stale now
    // Must be set before the reload, whose fetcher reads it for the request.
    searchString_ = searchField_->text();
    // The rows and the pages of an earlier search go.
    searchList_->reload();
}

// Swaps the two lists in the content view. The superview checks make it harmless to call for the
// list already shown, as a new search does from within an earlier one; then only the scroll
// position changes, back to the top.
void QRBDoctorListViewController::showList(bool searching) {
    isSearching_ = searching;
    const auto& shown = searching ? searchList_ : hospitalList_;
    const auto& hidden = searching ? hospitalList_ : searchList_;
    if (hidden->superview()) hidden->removeFromSuperview();
    if (!shown->superview()) contentView()->addSubview(shown);
    shown->table().setContentOffset({0, 0});
}

// ---- the search field ----

void QRBDoctorListViewController::textFieldDidBeginEditing(pf::TextField&) {
    searchButton_->setBackgroundColor(kSearchActive);
}

bool QRBDoctorListViewController::textFieldShouldReturn(pf::TextField&) {
    searchDoctor();
    return true;
}

// Ends the search when the field is cleared: its replies are dropped, its rows go and the hospital
// list returns with the rows it had, without being loaded again.
bool QRBDoctorListViewController::textFieldShouldClear(pf::TextField&) {
    // The field's clear button ends the typing too: the keyboard goes with the search.
    view()->endEditing(true);
    searches_.invalidate();
    // The dropped reply would have taken the busy sign away, so it has to be done here. This is
    // asked before clear, while the list can still tell that a page is under way.
    if (searchList_->loading()) hideBusy(&searchList_->table());
    searchList_->clear();
    const bool wasSearching = isSearching_;
    searchString_.clear();
    // Without a search on the screen the hospital list is already showing, and calling showList
    // would needlessly throw it back to its top.
    if (wasSearching) showList(false);
    // True lets the field go on and empty its text.
    return true;
}
