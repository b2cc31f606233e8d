/*
 * Shows one doctor on a white card whose upper part is common to two kinds of row and whose lower
 * part depends on the type given at construction. Type 0 gets consultation figures with a delete
 * and an evaluate button, any other type gets a speciality line and two service badges. Just one
 * of the two lower areas exists in a cell, so each fill method and the layout test for their own
 * area before touching it. Button taps are handed to the delegate together with the cell.
 */
#include "screens/QRBMyQuestionTableViewCell.h"

#include <algorithm>

#include "screens/RowPictures.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {

constexpr double kCardInset = 10;
constexpr double kPhoto = 70;
constexpr double kPhotoLeft = 13;
constexpr double kPhotoTop = 8;
constexpr double kLineHeight = 25;
constexpr double kButtonWidth = 100;
constexpr double kButtonHeight = 30;
constexpr double kSideLabelWidth = 100;
constexpr const char* kPlaceholderPhoto = "women.jpg";
// The grouped-table background, the buttons' border.
const pf::Color kButtonBorder = pf::Color::rgb(239, 239, 244);
const pf::Color kHospitalText = pf::Color::gray();

std::string text(const QRBDoctorQuestionModel::Text& t) { return pf::format("%@", t); }

// The width a one-line label's text takes in its font.
double lineWidth(const pf::Label& label) { return label.sizeThatFits(pf::Size{1e4, kLineHeight}).width; }

std::shared_ptr<pf::Label> centred(double size) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(size));
    l->setTextAlignment(pf::TextAlignment::Center);
    l->setTextColor(theme::kBodyText);
    return l;
}

std::shared_ptr<pf::Button> outlined() {
    auto b = std::make_shared<pf::Button>();
    b->setTitleColor(theme::kBodyText, pf::ControlState::Normal);
    b->titleLabel()->setFont(pf::Font::systemFont(15));
    b->layer().setBorderWidth(1);
    b->layer().setBorderColor(kButtonBorder);
    b->layer().setCornerRadius(4);
    return b;
}

}  // namespace

// The type is not stored; later code tells the kinds apart by which area view is non-null. It
// cannot change afterwards, so the two kinds need separate reuse identifiers.
QRBMyQuestionTableViewCell::QRBMyQuestionTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier,
                                                       int type)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    backView_ = std::make_shared<pf::View>();
    backView_->setBackgroundColor(pf::Color::whiteColor());
    backView_->layer().setCornerRadius(5);
    backView_->layer().setMasksToBounds(true);
    contentView()->addSubview(backView_);

    dHeadImgView_ = std::make_shared<pf::ImageView>(row_pictures::named(kPlaceholderPhoto));
    dHeadImgView_->layer().setCornerRadius(kPhoto / 2);
    dHeadImgView_->layer().setMasksToBounds(true);
    backView_->addSubview(dHeadImgView_);
    nameLine_ = std::make_shared<QRBImgTextView>();
    backView_->addSubview(nameLine_);
    dAddressLbl_ = std::make_shared<pf::Label>();
    dAddressLbl_->setFont(pf::Font::systemFont(14));
    dAddressLbl_->setTextColor(kHospitalText);
    backView_->addSubview(dAddressLbl_);
    dLineView_ = std::make_shared<pf::View>();
    dLineView_->setBackgroundColor(pf::Color::clear());
    backView_->addSubview(dLineView_);

    if (type == 0) buildMyQuestionArea();
    else buildQuestionListArea();
}

void QRBMyQuestionTableViewCell::buildMyQuestionArea() {
    myQuestionView_ = std::make_shared<pf::View>();
    backView_->addSubview(myQuestionView_);
    dQuestionCountLbl_ = centred(15);
    dQuestionTimeLbl_ = centred(15);
    dQuestionMoneyLbl_ = centred(15);
    for (auto* l : {&dQuestionCountLbl_, &dQuestionTimeLbl_, &dQuestionMoneyLbl_}) myQuestionView_->addSubview(*l);
    ddeleBtn_ = outlined();
    // The delegate is looked up at the tap, so it may be set after the cell is built, and without
    // one the tap does nothing. It receives the cell, not a model, since the cell keeps none.
    ddeleBtn_->addTarget(this, [this](pf::Control&) {
        if (auto* d = delegate_.get()) d->deletapMethod(*this);
    }, pf::ControlEvents::TouchUpInside);
    dEvaluateBtn_ = outlined();
    dEvaluateBtn_->addTarget(this, [this](pf::Control&) {
        if (auto* d = delegate_.get()) d->evaluateMethod(*this);
    }, pf::ControlEvents::TouchUpInside);
    myQuestionView_->addSubview(ddeleBtn_);
    myQuestionView_->addSubview(dEvaluateBtn_);
}

