/*
 * Shows one prescription as three stacked cards: patient, diagnosis and medicines. The empty views
 * are built first; then supportingData puts one model, filled from the report row, into dataArray_
 * and asks either the partner system or the hospital service for its medicines. Each reply path
 * ends up in show(), which fills the cards from the first model and adds a tab per model. A
 * hospital list is also written to the local store, which supplies the medicines when a later
 * request fails. Filling the cards changes their heights, so layOut restacks them each time.
 */
#include "reports/clinical/RecipelDetailViewController.h"

#include "doors/AccountDoors.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/gfx/TextMeasure.h"
#include "doors/ArchiveDoors.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/ClinicalLabels.h"

namespace {

const pf::Color kBlue = pf::Color::rgb(0x34, 0x9E, 0xE7);
const pf::Color kNameBand = pf::Color::rgb(0xD9, 0xEB, 0xF3);
const pf::Color kDiagnoseIcon = pf::Color::rgb(0x6E, 0xDF, 0x93);
const pf::Color kDiagnoseBand = pf::Color::rgb(0x55, 0xC2, 0x78);
const pf::Color kRecipelIcon = pf::Color::rgb(0x54, 0xC5, 0xD3);
const pf::Color kTabStrip = pf::Color::rgb(0x3F, 0xB7, 0xC8);
constexpr double kScrollTop = 3, kCardHeight = 94, kInset = 2, kCell = 60, kHeader = 33, kIconInset = 8;
constexpr double kTabWidth = 80;
constexpr double kSexIcon = 35, kSexCaption = 22;
constexpr const char* kPartner = "qin";

using clinical_ui::label;

std::shared_ptr<pf::View> box(const pf::Color& colour, pf::Rect frame) {
    auto v = std::make_shared<pf::View>(frame);
    v->setBackgroundColor(colour);
    return v;
}

// A card header: the coloured square with its picture, then what fills the rest.
std::shared_ptr<pf::View> iconSquare(const pf::Color& colour, const std::string& picture) {
    auto square = box(colour, pf::Rect(0, 0, kHeader, kHeader));
    auto icon = std::make_shared<pf::ImageView>(pf::Image::imageNamed(picture));
    // With a 33 square and an inset of 8 on each side, the picture is 17 by 17.
    icon->setFrame(pf::Rect(kIconInset, kIconInset, kHeader - 2 * kIconInset, kHeader - 2 * kIconInset));
    square->addSubview(icon);
    return square;
}

}  // namespace

// The views come first because show() writes into the labels without checking that they exist.
void RecipelDetailViewController::buildViews() {
    initSubView();
    supportingData();
}

