/*
 * Fits the followed doctors to the shared paged list, which is given its options, a loader and a
 * row maker at construction. A load passes through ask, which sends the request, turns each row of
 * the reply into a doctor record and hands the page back through the answer callback; failures go
 * to the handler set in the constructor. A tap opens the doctor's page with this view as its
 * delegate, and a change reported from there reloads the list.
 */
#include "personal/favourites/CollectMavinView.h"

#include <array>

#include "foundation/SignedInMember.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "screens/BasesViewController.h"
#include "screens/FavouritesListFailure.h"
#include "screens/QRBMyQuestionTableViewCell.h"

namespace {

// A row's text as the doctor records keep it: "(null)" where the row has none.
std::string rowText(const std::optional<std::string>& text) { return text.value_or("(null)"); }

// A missing text reads as "(null)", which is no number and so counts as 0.
std::int64_t rowNumber(const std::optional<std::string>& text) { return pf::Value(rowText(text)).intValue(); }

paged_list::Options listOptions() {
    paged_list::Options o;
    o.clearOnReload = paged_list::Clear::WhenSent;
    o.more = paged_list::More::WhileBelowTotal;
    o.busyIndicator = true;
    o.emptyText = CollectMavinView::kEmptyText;
    o.emptyPageSaysNoMore = false;
    return o;
}

}  // namespace

std::string CollectMavinView::positionName(const std::string& ZCBH) {
    static const std::array<const char*, 5> kTitles = {"", "医师", "主治医师", "副主任医师", "主任医师"};
    const std::int64_t n = pf::Value(ZCBH).intValue();
    // Checked before n is used as an index, as the array has just five entries.
    if (n < 0 || n > 4) return "医师";
    return kTitles[static_cast<std::size_t>(n)];
}

// The mode decides first: M or N is free whatever the amounts. Otherwise, with SFBZ 2, QBZXJE 30
// and QBZXBKSC 15 the text is "30衡豆15分钟(超过2衡豆/分钟)"; with QBZXBKSC 0 it is "30衡豆/次"; with QBZXJE 0
// or missing it is "2衡豆/分钟".
std::string CollectMavinView::sortPrice(const favourites::FollowedDoctor& row) {
    const std::string mode = rowText(row.ZXFWFS);
    if (mode == "M" || mode == "N") return "免费咨询";
    const std::string perMinute = rowText(row.SFBZ);
    if (rowNumber(row.QBZXJE) == 0) return perMinute + "衡豆/分钟";
    const std::string package = rowText(row.QBZXJE);
    if (rowNumber(row.QBZXBKSC) != 0)
        return package + "衡豆" + rowText(row.QBZXBKSC) + "分钟(超过" + perMinute + "衡豆/分钟)";
    return package + "衡豆/次";
}

std::shared_ptr<QRBDoctorQuestionModel> CollectMavinView::doctorFromRow(const favourites::FollowedDoctor& row) {
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(rowText(row.YSBH));
    doctor->setDHeadImgStr(rowText(row.YSZP));
    doctor->setDNameStr(rowText(row.XM));
    // Set before setDDoctorType, which reads this title back.
    doctor->setDpositionStr(positionName(rowText(row.ZCBH)));
    doctor->setDAddressStr(rowText(row.YYMC));
    doctor->setDMoenyInfoStr(sortPrice(row));
    doctor->setDBeGoodAtStr(rowText(row.SC));
    doctor->setDReferCountStr(rowText(row.ZXCS));
    doctor->setDFavourCountStr(rowText(row.GZRS));
    // The row has no department or picture-text count to show: it shows the title beside
    // the name and no count of picture-text consultations (neither "(null)" nor a zero it
    // does not know).
    doctor->setDDoctorType(doctor->dpositionStr());
    return doctor;
}

// The base is built before memberNumber_, so the loader must not run during construction; the
// first load comes later, when the host calls loadMavinExpertMsg.
CollectMavinView::CollectMavinView(pf::Rect frame)
    : PagedList(frame, listOptions(), [this](int page, ServiceCallback<Page> answer) { ask(page, std::move(answer)); },
                RowMaker{.cell =
                             [](pf::TableView& table, const pf::IndexPath&, const std::shared_ptr<QRBDoctorQuestionModel>& doctor) {
                                 auto cell = QRBMyQuestionTableViewCell::doctorListRow(table, *doctor);
                                 cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
                                 return cell;
                             },
                         .height = [](const std::shared_ptr<QRBDoctorQuestionModel>&, int) { return kRowHeight; },
                         .tap = [this](pf::TableView&, const pf::IndexPath&,
                                       const std::shared_ptr<QRBDoctorQuestionModel>& doctor) { open(doctor); }}),
      memberNumber_(SignedInMember::stored().memberNumber.value_or("")) {
    setBackgroundColor(pf::Color::whiteColor());
    table().setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    setFailureHandler([this](const ServiceResult<Page>& result) { failed(result); });
}

// The argument is ignored: whichever doctor changed, the whole list is read again.
void CollectMavinView::changeCollectStateWithModel(const std::string&) { reload(); }

void CollectMavinView::ask(int page, ServiceCallback<Page> answer) {
    // Kept as a member so that ExpertDic() gives the latest request. The page number goes in as a
    // number, the page size as the text "10".
    ExpertDic_ = pf::Value(pf::Dict{{"HYBH", pf::Value(memberNumber_)},
                                    {"PageIndex", pf::Value(page)},
                                    {"PageSize", pf::Value(std::to_string(kPageSize))}});
    // The callback captures only answer, not this view; the rows are converted by a static method.
    favourites::followedDoctors(ExpertDic_, [answer = std::move(answer)](ServiceResult<favourites::DoctorsPage> result) {
        answer(result.map([](const favourites::DoctorsPage& read) {
            Page page;
            for (const favourites::FollowedDoctor& row : read.doctors) page.rows.push_back(doctorFromRow(row));
            // The server's count travels with the rows, for the list to compare with what it has
            // loaded.
            page.total = read.total;
            return page;
        }));
    });
}

void CollectMavinView::failed(const ServiceResult<Page>& result) { favourites_list::failed(*this, result); }

void CollectMavinView::open(const std::shared_ptr<QRBDoctorQuestionModel>& doctor) {
    // The host is held weakly: if it has gone, or has no navigation controller, the tap does
    // nothing.
    auto host = delegate_.lock();
    pf::NavigationController* nav = host ? host->navigationController() : nullptr;
    if (!nav) return;
    // Passed as a weak reference, so the doctor's page does not keep this list alive.
    consultation_doors::installed().openDoctorPage(*nav, doctor, pf::weakAs<QDCollectDelegate>(this));
}
