/*
 * Shows one medical record as a grouped table with a header card, one row per section and a
 * footer. buildViews first calls supportingData, which fills dataArray_, doctorStr_ and
 * checkTimeStr_ either at once from the local cache or later from a service reply, and then
 * creates the table. The table pulls its content through the data source and delegate methods:
 * rows from dataArray_, the header from the fields set before the push, the footer from the two
 * strings. Those strings must therefore be set before reloadData.
 */
#include "reports/clinical/EMRDetailViewController.h"

#include "doors/AccountDoors.h"
#include "foundation/KeyValueFiller.h"
#include "platform/core/Json.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "doors/ArchiveDoors.h"
#include "reports/clinical/EMRViewController.h"
#include "records/HReportSql3.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/ClinicalLabels.h"

namespace {

const pf::Color kBlue = pf::Color::rgb(52, 158, 231);
const pf::Color kNamePanel = pf::Color::rgb(0xD9, 0xEB, 0xF3);
const pf::Color kFooterText = pf::Color::rgb(137, 117, 55);
constexpr double kCardTop = 4, kCardBottom = 6, kFrameInset = 2, kCaptionHeight = 22;
constexpr double kNameHeight = 23, kNameSide = 20, kAgeBox = 30, kSexIcon = 35, kSexLeft = 20;
constexpr double kFooterTop = 8, kFooterLeft = 13, kFooterRight = 8, kFooterLine = 34;
constexpr const char* kCellId = "cell_id";

using clinical_ui::label;

std::shared_ptr<pf::View> rule(const pf::Color& colour, pf::Rect frame) {
    auto v = std::make_shared<pf::View>();
    v->setBackgroundColor(colour);
    v->setFrame(frame);
    return v;
}

}  // namespace

std::string EMRDetailViewController::ageNumber(const std::string& age) {
    // The text is cut at the first mark and the rest dropped: "35岁6月" gives "35", while "8月" has
    // no mark and stays whole.
    const auto at = age.find("岁");
    return at == std::string::npos ? age : age.substr(0, at);
}

void EMRDetailViewController::buildViews() {
    // Runs before the table exists, so a cached record is in place by the time the table first
    // asks for its rows.
    supportingData();
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);
}

void EMRDetailViewController::supportingData() {
    // Emptied ahead of both paths, so a request that fails leaves no rows from an earlier load.
    dataArray_.clear();
    if (qin_ == EMRViewController::kPartner) {
        const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(YYBH_, CXZH_, HYBH_);
        // A missing cache entry and one that does not parse both end as a default Value, which
        // goes through the same steps below as a real record instead of leaving early.
        const auto parsed = cached ? pf::Json::parse(*cached) : std::nullopt;
        const pf::Value record = parsed ? *parsed : pf::Value();
        const auto visit = KeyValueFiller::fill<clinical_calls::VisitEntries>(record);
        doctorStr_ = visit.YS;
        checkTimeStr_ = visit.JZSJ;
        dataArray_ = EMRDetailModel::partnerRows(record);
        // On the call from buildViews there is no table yet, and the new one will read dataArray_
        // itself; a reload is needed only when a table is already there.
        if (tableView_) tableView_->reloadData();
        return;
    }
    showBusy();
    clinical_calls::visitEntries(
        HYBH_, YYBH_, JZBH_, CXMM_, handles_.bind([this](ServiceResult<clinical_calls::VisitEntries> result) {
            hideBusy();
            // Without a reply there is nothing to unpack, so this leaves first; the rows stay
            // empty and the footer strings unchanged.
            if (result.transportError()) return toast(kNetworkFailure);
            // A refused reply's doctor and time are shown too.
            const clinical_calls::VisitEntries read =
                result.value() ? *result.value() : clinical_calls::readVisitEntries(result.refusal()->reply);
            doctorStr_ = read.YS;
            checkTimeStr_ = read.JZSJ;
            if (result.ok()) {
                dataArray_ = read.rows;
            } else {
                // A refusal, or a reply that could not be read: no rows, and the member is told.
                toast(result.failureTextSigningOut());
                // Only a lost sign-in ends the session, after its text has been shown. Other
                // refusals show their text and leave the screen open.
                if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) AccountDoors::installed().signOut();
            }
            tableView_->reloadData();
        }));
}

int EMRDetailViewController::numberOfRows(pf::TableView&, int) { return int(dataArray_.size()); }

std::shared_ptr<pf::TableViewCell> EMRDetailViewController::cellForRow(pf::TableView& table,
                                                                       const pf::IndexPath& path) {
    // The cast gives null both when no cell waits for reuse and when the one returned is of
    // another class; either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<EMRDetailTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) cell = std::make_shared<EMRDetailTableViewCell>();
    if (path.row >= 0 && std::size_t(path.row) < dataArray_.size()) {
        // Both texts are set each time, since a reused cell may still hold another row's.
        cell->setTitle(dataArray_[std::size_t(path.row)].title());
        cell->setContent(dataArray_[std::size_t(path.row)].content());
    }
    return cell;
}

double EMRDetailViewController::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    // The height comes from the model while the cell places its own frames, so the model's height
    // and the gaps in EMRDetailTableViewCell::layoutSubviews have to change together. A row
    // outside the array gets 100.
    if (path.row >= 0 && std::size_t(path.row) < dataArray_.size()) return dataArray_[std::size_t(path.row)].height();
    return 100;
}