void RecipelDetailViewController::initSubView() {
    const pf::Rect content = contentView()->bounds();
    const double W = content.width();
    // The lower bound of 0 keeps the height from going negative when the content area is shorter
    // than the top gap.
    scroll_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kScrollTop, W, std::max(0.0, content.height() - kScrollTop)));
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    scroll_->setBackgroundColor(theme::kScreenBackground);
    contentView()->addSubview(scroll_);

    // Patient card.
    titleView_ = box(pf::Color::whiteColor(), pf::Rect(0, 1, W, kCardHeight));
    auto frame = box(pf::Color::whiteColor(), pf::Rect(kInset, kInset, W - 2 * kInset, kCardHeight - 2 * kInset));
    frame->layer().setBorderWidth(1);
    frame->layer().setBorderColor(kBlue);
    titleView_->addSubview(frame);
    const double fw = frame->frame().width(), fh = frame->frame().height();
    // What remains after two 60 wide cells and two 1 wide dividers. At W 320 the frame is 316 wide
    // and the band 194; the age cell then runs from 195 to 255, the second divider fills 255 to
    // 256, and the sex cell ends at 316.
    const double bandWidth = std::max(0.0, fw - 2 * kCell - 2);
    auto band = box(kNameBand, pf::Rect(0, 0, bandWidth, fh));
    nameLabel_ = label("", pf::Font::boldSystemFont(16), kBlue);
    nameLabel_->setFrame(pf::Rect(14, 10, bandWidth - 14, 23));
    band->addSubview(nameLabel_);
    auto doctorCaption = label("检查医生：", pf::Font::systemFont(12), kBlue);
    // Measured so that the value starts right where the caption ends. The hospital row reuses this
    // width, since its caption also has five full-width characters.
    const double captionWidth = pf::TextMeasure::sizeWithFont("检查医生：", pf::Font::systemFont(12)).width;
    doctorCaption->setFrame(pf::Rect(14, 43, captionWidth, 16));
    band->addSubview(doctorCaption);
    doctorNameLabel_ = label("", pf::Font::systemFont(12), pf::Color::black());
    doctorNameLabel_->setFrame(pf::Rect(14 + captionWidth, 43, std::max(0.0, bandWidth - 14 - captionWidth), 16));
    band->addSubview(doctorNameLabel_);
    auto hospitalCaption = label("检查机构：", pf::Font::systemFont(12), kBlue);
    hospitalCaption->setFrame(pf::Rect(14, 63, captionWidth, 18));
    band->addSubview(hospitalCaption);
    hospitalNameLabel_ = label("", pf::Font::systemFont(12), pf::Color::black());
    hospitalNameLabel_->setFrame(pf::Rect(14 + captionWidth, 63, std::max(0.0, bandWidth - 14 - captionWidth), 18));
    band->addSubview(hospitalNameLabel_);
    frame->addSubview(band);
    frame->addSubview(box(kBlue, pf::Rect(bandWidth, 0, 1, fh)));
    auto ageCell = std::make_shared<pf::View>(pf::Rect(bandWidth + 1, 0, kCell, kCell));
    ageLabel_ = label("", pf::Font::systemFont(20), pf::Color::black(), pf::TextAlignment::Center);
    ageLabel_->setFrame(pf::Rect(0, 10, kCell, kCell - 10 - 26));
    ageCell->addSubview(ageLabel_);
    auto ageCaption = label("年龄", pf::Font::systemFont(12), kBlue, pf::TextAlignment::Center);
    ageCaption->setFrame(pf::Rect(0, kCell - 26, kCell, 26));
    ageCell->addSubview(ageCaption);
    frame->addSubview(ageCell);
    frame->addSubview(box(kBlue, pf::Rect(bandWidth + 1 + kCell, 0, 1, kCell)));
    auto sexCell = std::make_shared<pf::View>(pf::Rect(fw - kCell, 0, kCell, kCell));
    sexImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("nan"));
    // The picture ends where the caption begins: 12 from the top it would lie over "性别：男".
    sexImageView_->setFrame(pf::Rect(20, kCell - kSexCaption - kSexIcon, kSexIcon, kSexIcon));
    sexCell->addSubview(sexImageView_);
    sexLabel_ = label("性别：男", pf::Font::systemFont(12), kBlue, pf::TextAlignment::Center);
    sexLabel_->setFrame(pf::Rect(0, kCell - kSexCaption, kCell, kSexCaption));
    sexCell->addSubview(sexLabel_);
    frame->addSubview(sexCell);
    frame->addSubview(box(kBlue, pf::Rect(bandWidth + 1, kCell, fw - bandWidth - 1, 1)));
    auto dateCaption = label("处方日期:", pf::Font::systemFont(12), kBlue);
    const double dateCaptionWidth = pf::TextMeasure::sizeWithFont("处方日期:", pf::Font::systemFont(12)).width;
    // The middle of the space under the two cells. The frame is 90 high and the cells with their
    // divider take 61, so the middle is 61 + 29 / 2 = 75.5.
    const double dateMid = kCell + 1 + (fh - kCell - 1) / 2;
    dateCaption->setFrame(pf::Rect(bandWidth + 1 + 4, dateMid - 10, dateCaptionWidth, 20));
    frame->addSubview(dateCaption);
    recipelDateLabel_ = label("", pf::Font::systemFont(11), pf::Color::black());
    const double dateX = dateCaption->frame().maxX() + 2;
    // One point lower than the caption's frame, whose font is one size larger. The width stops at
    // 0 if the caption already fills the row.
    recipelDateLabel_->setFrame(pf::Rect(dateX, dateMid + 1 - 10, std::max(0.0, fw - dateX), 20));
    frame->addSubview(recipelDateLabel_);
    scroll_->addSubview(titleView_);

    // Diagnosis card.
    diagnoseView_ = box(pf::Color::whiteColor(), pf::Rect(0, 0, W, kHeader));
    diagnoseView_->addSubview(iconSquare(kDiagnoseIcon, "zd"));
    auto diagnoseTitle = label(" 临床诊断", pf::Font::boldSystemFont(16), pf::Color::whiteColor());
    diagnoseTitle->setBackgroundColor(kDiagnoseBand);
    diagnoseTitle->setFrame(pf::Rect(kHeader, 0, W - kHeader, kHeader));
    diagnoseView_->addSubview(diagnoseTitle);
    contentLabel_ = label("", pf::Font::systemFont(13), pf::Color::gray());
    // Zero lines means no limit, so the text can wrap over the height that layOut measures for it.
    contentLabel_->setNumberOfLines(0);
    diagnoseView_->addSubview(contentLabel_);
    scroll_->addSubview(diagnoseView_);

    // Prescription card.
    recipelGounpView_ = box(pf::Color::whiteColor(), pf::Rect(0, 0, W, kHeader));
    recipelGounpView_->addSubview(iconSquare(kRecipelIcon, "cf"));
    // A scroll view of its own, so that more tabs than fit beside the icon can be reached
    // sideways.
    rightView_ = std::make_shared<pf::ScrollView>(pf::Rect(kHeader, 0, W - kHeader, kHeader));
    rightView_->setShowsHorizontalScrollIndicator(false);
    rightView_->setBackgroundColor(kTabStrip);
    recipelGounpView_->addSubview(rightView_);
    recipelView_ = std::make_shared<RecipelView>();
    // Starts with no height. layOut reads the height of this frame to size the whole card, so an
    // empty prescription shows just its header.
    recipelView_->setFrame(pf::Rect(0, kHeader, W, 0));
    recipelGounpView_->addSubview(recipelView_);
    scroll_->addSubview(recipelGounpView_);
    layOut();
}

