/*
 * Fills and lays out one reusable table row that shows a doctor's photo, two text lines, a time
 * and a badge. The constructor builds the views once; one of the three load methods then writes
 * its data into the same labels, and layoutSubviews places them from the row's current size.
 * Because a cell may be refilled by a different load method, each one sets the badge's visibility
 * as well as the texts. The model, index path, row number and handler kept by the fills are what
 * deleteQuestion reads later, when a long press begins.
 */
#include "screens/QDCommunicateTableViewCell.h"

#include <algorithm>
#include <cstdlib>

#include "screens/RowPictures.h"
#include "foundation/ui/CommonTools.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"
#include "records/IMEmojiConvertor.h"
#include "screens/Theme.h"

namespace {

constexpr double kCardInset = 5;
constexpr double kRowPhotoSide = 40;
constexpr double kPhotoLeft = 10;
constexpr double kRowPhotoTop = 9;
constexpr double kRowTextTop = 3;
// The name and time lines; the text under them keeps the rest of the card.
constexpr double kLineHeight = 18;
constexpr double kNameRightRoom = 200;
constexpr double kQuestionRightRoom = 85;
constexpr double kBadgeWidth = 50;
constexpr double kBadgeHeight = 20;
constexpr double kBadgeInset = 15;
constexpr const char* kRowPlaceholderPhoto = "women.jpg";
constexpr const char* kStartPhoto = "report_coverpage";
const pf::Color kTimeText = pf::Color::rgb(120, 120, 120);
const pf::Color kQuestionText = pf::Color::rgb(180, 180, 180);

// An unset text becomes an empty one, so a missing field blanks its label and clears what a reused
// cell showed before.
std::string text(const QRBDoctorQuestionModel::Text& t) { return t.value_or(""); }

// The milliseconds of a dialogue's time text as local time ("今天 …"); a text that is no
// number reads as 0, as a number reader would.
std::string localTime(const std::string& milliseconds) {
    return CommonTools::timeStampToLocalString(std::strtoll(milliseconds.c_str(), nullptr, 10));
}

// The integer value of a text, as the server's kinds are read ("0", " 0", "0x" all 0).
bool readsZero(const QRBDoctorQuestionModel::Text& t) {
    // An unset text is not zero, so a message without a kind keeps its own text. An empty or
    // non-numeric one does count as zero, because strtoll returns 0 when it finds no digits.
    return t && std::strtoll(t->c_str(), nullptr, 10) == 0;
}

}  // namespace

QDCommunicateTableViewCell::QDCommunicateTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    totalView_ = std::make_shared<pf::View>();
    totalView_->setBackgroundColor(pf::Color::whiteColor());
    totalView_->layer().setCornerRadius(5);
    contentView()->addSubview(totalView_);

    headImageView_ = std::make_shared<pf::ImageView>(row_pictures::named(kStartPhoto));
    // Half the side as the radius makes a circle, and masking cuts the square picture to it.
    headImageView_->layer().setCornerRadius(kRowPhotoSide / 2);
    headImageView_->layer().setMasksToBounds(true);
    totalView_->addSubview(headImageView_);
    nameLabel_ = UILabel_KLable_expend::makeLabel(15, pf::Color::darkGray(), pf::TextAlignment::Left);
    timeLabel_ = UILabel_KLable_expend::makeLabel(12, kTimeText, pf::TextAlignment::Right);
    questionLabel_ = UILabel_KLable_expend::makeLabel(14, kQuestionText, pf::TextAlignment::Left);
    questionLabel_->setNumberOfLines(2);
    stateLabel_ = UILabel_KLable_expend::makeLabel(12, pf::Color::whiteColor(), pf::TextAlignment::Center);
    stateLabel_->setBackgroundColor(theme::kAccent);
    stateLabel_->layer().setCornerRadius(7);
    stateLabel_->layer().setMasksToBounds(true);
    for (const auto& l : {nameLabel_, timeLabel_, questionLabel_, stateLabel_}) totalView_->addSubview(l);

    auto press = std::make_shared<pf::LongPressGestureRecognizer>();
    // One recogniser is added per cell, not per fill, so the handler acts on whatever the cell
    // holds at the moment of the press.
    press->addTarget(this, [this](pf::GestureRecognizer& g) { deleteQuestion(g); });
    addGestureRecognizer(press);
}

void QDCommunicateTableViewCell::showPhoto(const std::string& address) {
    pf::ImageDownloader::setImage(*headImageView_, address, row_pictures::named(kRowPlaceholderPhoto));
}

// The model is shared, not copied, because deleteQuestion hands it to the delegate later. A null
// model is read as a default-constructed one, so the labels are still rewritten.
void QDCommunicateTableViewCell::loadDataWithModel(std::shared_ptr<QRBDoctorQuestionModel> model,
                                                   const pf::IndexPath& indexPath) {
    questionModel_ = std::move(model);
    indexPath_ = indexPath;
    const QRBDoctorQuestionModel none;
    const QRBDoctorQuestionModel& m = questionModel_ ? *questionModel_ : none;
    nameLabel_->setText(text(m.dNameStr()));
    timeLabel_->setText(text(m.dAddressStr()));
    questionLabel_->setText(readsZero(m.dMoenyInfoStr()) ? kPictureText : text(m.dReferCountStr()));
    // The two dialogue fills hide the badge, so a reused cell has to show it again here.
    stateLabel_->setHidden(false);
    stateLabel_->setText(text(m.dEvaluateStr()));
    showPhoto(text(m.dHeadImgStr()));
    setNeedsLayout();
}

