#include "screens/ColletcConsultView.h"

#include "doors/AccountDoors.h"
#include "doors/ConsultationDoors.h"
#include "screens/CollectExpertViewCell.h"
#include "records/ConsultedDoctorTexts.h"
#include "foundation/SignedInAccount.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "screens/BasesViewController.h"
#include "services/TxtReportNetService.h"

namespace {
// The doctors of a page: a list of YSJBXX as it is, one YSJBXX as a list of one.
pf::Array doctorsOf(const pf::Value& result) {
    const pf::Value* list = result.get("DoctorList");
    const pf::Value* doctors = list ? list->get("YSJBXX") : nullptr;
    if (!doctors) return {};
    if (const pf::Array* many = doctors->array()) return *many;
    if (doctors->isDict()) return pf::Array{*doctors};
    return {};
}

paged_list::Options listOptions() {
    paged_list::Options o;
    o.clearOnReload = paged_list::Clear::WhenSent;
    o.more = paged_list::More::WhileBelowTotal;
    o.pageCounts = paged_list::PageCounts::WhenAnswered;
    o.busyIndicator = true;
    o.busyFades = false;
    o.emptyText = ColletcConsultView::kEmptyText;
    o.emptyLookBeforeFirstAnswer = true;
    o.emptyPageSaysNoMore = false;
    return o;
}
}  // namespace

ColletcConsultView::ColletcConsultView(pf::Rect frame)
    : PagedList(frame, listOptions(), [this](int page, ServiceCallback<Page> answer) { ask(page, std::move(answer)); },
                RowMaker{.cell = [this](pf::TableView& t, const pf::IndexPath& p, const pf::Value& d) { return cell(t, p, d); },
                         .height = [](const pf::Value&, int) { return CollectExpertViewCell::kHeight; },
                         .tap = [this](pf::TableView& t, const pf::IndexPath& p, const pf::Value& d) { open(t, p, d); }}) {
    const pf::Value reply = SignedInAccount::signInReplyOrNull();
    member_ = consulted_doctor::memberNumber(reply.text("HYBH")).value_or("");
    table().registerClass<CollectExpertViewCell>(CollectExpertViewCell::kIdentifier);
    setFailureHandler([this](const ServiceResult<Page>& result) { failed(result); });
}

void ColletcConsultView::changeCollectStateWithModel(const std::string&) { reload(); }

void ColletcConsultView::ask(int page, ServiceCallback<Page> answer) {
    expertDic_ = pf::Value(pf::Dict{{"HYBH", pf::Value(member_)},
                                    {"PageIndex", pf::Value(std::to_string(page))},
                                    {"PageSize", pf::Value(std::to_string(kPageSize))}});
    TxtReportNetService::shareTxtReportNetworkService().getAskListWithDictionary(
        expertDic_, readingInto(std::move(answer), [](const pf::Value& value) {
            const pf::Value* count = value.get("RecordCount");
            return Page{.rows = doctorsOf(value), .total = count ? count->intValue() : 0};
        }));
}

// A failed exchange says so; a lost sign-in shows the empty look with the server's message
// and signs the member out; any other refusal changes nothing.
void ColletcConsultView::failed(const ServiceResult<Page>& result) {
    if (result.transportError()) return BaseScreen::toastOver(*this, kFailure);
    if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
        showEmptyLook();
        BaseScreen::toastOver(*this, result.failureText(kFailure));
        AccountDoors::installed().signOut();
    }
}

std::shared_ptr<pf::TableViewCell> ColletcConsultView::cell(pf::TableView& table, const pf::IndexPath& path,
                                                            const pf::Value& doctor) {
    auto cell = table.dequeueReusableCellWithIdentifier(CollectExpertViewCell::kIdentifier, path);
    dynamic_cast<CollectExpertViewCell&>(*cell).showDoctor(doctor, kPhotoTag + path.row);
    return cell;
}

void ColletcConsultView::open(pf::TableView& table, const pf::IndexPath& path, pf::Value record) {
    std::shared_ptr<pf::Image> photo;
    if (auto cell = table.cellForRowAtIndexPath(path))
        if (auto* face = dynamic_cast<pf::ImageView*>(cell->viewWithTag(kPhotoTag + path.row))) photo = face->image();
    if (!photo) photo = pf::Image::imageNamed(CollectExpertViewCell::placeholderName(record));
    if (pf::Dict* fields = record.dict())
        fields->set("HYBH", pf::Value(consulted_doctor::memberOrGuest(record.text("HYBH"))));

    auto host = delegate_.lock();
    if (auto* nav = host ? host->navigationController() : nullptr)
        consultation_doors::installed().openConsultedDoctor(*nav, std::move(record), std::move(photo),
                                                pf::weakAs<QDCollectDelegate>(this));
}
