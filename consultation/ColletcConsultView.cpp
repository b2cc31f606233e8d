/*
 * Shows a member's consulted doctors as a list loaded page by page. The first load, a pull on the
 * footer and a change reported by the detail screen all go through loadPage, and its reply comes
 * back to arrived, which appends the doctors and chooses between the table and the empty look. The
 * paging state shared by these methods allows one request at a time and holds the server's total.
 * A tapped row opens the doctor's detail through the host's navigation stack, with this view as
 * the detail's delegate.
 */
#include "consultation/ColletcConsultView.h"

#include "doors/AccountDoors.h"
#include "consultation/CollectExpertViewCell.h"
#include "consultation/ConsultedDoctorTexts.h"
#include "consultation/ExpertDetailVC.h"
#include "foundation/SignedInAccount.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableRows.h"
#include "screens/BasesViewController.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace {
// The doctors of a page: a list of YSJBXX as it is, one YSJBXX as a list of one.
pf::Array doctorsOf(const pf::Value& result) {
    // Each level may be missing, and any other shape than a list or a dictionary counts as no
    // doctors, so the caller simply appends nothing.
    const pf::Value* list = result.get("DoctorList");
    const pf::Value* doctors = list ? list->get("YSJBXX") : nullptr;
    if (!doctors) return {};
    if (const pf::Array* many = doctors->array()) return *many;
    if (doctors->isDict()) return pf::Array{*doctors};
    return {};
}
}  // namespace

ColletcConsultView::ColletcConsultView(pf::Rect frame) : pf::View(frame) {
    const pf::Value reply = SignedInAccount::signInReplyOrNull();
    // A missing or unusable number becomes "", and the requests then carry that empty text.
    member_ = consulted_doctor::memberNumber(reply.text("HYBH")).value_or("");

    consultTableView_ = std::make_shared<pf::TableView>(bounds());
    consultTableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    consultTableView_->registerClass<CollectExpertViewCell>(CollectExpertViewCell::kIdentifier);
    consultTableView_->setDataSource(this);
    consultTableView_->setDelegate(this);
    footer_ = paged_list::footer(handles_.bind([this] { footerRereshing(); }));
    consultTableView_->setRefreshFooter(footer_);
    addSubview(consultTableView_);

    reminderView_ = paged_list::emptyLook(bounds(), kEmptyText);
    addSubview(reminderView_);
    // Needs both the table and the empty look to exist, so it comes last; the empty look stands
    // until a page brings doctors.
    addreminderView();
}

// The table is held by a shared pointer and may outlive this view, so its raw pointers back here
// are cleared.
ColletcConsultView::~ColletcConsultView() {
    consultTableView_->setDataSource(nullptr);
    consultTableView_->setDelegate(nullptr);
}

void ColletcConsultView::addTableView() {
    consultTableView_->setHidden(false);
    reminderView_->setHidden(true);
}

void ColletcConsultView::addreminderView() {
    consultTableView_->setHidden(true);
    reminderView_->setHidden(false);
}

void ColletcConsultView::loadConsultExpertMsg() { loadPage(paging_.next()); }

void ColletcConsultView::footerRereshing() {
    if (paging_.loading) return;
    // With 23 doctors on the server, pulls at 10 and 20 held ask for another page; at 23 the test
    // fails and the last-page message shows.
    if (static_cast<std::int64_t>(consultExpertArrays_.size()) < paging_.count) return loadPage(paging_.next());
    BaseScreen::toastOver(*this, kLastPage);
    // No request starts on this path, so arrived will not run to end the footer's spinner; it is
    // ended here.
    footer_->endRefreshing();
}

void ColletcConsultView::changeCollectStateWithModel(const std::string&) {
    // The restart comes first, because loadPage returns at once while a page is marked as loading.
    // The table reloads right after the list is cleared, as cellForRow indexes the list without a
    // check of its own.
    paging_.restart();
    consultExpertArrays_.clear();
    consultTableView_->reloadData();
    loadPage(1);
}