// The label may hold styled text from an earlier fill. For a picture that is dropped first and the
// plain text set last, so the plain text is what stays.
void QDCommunicateTableViewCell::showDialogueText(pf::Label& target, const IMMessageObject& dialogue) {
    if (dialogue.type == IMMessageTypeImage) {
        target.setAttributedText(std::nullopt);
        target.setText(kPictureText);
        return;
    }
    target.setAttributedText(IMEmojiConvertor::sharedEmojiConvertor().getCustomEmojWithString(dialogue.strContent, pf::Color::lightGray()));
}

// Puts the message in the upper line and the doctor in the lower one, the reverse of
// loadDialogueModel. The flag set here is what lets deleteQuestion use the stored handler.
void QDCommunicateTableViewCell::loadMessageModel(const IMMessageObject& dialogue) {
    isQuestionList_ = true;
    showDialogueText(*nameLabel_, dialogue);
    timeLabel_->setText(localTime(dialogue.strTime));
    questionLabel_->setAttributedText(std::nullopt);
    questionLabel_->setText(dialogue.doctorKeshi + " | " + dialogue.doctorName + " " + dialogue.doctorZhicheng);
    stateLabel_->setHidden(true);
    showPhoto(dialogue.strIcon);
    setNeedsLayout();
}

// Leaves isQuestionList_ as it is, so a cell filled only this way keeps it false and a long press
// does not reach the handler.
void QDCommunicateTableViewCell::loadDialogueModel(const IMMessageObject& dialogue) {
    nameLabel_->setAttributedText(std::nullopt);
    nameLabel_->setText(dialogue.doctorName);
    timeLabel_->setText(localTime(dialogue.strTime));
    showDialogueText(*questionLabel_, dialogue);
    stateLabel_->setHidden(true);
    showPhoto(dialogue.strIcon);
    setNeedsLayout();
}

// The handler later receives the number given here, not a position looked up at the time of the
// press, so this has to be called again when the cell stands for another row.
void QDCommunicateTableViewCell::deleteIMMessageIndexPathRow(int row, std::function<void(int)> block) {
    row_ = row;
    block_ = std::move(block);
}

void QDCommunicateTableViewCell::deleteQuestion(pf::GestureRecognizer& press) {
    // A long press goes on reporting states while the finger moves and lifts; acting on Began
    // alone asks for one deletion per press.
    if (press.state() != pf::GestureState::Began) return;
    // A model with a non-empty dpositionStr takes precedence, and the return keeps the handler
    // from running as well, even when no delegate is set.
    if (questionModel_ && !text(questionModel_->dpositionStr()).empty()) {
        if (auto* d = delegate_.get()) d->deleteCommunicateWithModel(*questionModel_, indexPath_);
        return;
    }
    if (isQuestionList_ && block_) block_(row_);
}

void QDCommunicateTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect row = contentView()->bounds();
    // The card is inset at the left, right and top but reaches the row's bottom; the gap between
    // two cards is the next row's top inset. A row 70 high gives a card 65 high.
    totalView_->setFrame(pf::Rect(kCardInset, kCardInset, std::max(0.0, row.width() - 2 * kCardInset),
                                  std::max(0.0, row.height() - kCardInset)));
    const pf::Rect card = totalView_->bounds();
    headImageView_->setFrame(pf::Rect(kPhotoLeft, kRowPhotoTop, kRowPhotoSide, kRowPhotoSide));
    const double textLeft = kPhotoLeft + kRowPhotoSide + 5;
    nameLabel_->setFrame(pf::Rect(textLeft, kRowTextTop, std::max(0.0, card.width() - kNameRightRoom - textLeft), kLineHeight));
    // The time takes what the name leaves. On a card 365 wide the name ends at 165, so the time
    // runs from 170 to 360, 5 short of the edge.
    const double timeLeft = nameLabel_->frame().maxX() + 5;
    timeLabel_->setFrame(pf::Rect(timeLeft, kRowTextTop, std::max(0.0, card.width() - 5 - timeLeft), kLineHeight));
    // The text reaches the card's bottom: two lines of a message with faces (15-point type)
    // need 43.4 of its 44 points.
    questionLabel_->setFrame(pf::Rect(textLeft, nameLabel_->frame().maxY(),
                                      std::max(0.0, card.width() - kQuestionRightRoom - textLeft),
                                      std::max(0.0, card.height() - nameLabel_->frame().maxY())));
    // Placed from the card's bottom right corner. On a card of 365 by 65 it starts at 300 across
    // and 30 down, clear of the second line, which ends at 280.
    stateLabel_->setFrame(pf::Rect(card.width() - kBadgeInset - kBadgeWidth, card.height() - kBadgeInset - kBadgeHeight,
                                   kBadgeWidth, kBadgeHeight));
}