std::shared_ptr<pf::View> EMRDetailViewController::createTitleView() const {
    const double width = tableView_ ? tableView_->bounds().width() : pf::Screen::main().size().width;
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, width, kHeaderHeight));
    auto card = std::make_shared<pf::View>(pf::Rect(0, kCardTop, width, kHeaderHeight - kCardTop - kCardBottom));
    card->setBackgroundColor(pf::Color::whiteColor());
    header->addSubview(card);
    // The header's 74 less the margins 4 and 6 leaves a card of 64; less an inset of 2 above and
    // below, the box is 60 high.
    const double frameHeight = card->frame().height() - 2 * kFrameInset;
    const double frameWidth = width - 2 * kFrameInset;
    auto box = std::make_shared<pf::View>(pf::Rect(kFrameInset, kFrameInset, frameWidth, frameHeight));
    box->setBackgroundColor(pf::Color::whiteColor());
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(kBlue);
    card->addSubview(box);

    const double cell = frameHeight;  // the two square cells
    // The last 2 is for the two 1 point rules between the cells. At a table width of 320 the box
    // is 316 wide and the name panel 194; the age cell then spans 195 to 255 and the sex cell 256
    // to 316.
    const double nameWidth = std::max(0.0, frameWidth - 2 * cell - 2);
    auto namePanel = std::make_shared<pf::View>(pf::Rect(0, 0, nameWidth, frameHeight));
    namePanel->setBackgroundColor(kNamePanel);
    auto nameLabel = label(name_, pf::Font::boldSystemFont(16), kBlue, pf::TextAlignment::Center);
    nameLabel->setFrame(pf::Rect(kNameSide, (frameHeight - kNameHeight) / 2, std::max(0.0, nameWidth - 2 * kNameSide),
                                 kNameHeight));
    namePanel->addSubview(nameLabel);
    box->addSubview(namePanel);
    box->addSubview(rule(kBlue, pf::Rect(nameWidth, 0, 1, frameHeight)));

    auto ageCell = std::make_shared<pf::View>(pf::Rect(nameWidth + 1, 0, cell, frameHeight));
    auto ageCaption = label("年龄", pf::Font::systemFont(12), kBlue, pf::TextAlignment::Center);
    ageCaption->setFrame(pf::Rect(0, frameHeight - kCaptionHeight, cell, kCaptionHeight));
    ageCell->addSubview(ageCaption);
    auto ageLabel = label(ageNumber(age_), pf::Font::systemFont(21), pf::Color::black(), pf::TextAlignment::Center);
    ageLabel->setFrame(pf::Rect((cell - kAgeBox) / 2, frameHeight - kCaptionHeight - kAgeBox, kAgeBox, kAgeBox));
    ageCell->addSubview(ageLabel);
    box->addSubview(ageCell);
    box->addSubview(rule(kBlue, pf::Rect(nameWidth + 1 + cell, 0, 1, frameHeight)));

    auto sexCell = std::make_shared<pf::View>(pf::Rect(frameWidth - cell, 0, cell, frameHeight));
    // A value other than "男", an empty one included, gets the second picture, while the caption
    // shows the value as it came.
    auto sexImage = std::make_shared<pf::ImageView>(pf::Image::imageNamed(gender_ == "男" ? "nan" : "nv"));
    // The picture ends where the caption begins: lower it would lie over "性别：男".
    sexImage->setFrame(pf::Rect(kSexLeft, frameHeight - kCaptionHeight - kSexIcon, kSexIcon, kSexIcon));
    sexCell->addSubview(sexImage);
    auto sexCaption = label("性别：" + gender_, pf::Font::systemFont(12), kBlue, pf::TextAlignment::Center);
    sexCaption->setFrame(pf::Rect(0, frameHeight - kCaptionHeight, cell, kCaptionHeight));
    sexCell->addSubview(sexCaption);
    box->addSubview(sexCell);
    return header;
}

std::shared_ptr<pf::View> EMRDetailViewController::createfooter() const {
    const double width = tableView_ ? tableView_->bounds().width() : pf::Screen::main().size().width;
    auto footer = std::make_shared<pf::View>(pf::Rect(0, 0, width, kFooterHeight));
    // The panel is 77 - 8 = 69 high, which holds two lines of 34 and the 0.3 rule between them,
    // 68.3 in all.
    auto panel = std::make_shared<pf::View>(pf::Rect(0, kFooterTop, width, kFooterHeight - kFooterTop));
    panel->setBackgroundColor(pf::Color::whiteColor());
    footer->addSubview(panel);
    const double textWidth = std::max(0.0, width - kFooterLeft - kFooterRight);
    auto doctor = label("检查医生：" + doctorStr_, pf::Font::systemFont(12), kFooterText);
    doctor->setFrame(pf::Rect(kFooterLeft, 0, textWidth, kFooterLine));
    panel->addSubview(doctor);
    panel->addSubview(rule(pf::Color::gray(), pf::Rect(kFooterLeft, kFooterLine, textWidth, 0.3)));
    auto date = label("病历日期：" + checkTimeStr_, pf::Font::systemFont(12), kFooterText);
    date->setFrame(pf::Rect(kFooterLeft, kFooterLine + 0.3, textWidth, kFooterLine));
    panel->addSubview(date);
    return footer;
}
