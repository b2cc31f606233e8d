#include "personal/favourites/CollectMavinView.h"

#include <array>

#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/components/ProgressHUD.h"
#include "screens/BasesViewController.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace {

std::string rowText(const pf::Value& row, const char* key) { return QRBDoctorQuestionModel::replyText(row.get(key)); }

std::int64_t rowNumber(const pf::Value& row, const char* key) { return pf::Value(rowText(row, key)).intValue(); }

// "DoctorList" › "YSJBXX": a list, or one doctor as a dictionary; anything else none.
pf::Array doctorRows(const pf::Value& result) {
    const pf::Value* list = result.get("DoctorList");
    const pf::Value* rows = list ? list->get("YSJBXX") : nullptr;
    if (!rows) return {};
    if (const pf::Array* many = rows->array()) return *many;
    if (rows->isDict()) return pf::Array{*rows};
    return {};
}

}  // namespace

std::string CollectMavinView::positionName(const std::string& ZCBH) {
    static const std::array<const char*, 5> kTitles = {"", "医师", "主治医师", "副主任医师", "主任医师"};
    const std::int64_t n = pf::Value(ZCBH).intValue();
    if (n < 0 || n > 4) return "医师";
    return kTitles[static_cast<std::size_t>(n)];
}

std::string CollectMavinView::sortPrice(const pf::Value& row) {
    const std::string mode = rowText(row, "ZXFWFS");
    if (mode == "M" || mode == "N") return "免费咨询";
    const std::string perMinute = rowText(row, "SFBZ");
    if (rowNumber(row, "QBZXJE") == 0) return perMinute + "衡豆/分钟";
    const std::string package = rowText(row, "QBZXJE");
    if (rowNumber(row, "QBZXBKSC") != 0)
        return package + "衡豆" + rowText(row, "QBZXBKSC") + "分钟(超过" + perMinute + "衡豆/分钟)";
    return package + "衡豆/次";
}

std::shared_ptr<QRBDoctorQuestionModel> CollectMavinView::doctorFromRow(const pf::Value& row) {
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(rowText(row, "YSBH"));
    doctor->setDHeadImgStr(rowText(row, "YSZP"));
    doctor->setDNameStr(rowText(row, "XM"));
    doctor->setDpositionStr(positionName(rowText(row, "ZCBH")));
    doctor->setDAddressStr(rowText(row, "YYMC"));
    doctor->setDMoenyInfoStr(sortPrice(row));
    doctor->setDBeGoodAtStr(rowText(row, "SC"));
    doctor->setDReferCountStr(rowText(row, "ZXCS"));
    doctor->setDFavourCountStr(rowText(row, "GZRS"));
    // The row has no department or picture-text count to show: it shows the title beside
    // the name and no picture-text consultations, not "(null)".
    doctor->setDDoctorType(doctor->dpositionStr());
    doctor->setDTuwenCountStr("0");
    return doctor;
}

CollectMavinView::CollectMavinView(pf::Rect frame)
    : pf::View(frame), memberNumber_(SignedInAccount::signInReplyOrNull().text("HYBH").value_or("")) {
    setBackgroundColor(pf::Color::whiteColor());
    mavinTableView_ = std::make_shared<pf::TableView>(bounds());
    mavinTableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    mavinTableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    mavinTableView_->setDataSource(this);
    mavinTableView_->setDelegate(this);
    footer_ = paged_list::footer(handles_.bind([this] { footerRereshing(); }));
    mavinTableView_->setRefreshFooter(footer_);
    mavinReminderView_ = paged_list::emptyLook(bounds(), kEmptyText);
    // Neither shows before the first reply.
}

CollectMavinView::~CollectMavinView() {
    mavinTableView_->setDataSource(nullptr);
    mavinTableView_->setDelegate(nullptr);
}

void CollectMavinView::addMavinTableView() {
    mavinReminderView_->removeFromSuperview();
    if (!mavinTableView_->superview()) addSubview(mavinTableView_);
}

void CollectMavinView::addMavinReminderView() {
    mavinTableView_->removeFromSuperview();
    if (!mavinReminderView_->superview()) addSubview(mavinReminderView_);
}