// Works from top to bottom, as each card is placed from the lower edge of the one above. With an
// empty diagnosis the text counts as 16 high: the label ends at 33 + 15 + 16 = 64 and the
// diagnosis card is 84 high. The patient card ends at 95, so the diagnosis card runs from 100 to
// 184 and the prescription card starts at 190.
void RecipelDetailViewController::layOut() {
    const double W = scroll_->bounds().width();
    const double textWidth = std::max(0.0, W - 15 - 10);
    const double textHeight =
        contentLabel_->text().empty()
            ? 16
            : pf::TextMeasure::boundingRect(contentLabel_->text(), contentLabel_->font(), pf::Size{textWidth, 10000}).height;
    contentLabel_->setFrame(pf::Rect(15, kHeader + 15, textWidth, textHeight));
    diagnoseView_->setFrame(pf::Rect(0, titleView_->frame().maxY() + 5, W, contentLabel_->frame().maxY() + 20));
    recipelGounpView_->setFrame(
        pf::Rect(0, diagnoseView_->frame().maxY() + 6, W, kHeader + recipelView_->frame().height()));
    // Leaves 40 below the last card, and never makes the content shorter than the visible area.
    const double height = std::max(recipelGounpView_->frame().maxY() + 40, scroll_->bounds().height());
    scroll_->setContentSize(pf::Size{W, height});
}

// The model goes into dataArray_ before either request because the reply handlers write to its
// front element, and show() does nothing while the array is empty. The row's address then picks
// the service: the partner marker takes the first branch and returns, and that branch neither
// reads nor writes the local store.
void RecipelDetailViewController::supportingData() {
    showBusy();
    RecipelModel model;
    model.setHead(report_);
    const std::string &BGBH = report_.BGBH, &YYBH = report_.YYBH, &HYBH = report_.HYBH;
    dataArray_.push_back(std::move(model));
    if (report_.YYJKDZ == kPartner) {
        clinical_calls::partnerMedicines(
            YYBH, report_.DABH, BGBH, handles_.bind([this](ServiceResult<std::vector<MedicineModel>> result) {
                if (std::vector<MedicineModel>* medicines = result.value()) {
                    hideBusy();
                    dataArray_.front().setMedicines(std::move(*medicines));
                } else {
                    showFailure(result);
                }
                // Runs after success and failure alike, so the patient and diagnosis from the row
                // appear even without medicines.
                show();
            }));
        return;
    }
    // The three numbers are references into report_ here, but the handler captures them by value.
    // The list is therefore stored under the keys that were sent, even if report_ has changed
    // since.
    clinical_calls::prescriptionMedicines(
        HYBH, BGBH, YYBH, report_.CXMM,
        handles_.bind([this, YYBH, BGBH, HYBH](ServiceResult<clinical_calls::PrescriptionMedicines> result) {
            hideBusy();
            auto& store = HReportSql3::hReportSaveSql3();
            if (clinical_calls::PrescriptionMedicines* read = result.value()) {
                // Only a reply that carries a list replaces the stored copy; without one, the
                // store and the model stay as they were and the head is still shown.
                if (read->list) {
                    store.OnlyUpdateHRBGXQWith(pf::Json::write(*read->list), YYBH, BGBH, HYBH);
                    dataArray_.front().setMedicines(std::move(read->medicines));
                }
                return show();
            }
            // A lost sign-in ends the session, told once, and shows nothing stored.
            if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
                show();
                toast(result.failureTextSigningOut());
                return AccountDoors::installed().signOut();
            }
            // No reply, or one without the medicines (empty, cut off, refused): the stored
            // copy, and the member is told.
            const auto stored = store.onlySelectBGXQByYYBH(YYBH, BGBH, HYBH);
            // No stored copy and a stored text that does not parse end the same way: the model
            // keeps the medicines it had and the head is shown.
            if (auto list = stored ? pf::Json::parse(*stored) : std::nullopt)
                dataArray_.front().setMedicines(RecipelModel::medicinesOfList(*list));
            show();
            toast(result.failureText());
        }));
}

