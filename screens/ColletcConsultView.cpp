/*
 * Lists the doctors the member has consulted, asking the report service itself instead of a fetch
 * given by the host. ask builds the request and turns the reply into rows and a total, which the
 * base list uses to decide whether more can be loaded. A tap goes to open, which gathers the
 * doctor and the photo on show and passes them to the consultation door on the host's navigation
 * stack.
 */
#include "screens/ColletcConsultView.h"

#include "doors/ConsultationDoors.h"
#include "screens/CollectExpertViewCell.h"
#include "screens/FavouritesListFailure.h"
#include "foundation/SignedInMember.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "screens/BasesViewController.h"
#include "services/TxtReportNetService.h"

namespace {
paged_list::Options listOptions() {
    paged_list::Options o;
    o.clearOnReload = paged_list::Clear::WhenSent;
    // With 23 doctors counted and 20 held, a pull asks for page 3; with 23 held, nothing more is
    // asked for.
    o.more = paged_list::More::WhileBelowTotal;
    o.pageCounts = paged_list::PageCounts::WhenAnswered;
    o.busyIndicator = true;
    o.busyFades = false;
    o.emptyText = ColletcConsultView::kEmptyText;
    o.emptyLookBeforeFirstAnswer = true;
    // A failure while no doctor is held is never shown as "您还没有收藏咨询".
    o.failureLook = true;
    o.emptyPageSaysNoMore = false;
    return o;
}
}  // namespace

ColletcConsultView::ColletcConsultView(pf::Rect frame)
    : PagedList(frame, listOptions(), [this](int page, ServiceCallback<Page> answer) { ask(page, std::move(answer)); },
                RowMaker{.cell = [this](pf::TableView& t, const pf::IndexPath& p, const ConsultedDoctor& d) { return cell(t, p, d); },
                         .height = [](const ConsultedDoctor&, int) { return CollectExpertViewCell::kHeight; },
                         .tap = [this](pf::TableView& t, const pf::IndexPath& p, const ConsultedDoctor& d) { open(t, p, d); }}) {
    // Without a stored member number this is empty text, and later requests carry that value; a
    // sign-in after this point does not change it for this view.
    member_ = consulted_doctor::memberNumber(SignedInMember::stored().memberNumber).value_or("");
    table().registerClass<CollectExpertViewCell>(CollectExpertViewCell::kIdentifier);
    setFailureHandler([this](const ServiceResult<Page>& result) { failed(result); });
}

void ColletcConsultView::changeCollectStateWithModel(const std::string&) { reload(); }

void ColletcConsultView::ask(int page, ServiceCallback<Page> answer) {
    // The page numbers travel as text: page 2 sends "2" with a size of "10". The dictionary is
    // kept, so ExpertDic gives the latest request.
    expertDic_ = pf::Value(pf::Dict{{"HYBH", pf::Value(member_)},
                                    {"PageIndex", pf::Value(std::to_string(page))},
                                    {"PageSize", pf::Value(std::to_string(kPageSize))}});
    TxtReportNetService::shareTxtReportNetworkService().getAskListWithDictionary(
        expertDic_, readingInto(std::move(answer), [](const pf::Value& value) {
            return Page{.rows = ConsultedDoctor::listOf(value), .total = ConsultedDoctor::recordCountOf(value)};
        }));
}

void ColletcConsultView::failed(const ServiceResult<Page>& result) { favourites_list::failed(*this, result); }

std::shared_ptr<pf::TableViewCell> ColletcConsultView::cell(pf::TableView& table, const pf::IndexPath& path,
                                                            const ConsultedDoctor& doctor) {
    auto cell = table.dequeueReusableCellWithIdentifier(CollectExpertViewCell::kIdentifier, path);
    // The tag follows the row at each filling, so a cell reused for row 7 carries 1000000009 and
    // open can find its photo.
    dynamic_cast<CollectExpertViewCell&>(*cell).showDoctor(doctor, kPhotoTag + path.row);
    return cell;
}

void ColletcConsultView::open(pf::TableView& table, const pf::IndexPath& path, ConsultedDoctor doctor) {
    std::shared_ptr<pf::Image> photo;
    // The table may have no cell for the row, or the cell no photo yet; the doctor's placeholder
    // then stands in.
    if (auto cell = table.cellForRowAtIndexPath(path))
        if (auto* face = dynamic_cast<pf::ImageView*>(cell->viewWithTag(kPhotoTag + path.row))) photo = face->image();
    if (!photo) photo = pf::Image::imageNamed(doctor.placeholderName());
    // The doctor is taken by value, so this change stays out of the list's own record.
    doctor.HYBH = consulted_doctor::memberOrGuest(doctor.HYBH);

    // The host is held weakly; if it has gone, or has no navigation controller, the tap opens
    // nothing. Locking it keeps it alive during the call below.
    auto host = delegate_.lock();
    if (auto* nav = host ? host->navigationController() : nullptr)
        consultation_doors::installed().openConsultedDoctor(*nav, std::move(doctor), std::move(photo),
                                                pf::weakAs<QDCollectDelegate>(this));
}