void CollectMavinView::loadMavinExpertMsg() {
    if (!paging_.loading) loadPage(paging_.next());
}

void CollectMavinView::footerRereshing() {
    if (paging_.loading) return;
    if (static_cast<std::int64_t>(mavinExpertArrays_.size()) < paging_.count) return loadPage(paging_.next());
    footer_->endRefreshing();
    BaseScreen::toastOver(*this, kLastPage);
}

void CollectMavinView::changeCollectStateWithModel(const std::string&) {
    paging_.restart();
    pf::ProgressHUD::hideAllHUDsForView(*this, false);
    mavinExpertArrays_.clear();
    mavinTableView_->reloadData();
    loadPage(1);
}

void CollectMavinView::clearForSignOut() {
    paging_.restart();
    paged_list::endLoading(*this, *footer_, false);
    mavinExpertArrays_.clear();
    mavinTableView_->reloadData();
    addMavinReminderView();
}

void CollectMavinView::loadPage(int page) {
    paging_.loading = true;
    ExpertDic_ = pf::Value(pf::Dict{{"HYBH", pf::Value(memberNumber_)},
                                    {"PageIndex", pf::Value(page)},
                                    {"PageSize", pf::Value(std::to_string(kPageSize))}});
    paged_list::showLoading(*this);
    TxtReportNetService::shareTxtReportNetworkService().getExpertsListWithDictionary(
        ExpertDic_, paging_.loads.bind([this, page](const pf::HttpResponse&, const pf::Bytes& data) { replyArrived(page, data); }),
        paging_.loads.bind([this](const pf::HttpError&, const pf::HttpResponse*) { loadFailed(); }));
}

void CollectMavinView::replyArrived(int page, const pf::Bytes& data) {
    paging_.loading = false;
    paged_list::endLoading(*this, *footer_, true);
    const ServiceResult<pf::Value> result = SoapReply::read(data, "MyDoDudozi", SoapReply::StatusAt::StatusElement, {"YSJBXX"});
    if (const pf::Value* reply = result.value()) {
        const std::size_t shown = mavinExpertArrays_.size();
        const pf::Array rows = doctorRows(*reply);
        for (const pf::Value& row : rows) mavinExpertArrays_.push_back(doctorFromRow(row));
        if (!rows.empty()) paging_.loaded = page;
        if (const pf::Value* count = reply->get("RecordCount")) paging_.count = count->intValue();
        if (mavinExpertArrays_.empty()) return addMavinReminderView();
        addMavinTableView();
        // A later page goes in below the doctors shown, which keep their rows.
        return pf::showRowsAddedBelow(*mavinTableView_, 0, shown, mavinExpertArrays_.size());
    }
    if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
        addMavinReminderView();
        BaseScreen::toastOver(*this, result.refusalMessage().value_or(""));
        AccountDoors::signOut();
    }
}

void CollectMavinView::loadFailed() {
    paging_.loading = false;
    paged_list::endLoading(*this, *footer_, true);
    BaseScreen::toastOver(*this, kFailure);
}

int CollectMavinView::numberOfRows(pf::TableView&, int) { return static_cast<int>(mavinExpertArrays_.size()); }

double CollectMavinView::heightForRow(pf::TableView&, const pf::IndexPath&) { return kRowHeight; }

std::shared_ptr<pf::TableViewCell> CollectMavinView::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    static const QRBDoctorQuestionModel kNobody;
    const bool inRange = path.row >= 0 && static_cast<std::size_t>(path.row) < mavinExpertArrays_.size();
    auto cell = consultation_doors::doctorListRow(table, inRange ? *mavinExpertArrays_[static_cast<std::size_t>(path.row)] : kNobody);
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    return cell;
}

void CollectMavinView::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= mavinExpertArrays_.size()) return;
    auto host = delegate_.lock();
    pf::NavigationController* nav = host ? host->navigationController() : nullptr;
    if (!nav) return;
    consultation_doors::openDoctorPage(*nav, mavinExpertArrays_[static_cast<std::size_t>(path.row)],
                                       pf::weakAs<QDCollectDelegate>(this));
}