// Appends tabs without removing earlier ones, so each reply path calls it exactly once; a second
// call would double the tabs.
void RecipelDetailViewController::show() {
    if (dataArray_.empty()) return;
    initViewWithModel(dataArray_.front());
    // The first tab has no number and the next would be "处方2". supportingData adds a single model,
    // so one tab appears.
    for (std::size_t i = 0; i < dataArray_.size(); ++i)
        addRecipelTitle(i == 0 ? std::string("处方") : pf::format("处方%d", int(i + 1)));
}

// Serves both the first showing and a tap on a tab, so it rewrites the labels and ends with a new
// layout.
void RecipelDetailViewController::initViewWithModel(const RecipelModel& model) {
    nameLabel_->setText(model.XM);
    doctorNameLabel_->setText(model.YS);
    hospitalNameLabel_->setText(model.YYMC);
    ageLabel_->setText(model.NL);
    // Keeps the first ten characters: a value like "2020-01-02 08:30" would show as "2020-01-02".
    recipelDateLabel_->setText(pf::Text::utf16Substring(model.CFRQ, 0, 10));
    contentLabel_->setText(model.ZD);
    if (model.XB == "男" || model.XB == "女") {
        sexLabel_->setText("性别：" + model.XB);
        sexImageView_->setImage(pf::Image::imageNamed(model.XB == "男" ? "nan" : "nv"));
    }
    // Has to come before layOut, which takes the card's height from this view's frame.
    recipelView_->setSubViewsWithArray(model.medicineArray());
    layOut();
}

// The count before the push gives both tag and position: the third tab gets tag 3 and starts at x
// 160. Tags start at 1, one above the index in dataArray_.
void RecipelDetailViewController::addRecipelTitle(const std::string& title) {
    auto tab = std::make_shared<pf::Button>();
    tab->setTag(int(tabs_.size() + 1));
    tab->setTitle(title, pf::ControlState::Normal);
    tab->titleLabel()->setFont(pf::Font::boldSystemFont(15));
    tab->setTitleColor(tabs_.empty() ? pf::Color::whiteColor() : pf::Color::gray(), pf::ControlState::Normal);
    tab->setFrame(pf::Rect(kTabWidth * double(tabs_.size()), 0, kTabWidth, kHeader));
    tab->addTarget(this, [this](pf::Control& c) { titleButtonOnClick(static_cast<pf::Button&>(c)); },
                   pf::ControlEvents::TouchUpInside);
    rightView_->addSubview(tab);
    tabs_.push_back(tab);
    // Three tabs need 240, which fits the 287 wide strip of a 320 screen; a fourth makes 320 and
    // the strip scrolls.
    const double width = kTabWidth * double(tabs_.size());
    rightView_->setContentSize(pf::Size{std::max(width, rightView_->bounds().width()), kHeader});
}

// Tag t stands for dataArray_[t - 1]. The range check keeps a tag without a model from reading
// outside the array; the cards then stay as they are and just the tab colours are set.
void RecipelDetailViewController::titleButtonOnClick(pf::Button& button) {
    const int t = button.tag();
    if (t >= 1 && std::size_t(t - 1) < dataArray_.size()) initViewWithModel(dataArray_[std::size_t(t - 1)]);
    for (const auto& tab : tabs_)
        tab->setTitleColor(tab->tag() == t ? pf::Color::whiteColor() : pf::Color::black(), pf::ControlState::Normal);
}