// The shrink settings below belong here, before any fill, because a badge's label takes over the
// setting when it is first created.
void QRBMyQuestionTableViewCell::buildQuestionListArea() {
    questionListView_ = std::make_shared<pf::View>();
    backView_->addSubview(questionListView_);
    beGoodAt_ = std::make_shared<QRBImgTextView>();
    tuwenBadge_ = std::make_shared<QRBImgTextView>();
    teleBadge_ = std::make_shared<QRBImgTextView>();
    for (auto* v : {&beGoodAt_, &tuwenBadge_, &teleBadge_}) questionListView_->addSubview(*v);
    // The counts stay readable on a narrow screen: the badges' texts shrink to their width.
    tuwenBadge_->setShrinksTextToFit(true);
    teleBadge_->setShrinksTextToFit(true);
}

void QRBMyQuestionTableViewCell::showPhoto(const QRBDoctorQuestionModel& model) {
    pf::ImageDownloader::setImage(*dHeadImgView_, text(model.dHeadImgStr()), row_pictures::named(kPlaceholderPhoto));
}

// Does nothing on a cell built for the doctor list, where the labels and buttons written below
// were not created.
void QRBMyQuestionTableViewCell::myQuestionModel(const QRBDoctorQuestionModel& model) {
    if (!myQuestionView_) return;
    showPhoto(model);
    // The empty icon name keeps the name line without a picture, so it starts at the left edge.
    // The position brings its own leading space in addition to the one QRBImgTextView inserts,
    // which puts two spaces between name and position.
    nameLine_->icoImg("", text(model.dNameStr()), pf::format(" %@", model.dpositionStr()));
    dAddressLbl_->setText(text(model.dAddressStr()));
    dQuestionCountLbl_->setText(pf::format("共咨询%@次", model.dReferCountStr()));
    dQuestionTimeLbl_->setText(pf::format("咨询时长:%@", model.dReferTimeStr()));
    dQuestionMoneyLbl_->setText(pf::format("咨费:%@", model.dMoenyInfoStr()));
    ddeleBtn_->setTitle("删除记录", pf::ControlState::Normal);
    // An unset value is read as an empty text. The title depends on the number: "0" gives "去评价",
    // while "1" or any other non-zero number gives "已评价".
    const bool evaluated = pf::Value(model.dEvaluateStr().value_or("")).intValue() != 0;
    dEvaluateBtn_->setTitle(evaluated ? "已评价" : "去评价", pf::ControlState::Normal);
    setNeedsLayout();  // the row's widths follow the texts
}

// The counterpart for the doctor list, which does nothing on a type 0 cell. It asks for no layout
// of its own, because the frames in this area depend on the card's size and not on the texts.
void QRBMyQuestionTableViewCell::questionListModel(const QRBDoctorQuestionModel& model) {
    if (!questionListView_) return;
    showPhoto(model);
    // The secondary text is dDoctorType here, where myQuestionModel uses dpositionStr.
    nameLine_->icoImg("", text(model.dNameStr()), pf::format(" %@", model.dDoctorType()));
    dAddressLbl_->setText(text(model.dAddressStr()));
    // With an empty main text the whole visible line takes the smaller secondary style.
    beGoodAt_->NEWicoImg("doctor_list_shangchang", "", pf::format("擅长:%@", model.dBeGoodAtStr()));
    // Anything other than "Y" selects the not-working picture. The count is left out altogether
    // when it is unset or empty, so the badge does not show a bare "人".
    tuwenBadge_->TeleIcoImg(model.dTuwenIsWork() == "Y" ? "tuwen_dialogue_button_small" : "tuwen_dialogue_notwork_small",
                            "  图文咨询", model.dTuwenCountStr().value_or("").empty() ? "" : pf::format(" %@人", model.dTuwenCountStr()));
    // Unlike the picture-text badge, this one adds its count part without testing for an empty
    // value.
    teleBadge_->TeleIcoImg(model.dteleIsWork() == "Y" ? "tele_dialogue_button_small" : "tele_dialogue_notwork_small",
                           "  电话咨询", pf::format("  %@次", model.dReferCountStr()));
}

void QRBMyQuestionTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect row = contentView()->bounds();
    // The card reaches the row's bottom, so the space between two cards comes from the next card's
    // top inset of 10.
    backView_->setFrame(pf::Rect(kCardInset, kCardInset, std::max(0.0, row.width() - 2 * kCardInset),
                                 std::max(0.0, row.height() - kCardInset)));
    const pf::Rect card = backView_->bounds();
    dHeadImgView_->setFrame(pf::Rect(kPhotoLeft, kPhotoTop, kPhoto, kPhoto));
    const double textLeft = kPhotoLeft + kPhoto + 10;
    // A row 320 wide has a card of 300; the text starts at 13 + 70 + 10 = 93 and gets 300 - 3 - 93
    // = 204.
    const double textWidth = std::max(0.0, card.width() - 3 - textLeft);
    nameLine_->setFrame(pf::Rect(textLeft, kPhotoTop + 10, textWidth, kLineHeight));
    dAddressLbl_->setFrame(pf::Rect(textLeft, nameLine_->frame().maxY() + 10, textWidth, kLineHeight));
    // The photo ends at 78, as does the address line (18 + 25 + 10 + 25), so the divider lies at
    // 93 and the lower area starts at 94.
    const double lineY = kPhotoTop + kPhoto + 15;
    dLineView_->setFrame(pf::Rect(10, lineY, std::max(0.0, card.width() - 20), 1));
    // Both kinds of row use this rectangle, in the card's coordinates. The frames set below are
    // relative to it, so they start again from 0.
    const pf::Rect lower(0, lineY + 1, card.width(), std::max(0.0, card.height() - lineY - 1));
    if (myQuestionView_) {
        myQuestionView_->setFrame(lower);
        const double w = lower.width();
        // Count and fee 100 wide at the sides, the duration between them. Where the duration
        // needs more room than that leaves (a narrow phone), the sides close in to their own
        // texts, so that the member reads how long the call lasted.
        double countWidth = kSideLabelWidth, feeWidth = kSideLabelWidth;
        // At a width of 300 the middle has 300 - 2 * 115 = 70 points. A longer duration lets the
        // sides shrink: with texts of 60 and 50 it starts at 75 and gets 300 - 10 - 50 - 5 - 75 =
        // 160. The sides do not grow beyond 100, so a long count or fee cannot push into the
        // middle.
        if (lineWidth(*dQuestionTimeLbl_) > w - 2 * (10 + kSideLabelWidth + 5)) {
            countWidth = std::min(kSideLabelWidth, lineWidth(*dQuestionCountLbl_));
            feeWidth = std::min(kSideLabelWidth, lineWidth(*dQuestionMoneyLbl_));
        }
        dQuestionCountLbl_->setFrame(pf::Rect(10, 10, countWidth, kLineHeight));
        dQuestionMoneyLbl_->setFrame(pf::Rect(w - 10 - feeWidth, 10, feeWidth, kLineHeight));
        const double timeLeft = 10 + countWidth + 5;
        dQuestionTimeLbl_->setFrame(
            pf::Rect(timeLeft, 10, std::max(0.0, w - 10 - feeWidth - 5 - timeLeft), kLineHeight));
        // Buttons are placed from the bottom, so a taller row adds space above them. At a width of
        // 300 delete covers 80 to 180 and evaluate 190 to 290.
        const double buttonTop = lower.height() - 8 - kButtonHeight;
        dEvaluateBtn_->setFrame(pf::Rect(w - 10 - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight));
        ddeleBtn_->setFrame(pf::Rect(w - 20 - 2 * kButtonWidth, buttonTop, kButtonWidth, kButtonHeight));
    }
    if (questionListView_) {
        questionListView_->setFrame(lower);
        const double w = lower.width();
        beGoodAt_->setFrame(pf::Rect(10, 0, std::max(0.0, w - 20), 20));
        // The 40 points taken off are 20 at the left, 10 between the badges and 10 at the right.
        // At a width of 300 each badge is 130 wide, at 20 to 150 and 160 to 290.
        const double badgeWidth = std::max(0.0, (w - 20 - 10 - 10) / 2);
        const double badgeTop = lower.height() - 20 - kLineHeight;
        tuwenBadge_->setFrame(pf::Rect(20, badgeTop, badgeWidth, kLineHeight));
        teleBadge_->setFrame(pf::Rect(30 + badgeWidth, badgeTop, badgeWidth, kLineHeight));
    }
}

// Supplies a filled doctor-list row, reusing a cell from the table when it has one.
std::shared_ptr<QRBMyQuestionTableViewCell> QRBMyQuestionTableViewCell::doctorListRow(pf::TableView& table,
                                                                                      const QRBDoctorQuestionModel& doctor) {
    auto cell = std::dynamic_pointer_cast<QRBMyQuestionTableViewCell>(table.dequeueReusableCellWithIdentifier(kDoctorListIdentifier));
    // The cast gives null when no cell is waiting or it is of another class, and a new one is
    // made. Type 1 is required: with 0 the list area would not exist and questionListModel would
    // return without filling anything.
    if (!cell) cell = std::make_shared<QRBMyQuestionTableViewCell>(pf::TableViewCellStyle::Default, kDoctorListIdentifier, 1);
    cell->questionListModel(doctor);
    return cell;
}