void ColletcConsultView::loadPage(int page) {
    if (paging_.loading) return;
    paging_.loading = true;
    // Records the page requested even if it fails; the page to ask for next comes from paging_,
    // not from here.
    pageIndex_ = page;
    expertDic_ = pf::Value(pf::Dict{{"HYBH", pf::Value(member_)},
                                    {"PageIndex", pf::Value(std::to_string(page))},
                                    {"PageSize", pf::Value(std::to_string(kPageSize))}});
    paged_list::showLoading(*this);
    auto [success, failure] = SoapReply::deliver(
        "MyConsultedDoctor", SoapReply::StatusAt::StatusElement,
        ServiceCallback<pf::Value>(paging_.loads.bind([this, page](ServiceResult<pf::Value> result) { arrived(page, std::move(result)); })));
    TxtReportNetService::shareTxtReportNetworkService().getAskListWithDictionary(expertDic_, std::move(success),
                                                                                 std::move(failure));
}

void ColletcConsultView::arrived(int page, ServiceResult<pf::Value> result) {
    // Cleared for every outcome, since a flag left set after a failure would block all later
    // pulls.
    paging_.loading = false;
    paged_list::endLoading(*this, *footer_, false);
    if (const pf::Value* value = result.value()) {
        paging_.loaded = page;
        // The count before appending marks where the new rows begin: with 10 held and 10 arriving,
        // rows 10 to 19 are added.
        const std::size_t shown = consultExpertArrays_.size();
        for (auto& doctor : doctorsOf(*value)) consultExpertArrays_.push_back(std::move(doctor));
        const pf::Value* count = value->get("RecordCount");
        // Each page replaces the total. A reply without one sets 0, so the next pull reports the
        // end of the list.
        paging_.count = count ? count->intValue() : 0;
        if (consultExpertArrays_.empty()) return addreminderView();
        addTableView();
        // A later page goes in below the doctors shown, which keep their rows.
        pf::showRowsAddedBelow(*consultTableView_, 0, shown, consultExpertArrays_.size());
    } else if (result.transportError()) {
        // The rows and the loaded page stay untouched, so another pull asks for the same page
        // again.
        BaseScreen::toastOver(*this, kFailure);
    } else if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
        addreminderView();
        BaseScreen::toastOver(*this, result.refusalMessage().value_or(""));
        // Signing out comes last, after the empty look and the message have been put up.
        AccountDoors::signOut();
    }
}

int ColletcConsultView::numberOfRows(pf::TableView&, int) { return static_cast<int>(consultExpertArrays_.size()); }

double ColletcConsultView::heightForRow(pf::TableView&, const pf::IndexPath&) { return CollectExpertViewCell::kHeight; }

std::shared_ptr<pf::TableViewCell> ColletcConsultView::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(CollectExpertViewCell::kIdentifier, path);
    // The photo's tag is made from the row, 1000000005 for row 3, and didSelectRow finds the image
    // again by the same sum. The two must change together.
    dynamic_cast<CollectExpertViewCell&>(*cell).showDoctor(consultExpertArrays_[static_cast<std::size_t>(path.row)],
                                                           kPhotoTag + path.row);
    return cell;
}

void ColletcConsultView::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= consultExpertArrays_.size()) return;
    pf::Value record = consultExpertArrays_[row];
    std::shared_ptr<pf::Image> photo;
    if (auto cell = table.cellForRowAtIndexPath(path))
        if (auto* face = dynamic_cast<pf::ImageView*>(cell->viewWithTag(kPhotoTag + path.row))) photo = face->image();
    // Covers a row whose cell is no longer on screen as well as a photo view without an image.
    if (!photo) photo = pf::Image::imageNamed(CollectExpertViewCell::placeholderName(record));
    if (pf::Dict* fields = record.dict())
        fields->set("HYBH", pf::Value(consulted_doctor::memberOrGuest(record.text("HYBH"))));

    auto detail = std::make_shared<ExpertDetailVC>();
    detail->setDelegate(pf::weakAs<QDCollectDelegate>(this));
    detail->setDicss(record, photo);
    auto host = delegate_.lock();
    // The host is held weakly; if it is gone or has no navigation stack, nothing opens and the row
    // is still deselected.
    if (auto* nav = host ? host->navigationController() : nullptr) nav->pushViewController(detail, true);
    table.deselectRowAtIndexPath(path, true);
}
